#pragma once

#include <memory>

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace shell {

// The app's colour scheme as the user chose it: "Light" (the default), "Dark", or "System", which
// follows the desktop's preference (the freedesktop portal's colour scheme, else the platform
// palette). Stored under "App_Theme"; the effective scheme goes to the palette (Palette::setDark),
// which every screen and area theme binds.
//
// It also tells screens whether the desktop has animations turned off (the portal's
// "org.gnome.desktop.interface" "enable-animations"; Qt 6.4 has no such hint of its own): screens
// with motion of their own (the weather scene) then keep still, as with their own Reduce motion.
// Both settings come from one read of the portal's Settings interface on the session bus, and
// follow its SettingChanged signal.
class Appearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString choice READ choice WRITE setChoice NOTIFY changed)
    Q_PROPERTY(QStringList choices READ choices CONSTANT)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    // The last choice could not be stored ("" when it could).
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // The desktop asks for no animations; false when it says nothing.
    Q_PROPERTY(bool desktopReducesMotion READ desktopReducesMotion NOTIFY motionChanged)

public:
    static inline const QString kKey = QStringLiteral("App_Theme");

    static Appearance *instance();
    static Appearance *create(QQmlEngine *, QJSEngine *);

    // Reads the stored choice and applies it; the app calls it once the store is open.
    void load();

    QString choice() const { return m_choice; }
    static QStringList choices();
    void setChoice(const QString &choice);
    bool dark() const;
    QString status() const { return m_status; }

    // What the desktop prefers, as last heard (tests set it).
    void setDesktopPrefersDark(bool dark);
    bool desktopReducesMotion() const { return m_desktopStill; }
    void setDesktopReducesMotion(bool still);
    // Asks the portal on bus (the session bus by default; tests hand it a private one) and follows
    // its changes there from now on.
    void listenTo(const QDBusConnection &bus);

signals:
    void changed();
    void motionChanged();

public slots: // QtDBus delivers signals to public slots only
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    Appearance() = default;
    void apply();
    void askPortal();
    void readPortal(const QString &group, const QString &key);
    void heard(const QString &group, const QString &key, const QVariant &value);

    QString m_choice = QStringLiteral("Light");
    QString m_status;
    bool m_desktopDark = false;
    bool m_desktopStill = false;
    bool m_askedPortal = false;
    std::unique_ptr<QDBusConnection> m_bus; // the bus the portal is asked on; the session bus when null
};

} // namespace shell
