// The settings board: fonts, colours, themes, backgrounds, log switches, reload, erase-all.
#include "todo/setting.h"

#include <algorithm>
#include <functional>

#include <QMetaObject>
#include <QMetaProperty>
#include <QVariant>

#include "platform/platform.h"
#include "reminders/android_samp.h"
#include "shell/body.h"
#include "shell/debug_log.h"
#include "shell/dialog.h"
#include "shell/my_canvas.h"
#include "shell/palette.h"
#include "shell/util.h"
#include "shell/widgets.h"
#include "todo/back_gound.h"
#include "todo/todo_data.h"
#include "todo/todo_notes.h"
#include "todo/todo_palette.h"
#include "todo/todo_text.h"
#include "todo/translate_data.h"
#include "toolkit/log.h"

using shell::Util;
using toolkit::Log;

namespace todo {
namespace {

// The objects the theme paints live on other boards and may be missing (a board still being
// built, a stand-in): each missing one is a log line and is passed over.
QQuickItem *findPainted(const QString &name) {
    QQuickItem *item = shell::MyCanvas::Find<QQuickItem>(name);
    if (!item)
        Log::warning(QStringLiteral("Theme: not found objname:") + name);
    return item;
}

bool hasProperty(const QObject *o, const char *name) {
    return o && o->metaObject()->indexOfProperty(name) >= 0;
}

// An image: through its ImageObj wrapper when it has one, else its own colour.
void paintImage(QQuickItem *item, const QString &name, const QColor &c) {
    if (!item)
        return;
    if (auto *img = toolkit::getComponent<shell::ImageObj>(item))
        img->setImageColor(c);
    else if (hasProperty(item, "color"))
        item->setProperty("color", c);
    else
        Log::warning(QStringLiteral("Theme: %1 has no colour").arg(name));
}

void paintImage(const QString &name, const QColor &c) {
    paintImage(findPainted(name), name, c);
}

void paintText(QQuickItem *item, const QString &name, const QColor &c) {
    if (!item)
        return;
    if (hasProperty(item, "color"))
        item->setProperty("color", c);
    else
        Log::warning(QStringLiteral("Theme: %1 is not a text").arg(name));
}

void paintText(const QString &name, const QColor &c) {
    paintText(findPainted(name), name, c);
}

// The calendar's behaviour: the first of the object and its behaviours with the colour fields.
QObject *calendarOf(QQuickItem *item) {
    if (!item)
        return nullptr;
    if (hasProperty(item, "NormalDayColor"))
        return item;
    for (QObject *child : item->children())
        if (!qobject_cast<QQuickItem *>(child) && hasProperty(child, "NormalDayColor"))
            return child;
    return nullptr;
}

void setCalendarColor(QObject *calendar, const char *field, const QColor &c) {
    if (!calendar->setProperty(field, c))
        Log::warning(QStringLiteral("Theme: MyCalendar has no %1").arg(QString::fromLatin1(field)));
}

QString boolText(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

bool isOn(const QQuickItem *toggle) {
    return toggle && toggle->property("checked").toBool();
}

void setOn(QQuickItem *toggle, bool on) {
    if (toggle)
        toggle->setProperty("checked", on);
}

} // namespace

const std::array<Setting::Rgba, Setting::color_nums> Setting::font_colors = {{
    {1, 1, 1},
    {0.14, 0.03, 0.9},
    {0.14, 0.3, 0.05},
    {0.4, 0.1, 0.1},
    {0.3, 0.1, 0.4},
    {0.03, 0.4, 0.4},
    {0, 0, 0},
}};

const std::array<Setting::Rgba, 8> Setting::style_default_colors = {{
    {1, 1, 1, 1},
    {0, 0, 0, 1},
    {0.24705882, 0.44313726, 0.13725491, 1},
    {255, 255, 255, 0.5},
    {1, 1, 1, 1},
    {1, 1, 1, 1},
    {1, 247, 0.23137255, 1},
    {0.6117647, 1, 0.9019608, 1},
}};

const std::array<Setting::Rgba, 8> Setting::style_mono_colors = {{
    {0, 0, 0, 1},
    {1, 1, 1, 1},
    {0.3, 0.3, 0.3, 1},
    {0.1, 0.1, 0.1, 0.5},
    {0, 0, 0, 0.80784315},
    {0, 0, 0, 0.17254902},
    {0.7137255, 0.6862745, 0.09411765, 1},
    {0.02745098, 0.36078432, 0.2784314, 1},
}};

const std::array<Setting::Rgba, 8> Setting::style_dark_colors = {{
    {0.10980392, 0.12941177, 0.15686275, 1}, // #1c2128
    {0.9019608, 0.9137255, 0.93333334, 1},   // #e6e9ee
    {0.3, 0.3, 0.3, 1},
    {1, 1, 1, 0.12},
    {0.08627451, 0.11372549, 0.14901961, 1}, // #161d26
    {0.06666667, 0.07843138, 0.09411765, 1}, // #111418
    {0.24705882, 0.23921569, 0.03921569, 1}, // #3f3d0a
    {0.02352941, 0.27058825, 0.20392157, 1}, // #064534
}};

const std::array<Setting::Rgba, 8> &Setting::palette() const {
    if (shell::Palette::instance()->dark())
        return style_dark_colors;
    return theme == Theme::mono ? style_mono_colors : style_default_colors;
}

QColor Setting::Rgba::drawn() const {
    auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return QColor::fromRgbF(float(unit(r)), float(unit(g)), float(unit(b)), float(unit(a)));
}

Setting::Setting(QObject *parent)
    : shell::Token(parent), mono_back(QStringLiteral("qrc:/Vextorn/Todo/pictures/bg_mono.png")),
      default_back(BackGound::ShippedPictures().front()) {}

void Setting::SetFontSize(int size) {
    if (size > 0)
        fontsize = size;
}

QString Setting::GetDataKey(DataKeys key) {
    switch (key) {
    case DataKeys::BGid:
        return QStringLiteral("Todo_BGid");
    case DataKeys::FontSize:
        return QStringLiteral("Todo_FontSize");
    case DataKeys::Color:
        return QStringLiteral("Todo_Color");
    case DataKeys::IsDebugLog:
        return QStringLiteral("Todo_IsDebugLog");
    case DataKeys::IsNormalLog:
        return QStringLiteral("Todo_IsNormalLog");
    case DataKeys::Theme:
        return QStringLiteral("Todo_Theme");
    }
    return QString();
}

QString Setting::uploadUrl() {
    const QString stored = Util::LoadData(QString::fromLatin1(kUploadUrlKey));
    if (!stored.isEmpty())
        return stored;
    return qEnvironmentVariable(kUploadUrlEnv);
}

QObject *Setting::androidObject() const {
    return androidObj.data();
}

void Setting::setAndroidObject(QObject *o) {
    androidObj = qobject_cast<reminders::AndroidSamp *>(o);
    if (o && !androidObj)
        Log::warning(QStringLiteral("Setting: androidObj is not a reminder controller"));
    emit changed();
}

void Setting::findWidgets() {
    // All of them are on this board, which is still hidden when it is created: look below it,
    // inactive objects included.
    auto below = [this](QPointer<QQuickItem> &field, const char *name) {
        if (!field)
            field = toolkit::Objects::findBelow(item(), QString::fromLatin1(name));
        if (!field)
            Log::warning(QStringLiteral("Setting: not found ") + QString::fromLatin1(name));
    };
    below(outputText, "outputText");
    below(_debugToggle, "IsDebugLog");
    below(_dp_notify_id, "DropdownId");
    below(_normalToggle, "NormalToggle");
    below(_fontColorChgText, "TextColor");
}

void Setting::Awake() {
    findWidgets();
}

void Setting::findReminderController() {
    if (androidObj || !item())
        return;
    // The to-do screen's own controller when it has one, else one on this board.
    std::function<reminders::AndroidSamp *(QQuickItem *)> below =
        [&below](QQuickItem *i) -> reminders::AndroidSamp * {
        if (auto *samp = toolkit::getComponent<reminders::AndroidSamp>(i))
            return samp;
        for (QQuickItem *child : i->childItems())
            if (auto *samp = below(child))
                return samp;
        return nullptr;
    };
    auto *canvas = shell::MyCanvas::GetCanvas();
    androidObj = canvas && canvas->item() ? below(canvas->item()) : nullptr;
    if (!androidObj) {
        auto *samp = new reminders::AndroidSamp();
        samp->attachTo(item());
        androidObj = samp;
    }
}

void Setting::Start() {
    if (!outputText || !_debugToggle || !_normalToggle || !_fontColorChgText || !_dp_notify_id)
        findWidgets();
    findReminderController();

    const QString size = Util::LoadData(GetDataKey(DataKeys::FontSize));
    if (!size.isEmpty()) {
        bool ok = false;
        const int n = size.toInt(&ok);
        if (ok && n > 0)
            fontsize = n;
    }
    if (_inputField)
        _inputField->setProperty("text", QString::number(fontsize));

    const QString color = Util::LoadData(GetDataKey(DataKeys::Color));
    if (!color.isEmpty()) {
        bool ok = false;
        const int n = color.toInt(&ok);
        if (!ok)
            Log::warning(QStringLiteral("Todo_Color holds \"%1\", which is not a colour number").arg(color));
        ChangeColor(ok ? n : 0);
    }
    OnChangeDebugToggle(true);
    OnChangeNormalLog(true);
    LoadTheme();
    // The app's dark scheme replaces the board's theme while it is on, and gives it back after.
    m_appliedDark = shell::Palette::instance()->dark();
    connect(shell::Palette::instance(), &shell::Palette::changed, this, [this] {
        if (shell::Palette::instance()->dark() == m_appliedDark)
            return;
        m_appliedDark = shell::Palette::instance()->dark();
        ApplyTheme();
    });
    watchBackground();

    // A background the user chose is shown over the theme's picture, so that it survives a restart
    // (whichever of this board and "BackGround" starts first).
    if (auto *bg = shell::MyCanvas::Find<BackGound>(QStringLiteral("BackGround")))
        if (bg->LoadStored())
            bg->ShowCurrent();
    emit stateChanged();
}

void Setting::watchBackground() {
    // Mirror what "BackGround" shows, whoever changes it.
    QQuickItem *bg = shell::MyCanvas::Find<QQuickItem>(QStringLiteral("BackGround"));
    if (!bg || bg == m_watched)
        return;
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = bg;
    const QMetaProperty source = bg->metaObject()->property(bg->metaObject()->indexOfProperty("source"));
    if (source.isValid() && source.hasNotifySignal())
        connect(bg, source.notifySignal(), this,
                metaObject()->method(metaObject()->indexOfSlot("backgroundChanged()")));
    backgroundChanged();
}

void Setting::backgroundChanged() {
    if (m_watched) {
        const QUrl shown = m_watched->property("source").toUrl();
        if (!shown.isEmpty())
            setBackPicture(shown);
    }
}

void Setting::setBackPicture(const QUrl &url) {
    if (url == m_backPicture)
        return;
    m_backPicture = url;
    emit stateChanged();
}

bool Setting::saveSetting(const QString &key, const QString &value) {
    if (Util::SaveData(key, value))
        return true;
    // The store keeps what it had; the board says so rather than look saved.
    Log::error(QStringLiteral("The setting %1 could not be saved").arg(key));
    setOutputText(QStringLiteral("Not saved"));
    return false;
}

void Setting::setOutputText(const QString &text) {
    if (outputText)
        outputText->setProperty("text", text);
    else
        Log::info(text);
}

void Setting::paintSelf(const Rgba &c) {
    paintImage(item(), QStringLiteral("BoardSetting"), c.drawn());
}

void Setting::ChangeColor(int id) {
    if (id < 0 || id >= color_nums)
        id = 0;
    color_id = id;
    fontcolor = font_colors[id].drawn();
    paintText(_fontColorChgText, QStringLiteral("TextColor"), fontcolor);
    saveSetting(GetDataKey(DataKeys::Color), QString::number(color_id));
    emit stateChanged();
}

// A log switch: at start the stored value (when there is one) sets the flag and the toggle;
// otherwise the toggle's state becomes the flag and is stored.
void Setting::ApplyLogSwitch(DataKeys key, bool &flag, QQuickItem *toggle, bool is_init) {
    const QString dataKey = GetDataKey(key);
    const QString stored = Util::LoadData(dataKey);
    if (is_init && !stored.isEmpty()) {
        flag = TodoData::ParseBool(stored);
        setOn(toggle, flag);
        return;
    }
    flag = isOn(toggle);
    saveSetting(dataKey, boolText(flag));
}

void Setting::OnChangeDebugToggle(bool is_init) {
    ApplyLogSwitch(DataKeys::IsDebugLog, shell::DebugLog::IsLogDebug, _debugToggle, is_init);
}

void Setting::OnChangeNormalLog(bool is_init) {
    ApplyLogSwitch(DataKeys::IsNormalLog, shell::DebugLog::NormalLog, _normalToggle, is_init);
}

void Setting::OnChangeFontSize() {
    const QString text = _inputField ? _inputField->property("text").toString().trimmed() : QString();
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok) {
        Log::warning(QStringLiteral("Font size \"%1\" is not a number").arg(text));
        return;
    }
    SetFontSize(n);
    saveSetting(GetDataKey(DataKeys::FontSize), QString::number(n));
    emit stateChanged();
}

void Setting::OnClickThemeChange() {
    theme = theme == Theme::mono ? Theme::color : Theme::mono;
    saveSetting(GetDataKey(DataKeys::Theme), QString::number(int(theme)));
    ApplyTheme();
}

void Setting::LoadTheme() {
    const QString stored = Util::LoadData(GetDataKey(DataKeys::Theme));
    if (!stored.isEmpty()) {
        bool ok = false;
        const int n = stored.toInt(&ok);
        if (ok && (n == int(Theme::color) || n == int(Theme::mono)))
            theme = Theme(n);
        else
            Log::warning(
                QStringLiteral("Todo_Theme holds \"%1\", which is no theme; the colour theme is used")
                    .arg(stored));
    }
    ApplyTheme();
}

void Setting::ApplyTheme() {
    const auto &p = palette();
    // The app's dark scheme takes the mono theme's dark picture, so light text stays readable on it.
    const bool appDark = shell::Palette::instance()->dark();
    const QUrl picture = theme == Theme::mono || appDark ? mono_back : default_back;
    if (auto *bg = shell::MyCanvas::Find<BackGound>(QStringLiteral("BackGround")))
        bg->ShowPicture(picture);
    else
        Log::warning(QStringLiteral("Theme: not found objname:BackGround"));
    setBackPicture(picture);

    TodoPalette::Colors named;
    for (int i = 0; i < TodoPalette::RoleCount; ++i)
        named[i] = p[i].drawn();
    TodoPalette::instance()->apply(named, theme == Theme::mono);

    fontcolor = p[1].drawn();
    paintText(_fontColorChgText, QStringLiteral("TextColor"), fontcolor);
    paintSelf(p[4]);
    paintImage(QStringLiteral("ScrollView"), kScrollViewColor.drawn());
    paintImage(QStringLiteral("BoardMain"), p[5].drawn());
    paintImage(QStringLiteral("TextInput"), p[4].drawn());
    paintText(QStringLiteral("TodoTextField"), p[1].drawn());
    paintText(QStringLiteral("DispDateTimeText"), p[1].drawn());
    paintImage(QStringLiteral("SearchField"), p[3].drawn());
    paintText(QStringLiteral("SearchText"), p[1].drawn());

    QQuickItem *calendarItem = findPainted(QStringLiteral("MyCalendar"));
    QObject *calendar = calendarOf(calendarItem);
    if (calendarItem && !calendar)
        Log::warning(QStringLiteral("Theme: MyCalendar has no calendar"));
    if (calendar) {
        setCalendarColor(calendar, "NormalDayColor", p[0].drawn());
        setCalendarColor(calendar, "OutofRangeColor", p[3].drawn());
        setCalendarColor(calendar, "FontColor", p[1].drawn());
        setCalendarColor(calendar, "MyDayColor", p[6].drawn());
        setCalendarColor(calendar, "TodayColor", p[7].drawn());
        // Today when pointed is the scene's colour; the dark scheme darkens it for its light numbers.
        if (!m_sceneTodayMyColor.isValid())
            m_sceneTodayMyColor = calendar->property("TodayMyColor").value<QColor>();
        setCalendarColor(calendar, "TodayMyColor", appDark ? kDarkTodayPointed.drawn() : m_sceneTodayMyColor);
    }
    if (calendarItem) {
        // The date line of the calendar's date-setting mode: its text, or the item when it is one.
        QQuickItem *edit = toolkit::Objects::findBelow(calendarItem, QStringLiteral("EditDateTime"));
        if (!edit)
            Log::warning(QStringLiteral("Theme: not found objname:EditDateTime"));
        else if (hasProperty(edit, "color") && hasProperty(edit, "text"))
            paintText(edit, QStringLiteral("EditDateTime"), p[1].drawn());
        else if (QQuickItem *text = toolkit::Objects::findBelow(edit, QStringLiteral("Text")))
            paintText(text, QStringLiteral("EditDateTime/Text"), p[1].drawn());
        else
            Log::warning(QStringLiteral("Theme: EditDateTime has no text"));
    }
    if (calendar && !QMetaObject::invokeMethod(calendar, "SetCalendar"))
        Log::warning(QStringLiteral("Theme: MyCalendar has no SetCalendar()"));
    emit stateChanged();
}

void Setting::OnClickBGChange() {
    setOutputText(QString());
    auto *bg = shell::MyCanvas::Find<BackGound>(QStringLiteral("BackGround"));
    if (!bg) {
        Log::warning(QStringLiteral("Not found objname:BackGround: the background is not changed"));
        return;
    }
    const int n = bg->BGChange(-1);
    saveSetting(GetDataKey(DataKeys::BGid), QString::number(n));
    setBackPicture(bg->ShownPicture());
    paintSelf(kSeeThrough);
    StartCoroutine(ImageR(++m_preview));
}

toolkit::Task Setting::ImageR(int preview) {
    co_await toolkit::WaitForSeconds{kSeeThroughSeconds};
    // A later press runs its own preview; it ends that one.
    if (preview != m_preview)
        co_return;
    // Back to the theme's own board colour (plain white would leave the mono theme's white text
    // on a white board).
    paintSelf(palette()[4]);
}

void Setting::OnClickDataDelete() {
    Log::info(QString::fromUtf8("OnClickDataDelete"));
    auto *dialog = FindDescendant<shell::Dialog>(QStringLiteral("DialogBack"));
    if (!dialog) {
        Log::error(QStringLiteral("Not found DialogBack: nothing is erased"));
        return;
    }
    dialog->Set(QStringLiteral("Are you sure you want to erase？"), [this] { deleteData(); });
}

void Setting::deleteData() {
    int failed = 0;
    // The note files of ids 1 to the stored maximum that exist (the folder is listed once).
    for (const int id : TodoNotes::IdsWithFiles(TodoData::MaxId()))
        if (!TodoText::DeleteFile(id))
            ++failed;
    bool erased = false;
    if (auto *p = platform::Platform::instance()) {
        // One commit for every key: the store is erased whole or not at all.
        erased = p->prefs().deleteAll();
        p->prefs().save();
    }
    if (!erased) {
        Log::error(QStringLiteral("The stored data could not be erased: it is kept unchanged"));
        setOutputText(QStringLiteral("Not saved"));
    } else if (failed > 0) {
        Log::error(QStringLiteral("%1 note files could not be deleted").arg(failed));
        setOutputText(QStringLiteral("Some notes could not be deleted"));
    } else {
        setOutputText(QStringLiteral("All data has been deleted!"));
    }
    shell::Body::InvokeOnBoard(QStringLiteral("BoardMain"), "Reload()");
}

void Setting::OnClickReload() {
    shell::Body::InvokeOnBoard(QStringLiteral("BoardMain"), "Reload()");
    setOutputText(QStringLiteral("Reloaded 。"));
}

void Setting::OnClickGoMain() {
    setOutputText(QString());
    shell::Body::GoBoardMain();
}

void Setting::OnClickNotifySet() {
    const int id = _dp_notify_id ? _dp_notify_id->property("currentIndex").toInt() : 0;
    if (!androidObj) {
        Log::warning(QStringLiteral("No reminder controller: no test reminder"));
        return;
    }
    androidObj->DebugSet(id);
}

void Setting::OnClickNotifyReset() {
    const int id = _dp_notify_id ? _dp_notify_id->property("currentIndex").toInt() : 0;
    if (!androidObj) {
        Log::warning(QStringLiteral("No reminder controller: no test reminder"));
        return;
    }
    androidObj->DebugReset(id);
}

void Setting::OnClickSendData() {
    TranslateData::test();
}

bool Setting::SetUploadUrl(const QString &url) {
    const QString text = url.trimmed();
    if (text.isEmpty()) {
        auto *p = platform::Platform::instance();
        if (p && !p->prefs().deleteKey(QString::fromLatin1(kUploadUrlKey))) {
            setOutputText(QStringLiteral("Not saved"));
            return false;
        }
        emit stateChanged();
        return true;
    }
    if (TranslateData::ValidEndpoint(text).isEmpty()) {
        setOutputText(QStringLiteral("The upload address must start with http:// or https://"));
        return false;
    }
    if (!saveSetting(QString::fromLatin1(kUploadUrlKey), text))
        return false;
    emit stateChanged();
    return true;
}

} // namespace todo
