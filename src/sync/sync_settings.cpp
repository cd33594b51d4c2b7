/*
 * Stands between the settings screen and the sync: it stores the account, words the status line
 * and decides when a sync starts. Timers, stored to-do changes and the user's own request lead to
 * startSync, which makes a new SyncEngine for each run; the result comes back through finished.
 * Setting up goes in order: server and login, then Discover, then ChooseCalendar or MakeCalendar,
 * which both end in chooseCalendar and a first sync. Importing and exporting calendar files and
 * the holiday feed report through the same message line.
 */
#include "sync/sync_settings.h"

#include <QHostAddress>

#include "platform/platform.h"
#include "platform/secrets/secret_store.h"
#include "reminders/android_samp.h"
#include "shell/body.h"
#include "sync/holiday_feed.h"
#include "sync/http_transport.h"
#include "sync/ics_file.h"
#include "sync/sync_state.h"
#include "sync/todo_bridge.h"
#include "todo/holiday.h"
#include "todo/todo_data.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace davsync {
namespace {

// Null without a platform, so writers here test it first; stored turns that case into an empty
// string for the getters.
platform::PreferenceStore *prefs() {
    auto *p = platform::Platform::instance();
    return p ? &p->prefs() : nullptr;
}

QString stored(const QString &key) {
    auto *s = prefs();
    return s ? s->getString(key) : QString();
}

// "Synced just now", "Synced 2 min ago", "Synced 3 h ago", "Synced 4 days ago".
QString agoText(const QDateTime &when) {
    // Whole units, rounded down: 119 s reads "1 min ago" and 7199 s "1 h ago". A time in the
    // future, after the clock was set back, gives a negative number and reads "just now".
    const qint64 s = when.secsTo(QDateTime::currentDateTimeUtc());
    if (s < 60)
        return QStringLiteral("Synced just now");
    if (s < 3600)
        return QStringLiteral("Synced %1 min ago").arg(s / 60);
    if (s < 86400)
        return QStringLiteral("Synced %1 h ago").arg(s / 3600);
    return QStringLiteral("Synced %1 days ago").arg(s / 86400);
}

QString changesText(int n) {
    return n == 1 ? QStringLiteral("1 change waiting") : QStringLiteral("%1 changes waiting").arg(n);
}

} // namespace

SyncSettings::SyncSettings(QObject *parent) : QObject(parent) {
    SyncState::InstallDeleteHook();
    // These hooks are set before the timers below can start a sync, so the first merge already has
    // them.
    TodoBridge::withdrawReminder = [](int id) { reminders::AndroidSamp::LocalCallReset(id); };
    TodoBridge::armReminder = [](const todo::TodoData &t) {
        reminders::AndroidSamp::LocalCallSet(t.id, t.RemindTime(),
                                             QStringLiteral("Vextorn ") + QString::number(t.id),
                                             QStringLiteral("title"), t.Title(), QString());
    };
    // Each change starts the delay afresh, so a burst of edits leads to one sync after the last of
    // them. While the engine runs startSync would refuse, so the change is noted in m_again and
    // finished starts the delay instead.
    todo::TodoData::OnStored = [this] {
        if (SyncState::suppressTombstones)
            return; // a delete the sync itself makes
        if (!m_engine || !m_engine->running())
            m_soon.start(kChangeDelayMs);
        else
            m_again = true;
    };
    m_period.setInterval(kPeriodMs);
    connect(&m_period, &QTimer::timeout, this, &SyncSettings::startSync);
    m_soon.setSingleShot(true);
    connect(&m_soon, &QTimer::timeout, this, &SyncSettings::startSync);
    // The time since the last sync, kept current.
    m_clock.setInterval(30'000);
    connect(&m_clock, &QTimer::timeout, this, &SyncSettings::statusChanged);
    m_clock.start();
    // Without a chosen list there is nothing to sync to; chooseCalendar starts the period later.
    if (!stored(SyncState::kCalendar).isEmpty()) {
        m_period.start();
        m_soon.start(kStartDelayMs);
    }
    // Just the fact that a password exists is kept, not the password itself. An empty one counts
    // as none.
    platform::SecretStore::shared().read(SyncState::kPasswordSecret, [this](std::optional<QString> v) {
        m_passwordStored = v.has_value() && !v->isEmpty();
        emit accountChanged();
    });
    // The changes waiting are counted over every to-do: only with a task list to sync to (the
    // status line shows them then), and in the first quiet moment, not while the screen is built.
    if (prefs() && !stored(SyncState::kCalendar).isEmpty())
        QTimer::singleShot(0, this, [this] {
            m_waiting = SyncEngine::WaitingChanges();
            emit statusChanged();
        });
    HolidayFeed::Load();
    // Not forced, so a successful refresh at the start shows no message.
    QTimer::singleShot(kStartDelayMs, this, [this] { refreshHolidays(false); });
}

SyncSettings::~SyncSettings() {
    todo::TodoData::OnStored = nullptr;
}

QString SyncSettings::serverUrl() const {
    return stored(SyncState::kServerUrl);
}
QString SyncSettings::user() const {
    return stored(SyncState::kUser);
}
QString SyncSettings::calendarName() const {
    return stored(kCalendarName);
}
QString SyncSettings::secretsWhere() const {
    return platform::SecretStore::shared().whereText();
}

// In the order of m_found, since ChooseCalendar takes an index into this list.
QStringList SyncSettings::calendars() const {
    QStringList names;
    for (const CalendarInfo &c : m_found)
        names << c.name;
    return names;
}

// startSync holds back while this is true, so no sync begins during a search for task lists.
bool SyncSettings::busy() const {
    return m_discovering || (m_engine && m_engine->running());
}

// The first that applies wins: a running sync, a search, a message, a missing setup, then the age
// of the last sync, as in "Synced 5 min ago — 2 changes waiting". A message therefore hides the
// age until a good sync, a new search or a new choice clears it.
QString SyncSettings::status() const {
    if (m_engine && m_engine->running())
        return m_progress.isEmpty() ? QStringLiteral("Syncing…") : m_progress;
    if (m_discovering)
        return QStringLiteral("Looking for task lists…");
    if (!m_message.isEmpty())
        return m_message;
    if (stored(SyncState::kCalendar).isEmpty())
        return QStringLiteral("Not set up: enter the server, then find its task lists");
    const QDateTime last = QDateTime::fromString(stored(SyncState::kLastSync), Qt::ISODate);
    const QString ago = last.isValid() ? agoText(last) : QStringLiteral("Not synced yet");
    return m_waiting > 0 ? ago + QStringLiteral(" — ") + changesText(m_waiting) : ago;
}

void SyncSettings::setMessage(const QString &text) {
    m_message = text;
    emit statusChanged();
}

void SyncSettings::SetServerUrl(const QString &url) {
    const QString t = url.trimmed();
    if (t == serverUrl() || !prefs())
        return;
    // StrictMode makes a malformed address invalid instead of mending it. QHostAddress reads
    // numeric addresses and looks up no names, so localhost is compared by name.
    const QUrl u(t, QUrl::StrictMode);
    // The password goes with every request: in the clear only to this machine itself.
    const bool loopback = QHostAddress(u.host()).isLoopback() || u.host() == QLatin1String("localhost");
    // Empty text passes and clears the setting. An address without a scheme is refused, as is http
    // to another machine; the stored address then stays as it was.
    if (!t.isEmpty() && (!u.isValid() || !(u.scheme() == QLatin1String("https") ||
                                           (u.scheme() == QLatin1String("http") && loopback)))) {
        setMessage(QStringLiteral("The server address must start with https://"));
        return;
    }
    prefs()->setString(SyncState::kServerUrl, t);
    emit accountChanged();
}

void SyncSettings::SetUser(const QString &user) {
    if (user == this->user() || !prefs())
        return;
    prefs()->setString(SyncState::kUser, user);
    emit accountChanged();
}

// Goes to the secret store, not to the preferences. The flag follows once the write has succeeded,
// so a failed one leaves the shown state as it was.
void SyncSettings::SetPassword(const QString &password) {
    platform::SecretStore::shared().write(SyncState::kPasswordSecret, password, [this, password](bool ok) {
        if (!ok) {
            setMessage(QStringLiteral("The password could not be stored"));
            return;
        }
        m_passwordStored = !password.isEmpty();
        emit accountChanged();
    });
}

// Reads the password anew for each use rather than keeping it in a member. A missing one is passed
// on as an empty string, so then runs in that case too.
void SyncSettings::withPassword(std::function<void(const QString &)> then) {
    platform::SecretStore::shared().read(
        SyncState::kPasswordSecret,
        [then = std::move(then)](std::optional<QString> v) { then(v.value_or(QString())); });
}

void SyncSettings::Discover() {
    auto *p = platform::Platform::instance();
    const QUrl server(serverUrl());
    if (!p || !server.isValid() || server.isEmpty()) {
        setMessage(QStringLiteral("Enter the server's address first"));
        return;
    }
    // Set before the password is read, so that busy covers the whole search and not just the
    // requests.
    m_discovering = true;
    m_message.clear();
    emit statusChanged();
    withPassword([this, p, server](const QString &password) {
        // Stays after the search, because MakeCalendar uses this client and the home it found.
        m_client = std::make_unique<CalDavClient>(HttpTransport(p->http()), user(), password);
        m_client->discover(server, [this](const std::vector<CalendarInfo> &found, const QString &error) {
            m_discovering = false;
            m_home = m_client->home();
            m_found.clear();
            // An account may also hold calendars that take no to-dos; those are left out of the
            // choice.
            for (const CalendarInfo &c : found)
                if (c.todos)
                    m_found.push_back(c);
            emit calendarsChanged();
            if (!error.isEmpty())
                setMessage(error);
            else if (m_found.empty())
                setMessage(QStringLiteral("No task list on this account yet: make one"));
            else
                setMessage(QStringLiteral("Found %1 task lists: choose one").arg(m_found.size()));
        });
    });
}

// Shared by choosing a found list and making a new one. Choosing the same list again keeps its
// links and token.
void SyncSettings::chooseCalendar(const QUrl &url, const QString &name) {
    auto *s = prefs();
    if (!s)
        return;
    const QString text = url.toString();
    platform::PreferenceStore::Batch b;
    if (text != stored(SyncState::kCalendar)) {
        // Another list: what was linked to the old one is not on the new one.
        const QString gone = SyncState::TombstoneKey(QString());
        // Were the old links kept, the first whole listing would miss their hrefs, and
        // removedThere would delete the unchanged to-dos here. Without them the to-dos count as
        // new and are sent to the new list. The removals are gathered in the batch, so the store
        // is not altered while forEach walks it.
        s->forEach([&](const QString &key, const QString &) {
            if (key.startsWith(QLatin1String("Sync_")) &&
                (key.contains(QLatin1String("_id")) || key.startsWith(gone) || key == SyncState::kToken))
                b.remove(key);
        });
    }
    // The new list and the removals go in one commit; if it fails, no sync is started.
    b.set(SyncState::kCalendar, text).set(kCalendarName, name);
    if (!s->commit(b))
        return setMessage(QStringLiteral("The choice could not be saved"));
    m_message.clear();
    emit accountChanged();
    m_period.start();
    startSync();
}

void SyncSettings::ChooseCalendar(int index) {
    // The index comes from the list shown, which a new search may have replaced.
    if (index < 0 || index >= int(m_found.size()))
        return;
    chooseCalendar(m_found[std::size_t(index)].url, m_found[std::size_t(index)].name);
}

// A blank name falls back to the default title. Needs an earlier Discover, for the client and for
// the home under which the new list is made.
void SyncSettings::MakeCalendar(const QString &name) {
    const QString title = name.trimmed().isEmpty() ? QStringLiteral("Vextorn") : name.trimmed();
    if (!m_client || !m_home.isValid()) {
        setMessage(QStringLiteral("Find the account's task lists first"));
        return;
    }
    QString slug;
    // "Shopping List" gives "shopping-list", then a dash, the seconds since the epoch and a slash.
    // The time keeps two lists of the same name apart, also when a title in another script turns
    // into nothing but dashes.
    for (QChar c : title.toLower())
        slug += c.isLetterOrNumber() && c.unicode() < 128 ? c : QChar(u'-');
    const QUrl url = m_home.resolved(QUrl(
        slug + QStringLiteral("-") + QString::number(QDateTime::currentSecsSinceEpoch()) + QLatin1Char('/')));
    m_client->mkcalendar(url, title, [this, url, title](const DavReply &r) {
        if (!r.ok())
            return setMessage(CalDavClient::Reason(r));
        chooseCalendar(url, title);
    });
}

void SyncSettings::SyncNow() {
    // startSync would just return here; a user who asked for a sync gets told why nothing happens.
    if (stored(SyncState::kCalendar).isEmpty()) {
        setMessage(QStringLiteral("Choose a task list first"));
        return;
    }
    startSync();
}

void SyncSettings::startSync() {
    auto *p = platform::Platform::instance();
    const QUrl calendar(stored(SyncState::kCalendar));
    // Gives up without a message, since the timers call this too.
    if (!p || calendar.isEmpty() || busy())
        return;
    // The run to come loads the to-dos anew, so changes noted until now are covered by it.
    m_again = false;
    withPassword([this, p, calendar](const QString &password) {
        // Asked again, because another start may have come first while the password was being
        // read. Going on would replace, and so destroy, an engine in the middle of its sync.
        if (busy())
            return;
        m_engine = std::make_unique<SyncEngine>(HttpTransport(p->http()));
        m_engine->setAccount(calendar, user(), password);
        // Small syncs show no numbers: a total of 20 stays at "Syncing…", one of 35 reads "Syncing
        // 7 of 35".
        connect(m_engine.get(), &SyncEngine::progress, this, [this](int done, int total) {
            m_progress = total > 20 ? QStringLiteral("Syncing %1 of %2").arg(done).arg(total) : QString();
            emit statusChanged();
        });
        m_progress.clear();
        // The callback is called from inside the engine's finish. Handling it a turn later, with a
        // copy of the result, lets the engine return before anything here can replace it.
        m_engine->run(
            [this](const SyncResult &r) { QTimer::singleShot(0, this, [this, r] { finished(r); }); });
        emit statusChanged();
    });
}

void SyncSettings::finished(const SyncResult &r) {
    // Counted again even after a good sync: changes the server refused with a 412, or that were
    // made meanwhile, still wait.
    m_waiting = SyncEngine::WaitingChanges();
    m_progress.clear();
    // An empty message lets status fall back to the time of the last sync. The offline case is
    // told by how the error text begins, so that wording and this test must change together.
    if (r.ok)
        m_message.clear();
    else if (r.error.startsWith(QLatin1String("Offline")))
        m_message = QStringLiteral("Offline — ") + changesText(m_waiting);
    else
        m_message = r.error;
    // What was only pushed or deleted there leaves the to-dos here as they were, so the board need
    // not reload.
    if (r.pulled || r.deletedHere || r.conflicts)
        todosChanged();
    emit statusChanged();
    if (m_again)
        m_soon.start(kChangeDelayMs);
}

void SyncSettings::todosChanged() {
    // The call is given as text, so renaming the board's method means changing this string as
    // well.
    shell::Body::InvokeOnBoard(QStringLiteral("BoardMain"), "Reload()");
}

void SyncSettings::ExportTo(const QUrl &file) {
    QString error;
    const todo::TodoList todos = todo::TodoData::LoadAll();
    // toLocalFile is empty for a URL that is not a local file.
    if (IcsFile::ExportToFile(todos, file.toLocalFile(), &error))
        setMessage(QStringLiteral("Exported %1 to-dos").arg(todos.size()));
    else
        setMessage(QStringLiteral("Not exported: ") + error);
}

void SyncSettings::ImportFrom(const QUrl &file, bool events) {
    todo::TodoList list = todo::TodoData::LoadAll();
    const IcsFile::ImportResult r = IcsFile::ImportFile(list, file.toLocalFile(), events);
    // An error is shown alone when nothing was taken in. If it comes along with three added
    // to-dos, the counts are shown instead and the board reloads.
    if (!r.error.isEmpty() && r.added + r.updated == 0)
        return setMessage(QStringLiteral("Not imported: ") + r.error);
    setMessage(QStringLiteral("Imported: %1 new, %2 updated, %3 already here")
                   .arg(r.added)
                   .arg(r.updated)
                   .arg(r.skipped));
    if (r.added || r.updated)
        todosChanged();
}

QString SyncSettings::holidayUrl() const {
    return stored(HolidayFeed::kUrl);
}

int SyncSettings::holidaySource() const {
    return int(todo::Holiday::source);
}

void SyncSettings::SetHolidayUrl(const QString &url) {
    if (!prefs() || url.trimmed() == holidayUrl())
        return;
    prefs()->setString(HolidayFeed::kUrl, url.trimmed());
    emit holidaysChanged();
    // Clearing the address just stores it; there is nothing to fetch then.
    if (!url.trimmed().isEmpty())
        refreshHolidays(true);
}

void SyncSettings::SetHolidaySource(int source) {
    if (!HolidayFeed::SetSource(source))
        return;
    emit holidaysChanged();
    shell::Body::InvokeOnBoard(QStringLiteral("BoardMain"), "Restart()");
}

void SyncSettings::RefreshHolidays() {
    refreshHolidays(true);
}

// A failure is reported either way, a success just when the user asked for the refresh. Without a
// feed address nothing happens.
void SyncSettings::refreshHolidays(bool force) {
    auto *p = platform::Platform::instance();
    if (!p || holidayUrl().isEmpty())
        return;
    HolidayFeed::Refresh(p->http(), force, [this, force](const QString &why) {
        if (!why.isEmpty())
            setMessage(QStringLiteral("Holidays not updated: ") + why);
        else if (force)
            setMessage(QStringLiteral("Holidays updated"));
        shell::Body::InvokeOnBoard(QStringLiteral("BoardMain"), "Restart()");
    });
}

} // namespace davsync
