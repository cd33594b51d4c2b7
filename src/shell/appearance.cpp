// The app-wide light, dark or desktop-following colour scheme.
#include "shell/appearance.h"

#include <optional>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>

#include "platform/platform.h"
#include "shell/palette.h"
#include "toolkit/log.h"

namespace shell {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kInterfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString kEnableAnimations = QStringLiteral("enable-animations");

// Read() wraps the value in one more variant than SettingChanged does.
QVariant unwrapped(QVariant v) {
    // Loops because the depth differs by source; a value without any wrapper comes back unchanged.
    while (v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v;
}

// The portal's colour scheme: 1 prefers dark, 2 prefers light, 0 has no preference.
std::optional<bool> prefersDark(const QVariant &v) {
    // An empty result covers 0, unknown numbers above 2 and values that are not numbers; the
    // caller then keeps what it last knew.
    bool ok = false;
    const uint scheme = v.toUInt(&ok);
    if (!ok || scheme == 0 || scheme > 2)
        return std::nullopt;
    return scheme == 1;
}

// Judges by contrast: a window background darker than its text means a dark scheme. Equal
// lightness, or no application object yet, counts as light.
bool paletteIsDark() {
    if (!qGuiApp)
        return false;
    const QPalette p = QGuiApplication::palette();
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

} // namespace

Appearance *Appearance::instance() {
    static Appearance *appearance = new Appearance; // lives as long as the process
    return appearance;
}

Appearance *Appearance::create(QQmlEngine *, QJSEngine *) {
    Appearance *a = instance();
    // Without this the QML engine would own the object and delete it on its own shutdown, while
    // instance() would go on handing out the same pointer.
    QJSEngine::setObjectOwnership(a, QJSEngine::CppOwnership);
    return a;
}

QStringList Appearance::choices() {
    return {QStringLiteral("Light"), QStringLiteral("Dark"), QStringLiteral("System")};
}

void Appearance::load() {
    auto *platform = platform::Platform::instance();
    QString stored =
        platform ? platform->prefs().getString(kKey, QStringLiteral("Light")) : QStringLiteral("Light");
    // The fallback is only for this run: the unknown value stays in the store until the user picks
    // a choice. The log shows at most its first 40 characters.
    if (!choices().contains(stored)) {
        toolkit::Log::warning(
            QStringLiteral("App theme: stored value \"%1\" is not one of Light, Dark, System; "
                           "using Light")
                .arg(stored.left(40)));
        stored = QStringLiteral("Light");
    }
    m_choice = stored;
    // The palette gives a first answer that apply() can use at once under "System"; the portal's
    // reply comes later and replaces it if it differs.
    m_desktopDark = paletteIsDark();
    apply();
    // Under "System" apply() has already asked, and m_askedPortal turns this second call into a
    // no-op.
    askPortal(); // the desktop's animations setting counts whatever the scheme
}

void Appearance::setChoice(const QString &choice) {
    if (!choices().contains(choice) || choice == m_choice)
        return;
    m_choice = choice;
    // Cleared before saving so that an earlier failure does not linger. If saving fails the new
    // choice still takes effect for this run, and the changed signal from apply() announces
    // choice, scheme and status together.
    m_status.clear();
    if (auto *platform = platform::Platform::instance();
        platform && !platform->prefs().setString(kKey, choice))
        m_status = QStringLiteral("Not saved");
    apply();
}

bool Appearance::dark() const {
    if (m_choice == QLatin1String("Dark"))
        return true;
    if (m_choice == QLatin1String("System"))
        return m_desktopDark;
    return false;
}

void Appearance::setDesktopPrefersDark(bool dark) {
    if (dark == m_desktopDark)
        return;
    // Remembered even while the choice is "Light" or "Dark", so a later switch to "System" starts
    // from the latest desktop preference.
    m_desktopDark = dark;
    apply();
}

void Appearance::setDesktopReducesMotion(bool still) {
    if (still == m_desktopStill)
        return;
    m_desktopStill = still;
    emit motionChanged();
}

void Appearance::listenTo(const QDBusConnection &bus) {
    // Dropping the subscription on the previously given bus keeps its signals from mixing with
    // those of the new one.
    if (m_bus)
        m_bus->disconnect(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"),
                          this, SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    m_bus = std::make_unique<QDBusConnection>(bus);
    // Without this reset askPortal() would return at once and the new bus would never be asked.
    m_askedPortal = false;
    askPortal();
}

void Appearance::apply() {
    // This does not delay the next lines: dark() uses the last known preference, and a differing
    // reply runs apply() again through setDesktopPrefersDark().
    if (m_choice == QLatin1String("System"))
        askPortal();
    Palette::instance()->setDark(dark());
    emit changed();
}

// Asked once, without waiting: the answers (and every later change) arrive as D-Bus messages.
void Appearance::askPortal() {
    if (m_askedPortal)
        return;
    // Set before the connection check, so a bus that is not connected is not tried again until
    // listenTo() clears the flag.
    m_askedPortal = true;
    QDBusConnection bus = m_bus ? *m_bus : QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // QtDBus matches a slot's parameters against its own types, which it sets up on first use:
    // before that, a connect to a slot taking a QDBusVariant fails (and no change is ever heard).
    QDBusMetaType::typeToSignature(QMetaType::fromType<QDBusVariant>());
    // Subscribed before the two reads go out, so a change made while they are under way is still
    // heard.
    if (!bus.connect(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"), this,
                     SLOT(portalSettingChanged(QString, QString, QDBusVariant))))
        toolkit::Log::warning(QStringLiteral("Desktop settings: cannot follow the portal's changes"));
    readPortal(kAppearanceGroup, kColorScheme);
    readPortal(kInterfaceGroup, kEnableAnimations);
}

void Appearance::readPortal(const QString &group, const QString &key) {
    QDBusConnection bus = m_bus ? *m_bus : QDBusConnection::sessionBus();
    QDBusMessage read =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("Read"));
    read << group << key;
    // The call returns at once and gives up after 2000 ms. The watcher is a child of this object
    // and also the signal's sender, hence deleteLater() in the handler rather than a direct
    // delete.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, group, key](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                const QDBusPendingReply<QVariant> reply = *w;
                if (reply.isError())
                    return; // no portal, or no such setting: what the app knows stays the answer
                heard(group, key, reply.value());
            });
}

void Appearance::portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value) {
    heard(group, key, value.variant());
}

// Read replies and change signals meet here, so both pass the same unwrapping and checks. Other
// groups and keys are ignored, as the signal reports every setting of the portal.
void Appearance::heard(const QString &group, const QString &key, const QVariant &value) {
    const QVariant v = unwrapped(value);
    if (group == kAppearanceGroup && key == kColorScheme) {
        if (const auto dark = prefersDark(v))
            setDesktopPrefersDark(*dark);
    } else if (group == kInterfaceGroup && key == kEnableAnimations) {
        // The type is tested because toBool() would also convert numbers and strings. The meaning
        // is inverted: enable-animations false becomes reduced motion true.
        if (v.userType() == QMetaType::Bool)
            setDesktopReducesMotion(!v.toBool());
        else
            toolkit::Log::warning(QStringLiteral("Desktop settings: %1 is not a boolean; ignored").arg(key));
    }
}

} // namespace shell
