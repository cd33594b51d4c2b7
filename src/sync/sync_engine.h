#pragma once

#include <functional>
#include <memory>

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include "sync/caldav_client.h"
#include "sync/ical_todo.h"
#include "sync/sync_state.h"
#include "todo/todo_data.h"

namespace davsync {

struct SyncResult {
    bool ok = false;
    QString error; // in plain words; "" when ok
    int pulled = 0, pushed = 0, deletedHere = 0, deletedThere = 0, conflicts = 0, skipped = 0;
};

// One two-way sync of the to-dos with a CalDAV task list:
//  1. what changed there: sync-collection from the stored token (RFC 6578), else every member's
//     ETag, compared with the ETags stored per to-do;
//  2. those resources fetched with calendar-multiget in batches, each batch merged when it comes:
//     changed there only -> written here; changed on both sides -> both kept (the server's version
//     becomes a new to-do titled "... (conflict)" unless the two are equal); gone there and
//     unchanged here -> deleted here; gone there and changed here -> sent again;
//  3. what changed here goes out: new to-dos with If-None-Match, changed ones with If-Match over
//     the ETag last seen, deletes (tombstones) with If-Match; a refused precondition leaves the
//     change waiting for the next sync, which first takes the server's version.
// Every step's result is committed as it comes, so a sync cut off midway loses nothing and the next
// one carries on. Asynchronous: no call blocks, and each answer is handled in one short step.
class SyncEngine : public QObject {
    Q_OBJECT
public:
    SyncEngine(DavTransport transport, QObject *parent = nullptr);

    // The task list and the login.
    void setAccount(const QUrl &calendar, const QString &user, const QString &password);
    // Starts a sync; done is called once. A sync asked for while one runs is refused.
    bool run(std::function<void(const SyncResult &)> done);
    bool running() const { return m_running; }

    // The to-dos changed here since their last sync, new ones and deletes still to go out.
    static int WaitingChanges();

    // Resources fetched per calendar-multiget.
    static constexpr int kBatch = 100;
    // Writes and deletes under way at once.
    static constexpr int kParallel = 4;
    // Fetched resources merged per turn of the event loop.
    static constexpr int kMergePerTurn = 10;

signals:
    void progress(int done, int total);

private:
    struct Local;
    void listChanges();
    void fetchNext();
    void mergeSome();
    void merge(const DavResponse &r);
    void removedThere(const QString &href);
    void pushNext();
    void startOne();
    void pushed(const DavReply &reply);
    void finish(bool ok, const QString &error);
    QString hrefKey(const QString &href) const;
    QUrl urlOf(const QString &href) const;
    QString newHref(const QString &uid) const;

    DavTransport m_transport;
    std::unique_ptr<CalDavClient> m_client;
    QUrl m_calendar;
    bool m_running = false;
    std::function<void(const SyncResult &)> m_done;
    SyncResult m_result;

    // Per run.
    todo::TodoList m_todos;
    QHash<QString, int> m_byHref; // href path -> to-do id
    QHash<QString, int> m_byUid;
    QStringList m_toFetch;
    std::vector<DavResponse> m_answers; // the batch being merged
    std::size_t m_nextAnswer = 0;
    QString m_newToken;
    QList<int> m_toPush;
    std::vector<Tombstone> m_tombstones;
    int m_total = 0, m_doneSteps = 0;
    int m_inFlight = 0;
    QString m_failure; // why the sync stops, once a write was refused
};

} // namespace davsync
