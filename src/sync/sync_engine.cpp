/*
 * Runs one two-way sync as a chain of callbacks over state that run resets. run takes a snapshot
 * of the to-dos, their links and the tombstones; listChanges works out which hrefs to fetch;
 * fetchNext and mergeSome then take turns until m_toFetch is empty. After that pushNext sends what
 * still differs here, and finish reports. Merging comes before sending, because the merge decides
 * which to-dos count as changed here and which ETag goes out with each write. Hrefs are compared
 * as decoded paths, the form hrefKey gives.
 */
#include "sync/sync_engine.h"

#include <QDateTime>
#include <QSet>
#include <QTimer>

#include "platform/platform.h"
#include "sync/todo_bridge.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace davsync {
namespace {

// Needs a platform instance. run refuses to start without one, so the steps after it can use this
// unchecked.
platform::PreferenceStore &prefs() {
    return platform::Platform::instance()->prefs();
}

// For the cases where just the sync state of a to-do changes and its content stays as it is.
bool commitLink(int id, const SyncLink &link) {
    platform::PreferenceStore::Batch b;
    SyncState::SetLink(b, id, link);
    return prefs().commit(b);
}

// A name for a new resource: the UID with every character a path may not hold plainly replaced.
QString safeName(const QString &uid) {
    QString out;
    // Replaced one by one, so "a b/c" becomes "a-b-c.ics".
    for (QChar c : uid)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' || c == u'.' || c == u'@'
                   ? c
                   : QChar(u'-');
    return out + QStringLiteral(".ics");
}

// Statuses with which a server refuses a sync-collection or its token: try without.
bool refusesSyncCollection(int status) {
    // A 401 or a 500 is not in this list: another kind of listing would not cure it, so the sync
    // ends with its reason.
    return status == 400 || status == 403 || status == 405 || status == 409 || status == 412 ||
           status == 415 || status == 501;
}

} // namespace

SyncEngine::SyncEngine(DavTransport transport, QObject *parent)
    : QObject(parent), m_transport(std::move(transport)) {
    SyncState::InstallDeleteHook();
}

void SyncEngine::setAccount(const QUrl &calendar, const QString &user, const QString &password) {
    m_calendar = calendar;
    // Without the slash QUrl::resolved would drop the last path segment: "a.ics" against
    // /cal/tasks gives /cal/a.ics, against /cal/tasks/ it gives /cal/tasks/a.ics. newHref also
    // appends the file name directly to this path.
    if (!m_calendar.path().endsWith(QLatin1Char('/')))
        m_calendar.setPath(m_calendar.path() + QLatin1Char('/'));
    m_client = std::make_unique<CalDavClient>(m_transport, user, password);
}

// Uses the same test as fetchNext, so it counts what a sync would send if nothing had changed on
// the server: two tombstones, one new to-do and one edited since its last sync give 4. It loads
// all to-dos and takes a fingerprint of those on the server, so the cost grows with the list.
int SyncEngine::WaitingChanges() {
    auto *p = platform::Platform::instance();
    if (!p)
        return 0;
    int n = int(SyncState::Tombstones(p->prefs()).size());
    for (const todo::TodoData &t : todo::TodoData::LoadAll()) {
        const SyncLink link = SyncState::LinkOf(p->prefs(), t.id);
        if (!link.onServer() || link.seen != TodoBridge::FieldsOf(t, link.uid).fingerprint())
            ++n;
    }
    return n;
}

QString SyncEngine::hrefKey(const QString &href) const {
    return m_calendar.resolved(QUrl(href)).path(QUrl::FullyDecoded);
}

// The way back from a key to a URL; host and scheme come from the task list. DecodedMode matters
// because a "%" in a key is a plain character by now and must not be read as the start of an
// escape.
QUrl SyncEngine::urlOf(const QString &href) const {
    QUrl u = m_calendar;
    u.setPath(href, QUrl::DecodedMode);
    return u;
}

// Decoded like hrefKey, so the href stored after a PUT matches the one the next listing gives.
QString SyncEngine::newHref(const QString &uid) const {
    return m_calendar.path(QUrl::FullyDecoded) + safeName(uid);
}

// Returns false, without ever calling done, while a sync runs, before setAccount or without a
// platform.
bool SyncEngine::run(std::function<void(const SyncResult &)> done) {
    if (m_running || !m_client || !platform::Platform::instance())
        return false;
    m_running = true;
    m_done = std::move(done);
    m_result = {};
    m_todos = todo::TodoData::LoadAll();
    m_byHref.clear();
    m_byUid.clear();
    for (const todo::TodoData &t : m_todos) {
        const SyncLink link = SyncState::LinkOf(prefs(), t.id);
        if (link.onServer())
            m_byHref.insert(link.href, t.id);
        // A uid can outlive its href: removedThere clears the href but keeps the uid, so merge
        // still finds the to-do when its resource turns up under another path.
        if (!link.uid.isEmpty())
            m_byUid.insert(link.uid, t.id);
    }
    m_tombstones = SyncState::Tombstones(prefs());
    m_toFetch.clear();
    m_toPush.clear();
    m_newToken.clear();
    m_total = m_doneSteps = 0;
    m_inFlight = 0;
    m_failure.clear();
    listChanges();
    return true;
}

void SyncEngine::listChanges() {
    const QString token = prefs().getString(SyncState::kToken);
    const QString self = m_calendar.path(QUrl::FullyDecoded);
    // full: the answer lists every member, so a known href that is missing was deleted there.
    auto take = [this, self](const Multistatus &ms, bool full) {
        QSet<QString> seen;
        for (const DavResponse &r : ms.responses) {
            const QString key = hrefKey(r.href);
            // A listing may name the task list itself next to its members.
            if (key == self || r.isCollection)
                continue;
            if (r.status == 404) {
                removedThere(key);
                continue;
            }
            seen.insert(key);
            const int id = m_byHref.value(key, 0);
            // Fetched when unknown here (id 0), when the ETag differs, or when the server gave
            // none to compare. A resource this device pushed may be listed again next time; if the
            // ETag stored from the PUT's reply matches, it is passed over here.
            if (!id || SyncState::LinkOf(prefs(), id).etag != r.etag || r.etag.isEmpty())
                m_toFetch << r.href;
        }
        if (full) {
            // A copy of the keys, because removedThere takes entries out of m_byHref while this
            // loop runs.
            const QList<QString> known = m_byHref.keys();
            for (const QString &key : known)
                if (!seen.contains(key))
                    removedThere(key);
        }
        // Held back until the batches are merged. If the sync breaks off first, the old token
        // stays stored and the same changes are listed again.
        m_newToken = ms.syncToken;
        m_total = int(m_toFetch.size());
        fetchNext();
    };
    auto byEtags = [this, take] {
        m_client->listEtags(m_calendar,
                            [this, take](const DavReply &reply, const std::optional<Multistatus> &ms) {
                                if (!ms)
                                    return finish(false, CalDavClient::Reason(reply));
                                take(*ms, true);
                            });
    };
    // An empty token asks for the whole collection, hence full.
    auto first = [this, take, byEtags] {
        m_client->syncCollection(
            m_calendar, QString(),
            [this, take, byEtags](const DavReply &reply, const std::optional<Multistatus> &ms) {
                if (ms)
                    return take(*ms, true);
                if (refusesSyncCollection(reply.status))
                    return byEtags();
                finish(false, CalDavClient::Reason(reply));
            });
    };
    // Three ways to list, each the fallback of the one before: from the token, the whole
    // collection, then plain ETags. A 403 on the token leads to first, and a 501 there leads to
    // byEtags.
    if (token.isEmpty())
        return first();
    m_client->syncCollection(
        m_calendar, token, [this, take, first](const DavReply &reply, const std::optional<Multistatus> &ms) {
            if (ms)
                return take(*ms, false);
            if (refusesSyncCollection(reply.status)) {
                Log::info(QStringLiteral("Sync: the server refused the sync token (%1); "
                                         "listing the whole task list")
                              .arg(reply.status));
                return first();
            }
            finish(false, CalDavClient::Reason(reply));
        });
}

// Runs after the listing and again after each merged batch. With 250 hrefs it asks for 100, 100
// and 50; the fourth call finds the list empty and goes over to sending.
void SyncEngine::fetchNext() {
    if (m_toFetch.isEmpty()) {
        // Everything there is merged here: the token now stands for what this device holds.
        if (!m_newToken.isEmpty())
            prefs().setString(SyncState::kToken, m_newToken);
        // Worked out after the merge, so a to-do just pulled has a matching fingerprint and is not
        // sent back, while conflict copies, which have no href yet, go out in this same run.
        for (const todo::TodoData &t : m_todos) {
            const SyncLink link = SyncState::LinkOf(prefs(), t.id);
            if (!link.onServer() || link.seen != TodoBridge::FieldsOf(t, link.uid).fingerprint())
                m_toPush << t.id;
        }
        // Read again because merge and removedThere delete tombstones from the preferences, not
        // from m_tombstones.
        m_tombstones = SyncState::Tombstones(prefs());
        m_total += int(m_toPush.size() + m_tombstones.size());
        return pushNext();
    }
    const QStringList batch = m_toFetch.mid(0, kBatch);
    m_toFetch.remove(0, batch.size());
    m_client->multiget(m_calendar, batch, [this](const DavReply &reply, const auto &ms) {
        if (!ms)
            return finish(false, CalDavClient::Reason(reply));
        // Copied out, as the merging goes on over later turns of the event loop, after this
        // callback has returned.
        m_answers.assign(ms->responses.begin(), ms->responses.end());
        m_nextAnswer = 0;
        mergeSome();
    });
}

// A few resources per turn of the event loop (each is parsed and committed), so that no frame waits
// for a whole batch.
void SyncEngine::mergeSome() {
    // 25 answers are merged as 10, 10 and 5.
    const std::size_t end = std::min(m_answers.size(), m_nextAnswer + std::size_t(kMergePerTurn));
    for (; m_nextAnswer < end; ++m_nextAnswer) {
        if (!m_running)
            return;
        const DavResponse &r = m_answers[m_nextAnswer];
        // Deleted there between the listing and this fetch.
        if (r.status == 404)
            removedThere(hrefKey(r.href));
        else
            merge(r);
        ++m_doneSteps;
    }
    emit progress(m_doneSteps, m_total);
    if (m_nextAnswer < m_answers.size())
        QTimer::singleShot(0, this, [this] { mergeSome(); });
    else
        QTimer::singleShot(0, this, [this] { fetchNext(); });
}

// Finds the to-do by href, then by uid, and compares three states: the server's version, the one
// here, and the fingerprint stored at the last sync. An unreadable resource is counted as skipped
// and changes nothing here.
void SyncEngine::merge(const DavResponse &r) {
    QString why;
    const std::optional<TodoFields> there = IcalTodo::Read(r.calendarData, &why);
    if (!there) {
        Log::warning(QStringLiteral("Sync: %1 skipped: %2").arg(r.href, why));
        ++m_result.skipped;
        return;
    }
    const QString key = hrefKey(r.href);
    // Holds the server's text as base, which a later write starts from, and the fingerprint of its
    // fields, against which later changes here show up.
    const SyncLink fromThere{there->uid, key, r.etag, QString::fromUtf8(r.calendarData),
                             there->fingerprint()};
    int id = m_byHref.value(key, 0);
    if (!id)
        id = m_byUid.value(there->uid, 0);
    auto it =
        std::find_if(m_todos.begin(), m_todos.end(), [id](const todo::TodoData &t) { return t.id == id; });
    if (!id || it == m_todos.end()) {
        auto gone = std::find_if(m_tombstones.begin(), m_tombstones.end(),
                                 [&](const Tombstone &t) { return t.uid == there->uid; });
        // With a tombstone from ETag "e1", an answer still at "e1" is left for the delete to go
        // out; one at "e2" drops the tombstone and the to-do is made again.
        if (gone != m_tombstones.end()) {
            if (gone->etag == r.etag)
                return; // deleted here, unchanged there: the delete goes out below
            // Changed there since it was deleted here: it stays.
            prefs().deleteKey(SyncState::TombstoneKey(gone->uid));
        }
        const int made = TodoBridge::Create(m_todos, *there, fromThere);
        if (!made)
            return finish(false, QStringLiteral("The to-dos could not be saved"));
        // Entered at once, so that a later answer with the same uid finds this to-do instead of
        // making a second one.
        m_byHref.insert(key, made);
        m_byUid.insert(there->uid, made);
        ++m_result.pulled;
        return;
    }
    const SyncLink link = SyncState::LinkOf(prefs(), id);
    if (link.href == key && link.etag == r.etag && !r.etag.isEmpty())
        return;
    const TodoFields here = TodoBridge::FieldsOf(*it, link.uid.isEmpty() ? there->uid : link.uid);
    if (link.onServer() && link.seen == here.fingerprint()) {
        if (TodoBridge::Update(*it, *there, fromThere))
            ++m_result.pulled;
        return;
    }
    // The same edit made on both sides is no conflict: just the link moves on, with the
    // fingerprint from here, so that nothing is left to send.
    if (here.sameContent(*there)) {
        commitLink(id, {here.uid, key, r.etag, fromThere.base, here.fingerprint()});
        return;
    }
    // Changed on both sides: this device's version goes over the server's, which is kept as a new
    // to-do of its own (with the server's other properties).
    TodoFields copy = *there;
    // The copy needs a uid of its own, since the original keeps the old one. Its empty href makes
    // fetchNext send it as a new resource.
    copy.uid = IcalTodo::NewUid();
    copy.title = there->title + QStringLiteral(" (conflict)");
    const int made = TodoBridge::Create(m_todos, copy, {copy.uid, {}, {}, fromThere.base, {}});
    if (!made)
        return finish(false, QStringLiteral("The to-dos could not be saved"));
    m_byUid.insert(copy.uid, made);
    // The new ETag lets the coming PUT replace the version just read. seen stays at the old
    // fingerprint on purpose: with the current one the to-do would look synced, and this device's
    // version would not be sent.
    commitLink(id, {here.uid, key, r.etag, fromThere.base, link.seen});
    ++m_result.conflicts;
}

// Takes a key from hrefKey. Tombstones for it are dropped, as nothing is left there to delete. A
// to-do changed here loses its href and ETag but keeps its uid and base, so it goes out again
// under the same uid.
void SyncEngine::removedThere(const QString &key) {
    for (const Tombstone &t : m_tombstones)
        if (hrefKey(t.href) == key)
            prefs().deleteKey(SyncState::TombstoneKey(t.uid));
    const int id = m_byHref.take(key);
    if (!id)
        return;
    auto it =
        std::find_if(m_todos.begin(), m_todos.end(), [id](const todo::TodoData &t) { return t.id == id; });
    if (it == m_todos.end())
        return;
    const SyncLink link = SyncState::LinkOf(prefs(), id);
    if (link.seen == TodoBridge::FieldsOf(*it, link.uid).fingerprint()) {
        if (TodoBridge::Delete(m_todos, id, true))
            ++m_result.deletedHere;
        return;
    }
    // Changed here since: kept, and sent again as a new resource.
    commitLink(id, {link.uid, {}, {}, link.base, {}});
}

// Up to kParallel requests at once; a refusal that ends the sync lets those under way come back
// (their results are kept) before the sync reports.
void SyncEngine::pushNext() {
    // startOne may start nothing, when a to-do is no longer found; the loop then just takes the
    // next. With nothing to send at all, the sync ends here as a success.
    while (m_running && m_failure.isEmpty() && m_inFlight < kParallel &&
           (!m_tombstones.empty() || !m_toPush.isEmpty()))
        startOne();
    if (m_inFlight == 0 && m_running)
        finish(m_failure.isEmpty(), m_failure);
}

// These failures would likely meet the remaining requests too, so no new ones start. If the first
// of four under way gets a 503, the other three still come back, and the last of them brings
// m_inFlight to 0 and ends the sync with the first reason. A 412 is not among them: it concerns
// one resource and the rest goes on.
void SyncEngine::pushed(const DavReply &reply) {
    --m_inFlight;
    if (reply.networkError || reply.status == 401 || reply.status == 403 || reply.status == 404 ||
        reply.status >= 500) {
        if (m_failure.isEmpty())
            m_failure = CalDavClient::Reason(reply);
    } else {
        emit progress(++m_doneSteps, m_total);
    }
    pushNext();
}

void SyncEngine::startOne() {
    if (!m_tombstones.empty()) {
        // Leaves the list in memory now, but the stored tombstone goes only after the server's
        // answer, so a sync cut off in between tries the delete again.
        const Tombstone t = m_tombstones.back();
        m_tombstones.pop_back();
        ++m_inFlight;
        m_client->remove(urlOf(hrefKey(t.href)), t.etag, [this, t](const DavReply &reply) {
            if (reply.status == 412) {
                // Changed there meanwhile: kept there, and fetched again by a whole listing.
                Log::info(QStringLiteral("Sync: %1 changed on the server; it is not deleted").arg(t.href));
                prefs().deleteKey(SyncState::kToken);
                // Without to-do or tombstone here, merge will treat the resource as new and bring
                // it back.
                prefs().deleteKey(SyncState::TombstoneKey(t.uid));
            } else if (reply.ok() || reply.status == 404) {
                ++m_result.deletedThere;
                prefs().deleteKey(SyncState::TombstoneKey(t.uid));
            }
            DavReply gone = reply;
            if (reply.status == 404)
                gone.status = 204; // already gone there: as good as deleted
            pushed(gone);
        });
        return;
    }
    const int id = m_toPush.takeFirst();
    auto it =
        std::find_if(m_todos.begin(), m_todos.end(), [id](const todo::TodoData &t) { return t.id == id; });
    if (it == m_todos.end())
        return;
    const SyncLink link = SyncState::LinkOf(prefs(), id);
    // A to-do that was linked before keeps its uid, even when its resource is gone there.
    const QString uid = link.uid.isEmpty() ? IcalTodo::NewUid() : link.uid;
    const TodoFields fields = TodoBridge::FieldsOf(*it, uid);
    const QByteArray ics = IcalTodo::Write(fields, link.base.toUtf8());
    const QString href = link.onServer() ? link.href : newHref(uid);
    ++m_inFlight;
    // The fingerprint is taken when the request is made. An edit stored while the PUT is under way
    // therefore differs from seen and still counts as waiting.
    m_client->put(
        urlOf(href), ics, link.onServer() ? link.etag : QString(),
        [this, id, uid, href, ics, seen = fields.fingerprint()](const DavReply &reply) {
            if (reply.ok()) {
                commitLink(id, {uid, href, QString::fromUtf8(reply.etag), QString::fromUtf8(ics), seen});
                ++m_result.pushed;
            } else if (reply.status == 412) {
                // Changed there since it was listed: the next sync takes it first.
                Log::info(QStringLiteral("Sync: %1 changed on the server meanwhile").arg(href));
            }
            pushed(reply);
        });
}

void SyncEngine::finish(bool ok, const QString &error) {
    // Lets the first outcome stand, so done is called once per run.
    if (!m_running)
        return;
    m_running = false;
    m_result.ok = ok;
    m_result.error = error;
    if (ok)
        prefs().setString(SyncState::kLastSync, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    else
        Log::warning(QStringLiteral("Sync: %1").arg(error));
    m_todos.clear();
    // Moved out before the call, so that clearing m_done cannot wipe a callback set by a run that
    // done itself starts.
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(m_result);
}

} // namespace davsync
