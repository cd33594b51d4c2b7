// The settings board's maintenance actions: reload the list, erase all data after a confirmation,
// the upload endpoint and the upload of all to-dos, and the test reminders.
#include "todo/setting.h"

#include <functional>

#include "platform/platform.h"
#include "reminders/android_samp.h"
#include "shell/body.h"
#include "shell/dialog.h"
#include "shell/my_canvas.h"
#include "shell/util.h"
#include "todo/todo_data.h"
#include "todo/todo_notes.h"
#include "todo/todo_text.h"
#include "todo/translate_data.h"
#include "toolkit/log.h"

using shell::Util;
using toolkit::Log;

namespace todo {

// The store is read on every call, so a saved or removed address counts from the next call on.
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
    // The cast gives null both for null and for an object of another class, so either one clears
    // the controller held before; only the second is logged.
    androidObj = qobject_cast<reminders::AndroidSamp *>(o);
    if (o && !androidObj)
        Log::warning(QStringLiteral("Setting: androidObj is not a reminder controller"));
    emit changed();
}

void Setting::findReminderController() {
    // A controller that is already set is kept, and without an item there is nothing to attach a
    // new one to.
    if (androidObj || !item())
        return;
    // The to-do screen's own controller when it has one, else one on this board.
    std::function<reminders::AndroidSamp *(QQuickItem *)> below =
        [&below](QQuickItem *i) -> reminders::AndroidSamp * {
        // Depth first: an item's own component is tested before its children, and the first match
        // ends the search. The lambda recurses through the std::function, hence the capture by
        // reference.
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

void Setting::OnClickDataDelete() {
    Log::info(QString::fromUtf8("OnClickDataDelete"));
    auto *dialog = FindDescendant<shell::Dialog>(QStringLiteral("DialogBack"));
    if (!dialog) {
        Log::error(QStringLiteral("Not found DialogBack: nothing is erased"));
        return;
    }
    // Nothing is erased by this handler itself: the deletion is handed to the dialog as a
    // callback.
    dialog->Set(QStringLiteral("Are you sure you want to erase？"), [this] { deleteData(); });
}

// The note files go before the store, because the stored maximum id bounds the search for them and
// would be lost with the other keys. A file that cannot be deleted is counted and the loop goes
// on.
void Setting::deleteData() {
    int failed = 0;
    // The note files of ids 1 to the stored maximum that exist (the folder is listed once).
    for (const int id : TodoNotes::IdsWithFiles(TodoData::MaxId()))
        if (!TodoText::DeleteFile(id))
            ++failed;
    // Stays false when there is no platform, which is then reported like a refused erase.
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
    // Runs after a failure too, since part of the data may be gone by then.
    shell::Body::InvokeOnBoard(QStringLiteral("BoardMain"), "Reload()");
}

void Setting::OnClickReload() {
    shell::Body::InvokeOnBoard(QStringLiteral("BoardMain"), "Reload()");
    setOutputText(QStringLiteral("Reloaded 。"));
}

void Setting::OnClickNotifySet() {
    testReminder(&reminders::AndroidSamp::DebugSet);
}

void Setting::OnClickNotifyReset() {
    testReminder(&reminders::AndroidSamp::DebugReset);
}

// Both test buttons come through here and differ only in the member function they pass. The id is
// the dropdown's index, or 0 without a dropdown.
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
    // Spaces alone are trimmed to nothing and so remove the address too.
    if (text.isEmpty()) {
        auto *p = platform::Platform::instance();
        if (p && !p->prefs().deleteKey(QString::fromLatin1(kUploadUrlKey))) {
            setOutputText(QStringLiteral("Not saved"));
            return false;
        }
        // The address may not be empty after the removal: uploadUrl() now falls back to the
        // environment variable.
        emit stateChanged();
        return true;
    }
    if (TranslateData::ValidEndpoint(text).isEmpty()) {
        setOutputText(QStringLiteral("The upload address must start with http:// or https://"));
        return false;
    }
    // No message is needed here, as saveSetting has already put "Not saved" in the result text.
    if (!saveSetting(QString::fromLatin1(kUploadUrlKey), text))
        return false;
    emit stateChanged();
    return true;
}

} // namespace todo
