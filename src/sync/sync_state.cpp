/*
 * Keeps the sync data of to-dos as separate string entries in the preference store. The writers
 * fill a batch the caller passes in and commit nothing themselves, so link changes land together
 * with the caller's own. On a delete, the installed hook turns a link into a tombstone, which
 * Tombstones later reads back.
 */
#include "sync/sync_state.h"

#include "platform/platform.h"
#include "todo/todo_data.h"

namespace davsync {
namespace {

// SetLink pairs these names by position with its values array, so both must keep the same order
// and length.
constexpr const char *kFields[] = {"Uid", "Href", "ETag", "Base", "Seen"};

} // namespace

QString SyncState::Key(const char *field, int id) {
    return QStringLiteral("Sync_%1_id%2").arg(QLatin1String(field)).arg(id);
}

SyncLink SyncState::LinkOf(const platform::PreferenceStore &prefs, int id) {
    return {prefs.getString(Key("Uid", id)), prefs.getString(Key("Href", id)),
            prefs.getString(Key("ETag", id)), prefs.getString(Key("Base", id)),
            prefs.getString(Key("Seen", id))};
}

void SyncState::SetLink(platform::PreferenceStore::Batch &batch, int id, const SyncLink &link) {
    const QString *values[] = {&link.uid, &link.href, &link.etag, &link.base, &link.seen};
    for (int i = 0; i < 5; ++i) {
        // An empty value removes its key, so an update also clears what an earlier link left
        // there.
        if (values[i]->isEmpty())
            batch.remove(Key(kFields[i], id));
        else
            batch.set(Key(kFields[i], id), *values[i]);
    }
}

void SyncState::ClearLink(platform::PreferenceStore::Batch &batch, int id) {
    for (const char *f : kFields)
        batch.remove(Key(f, id));
}

std::vector<Tombstone> SyncState::Tombstones(const platform::PreferenceStore &prefs) {
    std::vector<Tombstone> out;
    const QString prefix = TombstoneKey(QString());
    prefs.forEach([&](const QString &key, const QString &value) {
        if (!key.startsWith(prefix))
            return;
        // The value is href, line feed, ETag; value(1) yields an empty ETag when the second part
        // is absent.
        const QStringList parts = value.split(QLatin1Char('\n'));
        out.push_back({key.mid(prefix.size()), parts.value(0), parts.value(1)});
    });
    return out;
}

void SyncState::InstallDeleteHook() {
    todo::TodoData::OnDelete = [](int id, platform::PreferenceStore::Batch &batch) {
        auto *p = platform::Platform::instance();
        if (!p)
            return;
        // The link is read before ClearLink queues its removal, since the tombstone is built from
        // it.
        const SyncLink link = LinkOf(p->prefs(), id);
        if (link.onServer() && !link.uid.isEmpty() && !suppressTombstones)
            batch.set(TombstoneKey(link.uid), link.href + QLatin1Char('\n') + link.etag);
        ClearLink(batch, id);
    };
}

} // namespace davsync
