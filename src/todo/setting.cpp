// The settings board: its life cycle, font size and colour, log switches, reload, erase-all, upload
// and test reminders. The theme and the background are in setting_theme.cpp.
#include "todo/setting.h"

#include <algorithm>
#include <functional>

#include <QVariant>
#include <QtQml/qqmlextensionplugin.h>

#include "platform/platform.h"
#include "reminders/android_samp.h"
#include "shell/body.h"
#include "shell/debug_log.h"
#include "shell/dialog.h"
#include "shell/my_canvas.h"
#include "shell/palette.h"
#include "shell/util.h"
#include "todo/back_gound.h"
#include "todo/todo_data.h"
#include "todo/todo_notes.h"
#include "todo/todo_palette.h"
#include "todo/todo_text.h"
#include "todo/translate_data.h"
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
    testReminder(&reminders::AndroidSamp::DebugSet);
}

void Setting::OnClickNotifyReset() {
    testReminder(&reminders::AndroidSamp::DebugReset);
}

void Setting::testReminder(void (reminders::AndroidSamp::*action)(int)) {
    const int id = _dp_notify_id ? _dp_notify_id->property("currentIndex").toInt() : 0;
    if (!androidObj) {
        Log::warning(QStringLiteral("No reminder controller: no test reminder"));
        return;
    }
    (androidObj->*action)(id);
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
