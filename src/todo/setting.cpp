// The settings board: its life cycle, the stored keys, font size and colour, and the log switches.
// The theme and the background are in setting_theme.cpp, the maintenance actions in
// setting_maintenance.cpp.
#include "todo/setting.h"

#include <QVariant>
#include <QtQml/qqmlextensionplugin.h>

#include "shell/body.h"
#include "shell/debug_log.h"
#include "shell/my_canvas.h"
#include "shell/palette.h"
#include "shell/util.h"
#include "todo/back_gound.h"
#include "todo/todo_data.h"
#include "toolkit/log.h"

using shell::Util;
using toolkit::Log;

// The settings board's "Sync" section comes from the sync module.
Q_IMPORT_QML_PLUGIN(Vextorn_SyncPlugin)

namespace todo {
namespace {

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

void Setting::ChangeColor(int id) {
    if (id < 0 || id >= color_nums)
        id = 0;
    color_id = id;
    // The "TextColor" sample binds the board's fontColor.
    fontcolor = font_colors[id].drawn();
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

void Setting::OnClickGoMain() {
    setOutputText(QString());
    shell::Body::GoBoardMain();
}

} // namespace todo
