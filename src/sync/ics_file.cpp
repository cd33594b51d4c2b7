/*
 * Moves to-dos between the store and .ics text, with the UID as the key that ties both sides
 * together. Export builds one calendar from each to-do's stored base text and current fields, and
 * saves the UIDs it had to make. Import goes through Parse, which cuts the text into single
 * entries, then matches each entry's UID against the preference store to skip, update or create a
 * to-do. The two file functions add disk access and error reporting around these.
 */
#include "sync/ics_file.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <libical/ical.h>

#include "platform/platform.h"
#include "sync/ical_util.h"
#include "sync/sync_state.h"
#include "sync/todo_bridge.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace davsync {
namespace {

// 64 << 20 is 67,108,864 bytes; a file of exactly that size is still read.
constexpr qint64 kMaxFileBytes = 64 << 20; // an .ics larger than this is refused

} // namespace

// Works without a platform too, but then every to-do gets a fresh UID that is not stored, so two
// exports of one list differ in their UIDs.
QByteArray IcsFile::Export(const todo::TodoList &todos) {
    auto *p = platform::Platform::instance();
    ical::Component cal(ical::NewCalendar());
    platform::PreferenceStore::Batch newUids;
    for (const todo::TodoData &t : todos) {
        SyncLink link = p ? SyncState::LinkOf(p->prefs(), t.id) : SyncLink{};
        if (link.uid.isEmpty()) {
            link.uid = IcalTodo::NewUid();
            newUids.set(SyncState::Key("Uid", t.id), link.uid);
        }
        ical::Component one = ical::Applied(TodoBridge::FieldsOf(t, link.uid), link.base.toUtf8());
        if (icalcomponent *c = ical::FirstOf(one.get(), ICAL_VTODO_COMPONENT)) {
            // A libical component has one parent, so the VTODO is detached before cal takes it
            // over. What is left of the temporary calendar is freed with one.
            icalcomponent_remove_component(one.get(), c);
            icalcomponent_add_component(cal.get(), c);
        }
    }
    // The new UIDs are gathered over the whole loop and committed in one batch.
    if (p && !newUids.isEmpty())
        p->prefs().commit(newUids);
    return ical::Text(cal.get());
}

std::vector<IcsFile::Entry> IcsFile::Parse(const QByteArray &ics, bool events, QString *error) {
    std::vector<Entry> out;
    ical::Component root(icalparser_parse_string(ics.constData()));
    if (!root) {
        if (error)
            *error = QStringLiteral("not an iCalendar file");
        return out;
    }
    // libical keeps the position of a child walk inside the component itself. Gathering the zones
    // first means the main loop over root's children is not disturbed by a second walk.
    std::vector<icalcomponent *> zones;
    for (icalcomponent *z = icalcomponent_get_first_component(root.get(), ICAL_VTIMEZONE_COMPONENT); z;
         z = icalcomponent_get_next_component(root.get(), ICAL_VTIMEZONE_COMPONENT))
        zones.push_back(z);
    // Turns one component into an entry, or logs why it can't be used and goes on, so one bad
    // component does not stop the rest.
    auto take = [&](icalcomponent *c, bool event) {
        QString why;
        auto f = ical::FieldsOf(c, event, &why);
        if (!f) {
            Log::warning(QStringLiteral("Import: a %1 is skipped: %2").arg(event ? "VEVENT" : "VTODO", why));
            return;
        }
        // Each to-do alone in a VCALENDAR with the file's time zones, as a server would hold it.
        // An event becomes a VTODO: its time is the to-do's time, and only the mapped fields go.
        ical::Component one(ical::NewCalendar());
        // Clones are added because root still owns the originals and each entry's calendar frees
        // its own children.
        for (icalcomponent *z : zones)
            icalcomponent_add_component(one.get(), icalcomponent_new_clone(z));
        if (!event)
            icalcomponent_add_component(one.get(), icalcomponent_new_clone(c));
        QByteArray text = ical::Text(one.get());
        // For an event the calendar holds only the zones at this point, and Write applies the
        // fields on top of that text.
        if (event)
            text = IcalTodo::Write(*f, text);
        out.push_back({*f, text});
    };
    // A text may be a bare VTODO or VEVENT with no VCALENDAR around it; the root is then the only
    // entry.
    if (icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) {
        const icalcomponent_kind k = icalcomponent_isa(root.get());
        if (k == ICAL_VTODO_COMPONENT || (events && k == ICAL_VEVENT_COMPONENT))
            take(root.get(), k == ICAL_VEVENT_COMPONENT);
        return out;
    }
    for (icalcomponent *c = icalcomponent_get_first_component(root.get(), ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(root.get(), ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind k = icalcomponent_isa(c);
        if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            continue; // an override of one occurrence, not a to-do of its own
        if (k == ICAL_VTODO_COMPONENT || (events && k == ICAL_VEVENT_COMPONENT))
            take(c, k == ICAL_VEVENT_COMPONENT);
    }
    return out;
}

// An entry counts as added, updated or skipped; when Update or Create reports failure it raises no
// counter.
IcsFile::ImportResult IcsFile::Import(todo::TodoList &list, const QByteArray &ics, bool events) {
    ImportResult result;
    auto *p = platform::Platform::instance();
    if (!p) {
        result.error = QStringLiteral("no preference store");
        return result;
    }
    const std::vector<Entry> entries = Parse(ics, events, &result.error);
    // Maps a UID to its to-do's id. The value 0 stands for an unknown UID, which is why id is
    // tested before the iterator below.
    QHash<QString, int> byUid;
    for (const todo::TodoData &t : list) {
        const QString uid = p->prefs().getString(SyncState::Key("Uid", t.id));
        if (!uid.isEmpty())
            byUid.insert(uid, t.id);
    }
    for (const Entry &e : entries) {
        const int id = byUid.value(e.fields.uid, 0);
        auto it =
            std::find_if(list.begin(), list.end(), [id](const todo::TodoData &t) { return t.id == id; });
        if (id && it != list.end()) {
            SyncLink link = SyncState::LinkOf(p->prefs(), id);
            // Equal content leaves the to-do untouched, so importing the same file again makes no
            // local edits.
            if (TodoBridge::FieldsOf(*it, link.uid).sameContent(e.fields)) {
                ++result.skipped;
                continue;
            }
            // Its sync keys stay: the change goes to the server as a local edit.
            if (TodoBridge::Update(*it, e.fields, link))
                ++result.updated;
            continue;
        }
        // Not on a server yet: the text is kept so that other apps' properties go there too.
        if (const int made =
                TodoBridge::Create(list, e.fields, {e.fields.uid, {}, {}, QString::fromUtf8(e.text), {}}))
            byUid.insert(e.fields.uid, made), ++result.added;
    }
    return result;
}

bool IcsFile::ExportToFile(const todo::TodoList &todos, const QString &path, QString *error) {
    QSaveFile file(path);
    // The text is built before the file is opened, so UIDs made by Export stay stored even when
    // the write fails, and the next export uses them again.
    const QByteArray text = Export(todos);
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed open, a
    // short write or a failed commit leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        Log::error(QStringLiteral("Export: %1 is not written: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

IcsFile::ImportResult IcsFile::ImportFile(todo::TodoList &list, const QString &path, bool events) {
    QFile file(path);
    // The size is checked before readAll so that an oversized file is not loaded into memory.
    // Below, isOpen tells which of the two tests failed.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
        ImportResult r;
        r.error = file.isOpen() ? QStringLiteral("the file is larger than 64 MB") : file.errorString();
        Log::warning(QStringLiteral("Import: %1 is not read: %2").arg(path, r.error));
        return r;
    }
    return Import(list, file.readAll(), events);
}

} // namespace davsync
