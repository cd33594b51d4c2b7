#include "todo/todo_data.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <numeric>

#include <QUrl>

#include "platform/platform.h"
#include "todo/date_time_reader.h"
#include "todo/date_time_text.h"
#include "todo/repeat_rule.h"
#include "toolkit/wall_clock.h"
#include "todo/todo_notes.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace todo {
namespace {

platform::PreferenceStore *store() {
    auto *p = platform::Platform::instance();
    return p ? &p->prefs() : nullptr;
}

QString load(const QString &key) {
    auto *s = store();
    return s ? s->getString(key) : QString();
}

bool save(const QString &key, const QString &value) {
    if (auto *s = store()) {
        const bool ok = s->setString(key, value);
        if (ok && TodoData::OnStored)
            TodoData::OnStored();
        return ok;
    }
    Log::error(QStringLiteral("No preference store: %1 is not saved").arg(key));
    return false;
}

// Several keys of one change, committed together or not at all.
bool commit(const platform::PreferenceStore::Batch &batch) {
    if (auto *s = store()) {
        const bool ok = s->commit(batch);
        if (ok && TodoData::OnStored)
            TodoData::OnStored();
        return ok;
    }
    Log::error(QStringLiteral("No preference store: the change is not saved"));
    return false;
}

// A stored date-time that did not read (the to-do keeps the minimum value), with its text.
void warnNotADateTime(TodoData::DataKeys field, int id) {
    const QString key = TodoData::_get_data_key(field, id);
    Log::warning(QStringLiteral("%1 holds \"%2\", which is not a date-time of the form yyyy-MM-dd HH:mm:ss; "
                                "it is read as the minimum date-time")
                     .arg(key, load(key)));
}

using Keys = TodoData::DataKeys;

// Milliseconds since the start of the Julian day count, of dt's local wall-clock date and time.
qint64 wallClockMSecs(const QDateTime &dt) {
    const QDateTime local = dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime();
    return local.date().toJulianDay() * 86'400'000 + local.time().msecsSinceStartOfDay();
}

} // namespace

TodoData::TodoData(int id_)
    : id(id_), create_time(DateTimeText::MinValue()), modified_time(create_time),
      notification_time(create_time), todo_time(create_time), lookup_time(create_time),
      done_time(create_time), repeat_start(create_time) {}

QString TodoData::_get_data_key(DataKeys key, int id) {
    const QString n = QString::number(id);
    switch (key) {
    case Keys::Title:
        return QStringLiteral("Todo_Title_id") + n;
    case Keys::CreateTime:
        return QStringLiteral("Todo_CreateTime_id") + n;
    case Keys::ModifiedTime:
        return QStringLiteral("Todo_ModifiedTime_id") + n;
    case Keys::NotificationTime:
        return QStringLiteral("Todo_NotificationTime_id") + n;
    case Keys::TodoTime:
        return QStringLiteral("Todo_TodoTime_id") + n;
    case Keys::LookupTime:
        return QStringLiteral("Todo_LookupTime_id") + n;
    case Keys::MaxId:
        return QStringLiteral("Todo_MaxId");
    case Keys::IsNotify:
        return QStringLiteral("Todo_IsNotify") + n;
    case Keys::IsMemo:
        return QStringLiteral("Todo_IsMemo") + n;
    case Keys::Done:
        return QStringLiteral("Todo_Done_id") + n;
    case Keys::DoneTime:
        return QStringLiteral("Todo_DoneTime_id") + n;
    case Keys::Repeat:
        return QStringLiteral("Todo_Repeat_id") + n;
    case Keys::RepeatStart:
        return QStringLiteral("Todo_RepeatStart_id") + n;
    case Keys::RemindOffset:
        return QStringLiteral("Todo_RemindOffset_id") + n;
    }
    return QString();
}

const std::vector<TodoData::DataKeys> &TodoData::IdKeys() {
    static const std::vector<DataKeys> keys{Keys::TodoTime, Keys::CreateTime,  Keys::ModifiedTime,
                                            Keys::Title,    Keys::LookupTime,  Keys::IsNotify,
                                            Keys::IsMemo,   Keys::Done,        Keys::DoneTime,
                                            Keys::Repeat,   Keys::RepeatStart, Keys::RemindOffset};
    return keys;
}

QStringList TodoData::IdKeyPrefixes() {
    QStringList prefixes;
    for (DataKeys key : IdKeys())
        prefixes << _get_data_key(key, 1).chopped(1);
    prefixes << _get_data_key(Keys::NotificationTime, 1).chopped(1); // written by no one, read by none
    return prefixes;
}

namespace {

// Each offset other than AtTime with its stored text.
struct RemindOffsetName {
    TodoData::RemindOffset offset;
    QStringView text;
};
constexpr RemindOffsetName kRemindOffsetNames[] = {
    {TodoData::RemindOffset::Minutes5, u"5"},
    {TodoData::RemindOffset::Minutes15, u"15"},
    {TodoData::RemindOffset::Minutes30, u"30"},
    {TodoData::RemindOffset::Minutes60, u"60"},
    {TodoData::RemindOffset::DayBefore1800, u"day-before-18:00"},
};

} // namespace

QString TodoData::RemindOffsetText(RemindOffset offset) {
    for (const RemindOffsetName &n : kRemindOffsetNames)
        if (n.offset == offset)
            return n.text.toString();
    return QString::number(int(offset));
}

TodoData::RemindOffset TodoData::ParseRemindOffset(QStringView text) {
    for (const RemindOffsetName &n : kRemindOffsetNames)
        if (text == n.text)
            return n.offset;
    return RemindOffset::AtTime;
}

QDateTime TodoData::RemindTime(const QDateTime &due, RemindOffset offset) {
    if (offset == RemindOffset::DayBefore1800)
        return QDateTime(due.date().addDays(-1), QTime(18, 0));
    return due.addSecs(-60 * qint64(int(offset)));
}

QString TodoData::BoolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool TodoData::ParseBool(QStringView text) {
    return text.size() == 4 && text[0] == u'T' && text[1] == u'r' && text[2] == u'u' && text[3] == u'e';
}

QString TodoData::EscapeURL(const QString &text) {
    QByteArray bytes = QUrl::toPercentEncoding(text, QByteArray(" "));
    bytes.replace(' ', '+');
    return QString::fromLatin1(bytes);
}

int TodoData::MaxId() {
    const QString key = _get_data_key(Keys::MaxId, 0);
    const QString text = load(key);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0) {
        Log::warning(QStringLiteral("%1 holds \"%2\", which is not an id; it is read as 0").arg(key, text));
        return 0;
    }
    return value;
}

namespace {

// The fields LoadAll reads, by their key texts (each followed by the id).
enum Field {
    CreateField,
    TodoTimeField,
    LookupField,
    TitleField,
    NotifyField,
    MemoField,
    DoneField,
    DoneTimeField,
    RepeatField,
    RepeatStartField,
    RemindField,
    FieldCount
};

// The key texts of the fields LoadAll reads, as the store holds them (UTF-16), each followed by
// the id; _get_data_key gives the same texts.
struct KeyText {
    const char16_t *text;
    qsizetype size;
};
constexpr qsizetype length(const char16_t *text) {
    qsizetype n = 0;
    while (text[n])
        ++n;
    return n;
}
constexpr KeyText keyText(const char16_t *text) {
    return {text, length(text)};
}
constexpr KeyText kKeyTexts[FieldCount] = {
    keyText(u"Todo_CreateTime_id"),  keyText(u"Todo_TodoTime_id"),     keyText(u"Todo_LookupTime_id"),
    keyText(u"Todo_Title_id"),       keyText(u"Todo_IsNotify"),        keyText(u"Todo_IsMemo"),
    keyText(u"Todo_Done_id"),        keyText(u"Todo_DoneTime_id"),     keyText(u"Todo_Repeat_id"),
    keyText(u"Todo_RepeatStart_id"), keyText(u"Todo_RemindOffset_id"),
};

// The id of a key of a field LoadAll reads, with that field; 0 for any other key. An id is the
// decimal form the store writes (no sign, no leading zero). Told apart by a character or two, then
// checked whole: this runs once for every key in the store.
qint64 idOf(QStringView key, int &field) {
    const qsizetype n = key.size();
    if (n < 12)
        return 0;
    const char16_t *k = key.utf16();
    if (k[0] != u'T' || k[1] != u'o' || k[2] != u'd' || k[3] != u'o' || k[4] != u'_')
        return 0;
    int f = 0;
    switch (k[5]) {
    case u'C':
        f = CreateField;
        break;
    case u'T':
        f = k[6] == u'o' ? TodoTimeField : TitleField;
        break;
    case u'L':
        f = LookupField;
        break;
    case u'I':
        f = k[7] == u'N' ? NotifyField : MemoField;
        break;
    case u'D': // Todo_Done_id, Todo_DoneTime_id
        f = k[9] == u'T' ? DoneTimeField : DoneField;
        break;
    case u'R': // Todo_Repeat_id, Todo_RepeatStart_id, Todo_RemindOffset_id
        f = k[8] == u'i' ? RemindField : (k[11] == u'S' ? RepeatStartField : RepeatField);
        break;
    default:
        return 0;
    }
    const KeyText &t = kKeyTexts[f];
    const qsizetype digits = n - t.size;
    if (digits <= 0 || digits > 10 || std::memcmp(k + 6, t.text + 6, std::size_t(t.size - 6) * 2) != 0)
        return 0;
    const char16_t *d = k + t.size;
    if (d[0] == u'0')
        return 0;
    qint64 id = 0;
    for (qsizetype i = 0; i < digits; ++i) {
        const unsigned c = unsigned(d[i]) - u'0';
        if (c > 9)
            return 0;
        id = id * 10 + c;
    }
    field = f;
    return id;
}

// What LoadAll notes per to-do while it reads the keys: which fields hold a text (an empty one
// reads as absent), and which of the date-times did not read.
constexpr quint32 holds(int field) {
    return 1u << field;
}
constexpr quint32 unreadable(int field) {
    return 1u << (16 + field);
}
static_assert(FieldCount <= 16);

// The date-time fields, each with its place among them.
constexpr std::array<int, 4> kDateTimeFields = {TodoTimeField, LookupField, DoneTimeField, RepeatStartField};
constexpr std::size_t dateTimeSlot(int field) {
    return field == TodoTimeField ? 0 : field == LookupField ? 1 : field == DoneTimeField ? 2 : 3;
}

QDateTime &dateTimeField(TodoData &t, int field) {
    switch (field) {
    case TodoTimeField:
        return t.todo_time;
    case LookupField:
        return t.lookup_time;
    case DoneTimeField:
        return t.done_time;
    default:
        return t.repeat_start;
    }
}

constexpr bool isDateTimeField(int field) {
    return field == TodoTimeField || field == LookupField || field == DoneTimeField ||
           field == RepeatStartField;
}

// A date-time's text into its to-do; one that does not read is marked for finish().
void readDateTime(DateTimeReader &reader, TodoData &t, quint32 &marks, int field, QStringView text) {
    if (std::optional<QDateTime> dt = reader.Parse(text))
        dateTimeField(t, field) = *std::move(dt);
    else
        marks |= unreadable(field);
}

// The text of any other field into its to-do.
void readText(TodoData &t, int field, QStringView text) {
    switch (field) {
    case TitleField:
        t._title = text.toString();
        break;
    case NotifyField:
        t.IsNotify = TodoData::ParseBool(text);
        break;
    case MemoField:
        t.IsMemo = TodoData::ParseBool(text);
        break;
    case DoneField:
        t.IsDone = TodoData::ParseBool(text);
        break;
    case RepeatField:
        t.repeat_rule = text.toString();
        break;
    case RemindField:
        t.remind_offset = TodoData::ParseRemindOffset(text);
        break;
    default:
        break;
    }
}

// What a to-do's fields say together, once all its keys are read; and what did not read,
// reported.
void finish(TodoData &t, quint32 marks) {
    if (marks & unreadable(TodoTimeField))
        warnNotADateTime(Keys::TodoTime, t.id);
    if (marks & unreadable(LookupField))
        warnNotADateTime(Keys::LookupTime, t.id);
    if (marks & unreadable(DoneTimeField))
        warnNotADateTime(Keys::DoneTime, t.id);
    if (marks & holds(RepeatField)) {
        if (RepeatRule::IsValid(t.repeat_rule)) {
            // Without a stored first occurrence the series starts at the to-do time.
            if (!(marks & holds(RepeatStartField)))
                t.repeat_start = t.todo_time;
            else if (marks & unreadable(RepeatStartField))
                warnNotADateTime(Keys::RepeatStart, t.id);
            return;
        }
        Log::warning(QStringLiteral("%1 holds \"%2\", which is not a repeat rule; the to-do is "
                                    "listed as not repeating and the text is kept")
                         .arg(TodoData::_get_data_key(Keys::Repeat, t.id), t.repeat_rule));
        t.repeat_rule.clear();
    }
    if (marks & holds(RepeatStartField))
        t.repeat_start = DateTimeText::MinValue(); // not repeating
}

} // namespace

namespace {

// What PreloadAll read, and from which state of which store.
struct Preloaded {
    const platform::PreferenceStore *store = nullptr;
    quint64 version = 0;
    TodoList list;
};
Preloaded &preloaded() {
    static Preloaded p;
    return p;
}

} // namespace

void TodoData::PreloadAll() {
    const platform::PreferenceStore *s = store();
    if (!s)
        return;
    TodoList list = LoadAll(); // reads the store's keys left for later first, if any
    preloaded() = {s, s->version(), std::move(list)};
}

TodoList TodoData::LoadAll() {
    if (Preloaded &p = preloaded(); p.store) {
        const platform::PreferenceStore *s = store();
        const bool current = s == p.store && s->version() == p.version;
        TodoList list = std::move(p.list);
        p = {};
        if (current)
            return list;
    }
    TodoList list;
    const int max = MaxId();
    auto *s = store();
    if (max <= 0 || !s)
        return list;
    // One pass over the store, with no look-up per key: each key's text goes straight into its
    // to-do, found by id through a table indexed by id while the ids are dense (the table is then
    // no larger than the store), else through a hash; nothing is sized by the stored maximum alone.
    // The date-times, the dear part, are read only for to-dos: those met before their to-do's
    // creation key wait for it. The texts are read in place (the store does not change meanwhile).
    const bool dense = qint64(max) <= 2 * qint64(s->count()) + 64;
    std::vector<qint32> where(dense ? std::size_t(max) + 1 : 0, -1);
    QHash<int, qint32> whereSparse;
    std::vector<quint32> marks; // per entry of list
    // A stored to-do has six or seven keys: room for that many without growing on the way.
    const std::size_t room = std::size_t(s->count()) / 6 + 16;
    list.reserve(room);
    marks.reserve(room);
    // Per entry of list, the texts of its date-times met before its creation key.
    std::vector<std::array<QStringView, kDateTimeFields.size()>> early;
    early.reserve(room);
    DateTimeReader reader;
    s->forEach([&](QStringView key, QStringView value) {
        int f = 0;
        const qint64 id = idOf(key, f);
        if (id < 1 || id > max)
            return;
        qint32 *at = nullptr;
        if (dense) {
            at = &where[std::size_t(id)];
        } else {
            auto it = whereSparse.find(int(id));
            if (it == whereSparse.end())
                it = whereSparse.insert(int(id), -1);
            at = &it.value();
        }
        if (*at < 0) {
            *at = qint32(list.size());
            list.emplace_back(int(id));
            marks.push_back(0);
            early.emplace_back();
        }
        if (value.isEmpty())
            return;
        const std::size_t i = std::size_t(*at);
        TodoData &t = list[i];
        const bool created = (marks[i] & holds(CreateField)) != 0;
        marks[i] |= holds(f);
        if (f == CreateField) {
            if (!created)
                for (std::size_t d = 0; d < kDateTimeFields.size(); ++d)
                    if (!early[i][d].isEmpty())
                        readDateTime(reader, t, marks[i], kDateTimeFields[d], early[i][d]);
        } else if (isDateTimeField(f)) {
            if (created)
                readDateTime(reader, t, marks[i], f, value);
            else
                early[i][dateTimeSlot(f)] = value;
        } else {
            readText(t, f, value);
        }
    });
    // Ascending ids; an id without a creation text is not a to-do (deleted or never created). The
    // store's order is mostly that of creation, so the list is usually in id order already.
    const auto isToDo = [&](std::size_t i) { return (marks[i] & holds(CreateField)) != 0; };
    bool ascending = true, allToDos = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ascending = ascending && (i == 0 || list[i - 1].id < list[i].id);
        allToDos = allToDos && isToDo(i);
    }
    if (!ascending) {
        std::vector<qint32> order;
        order.reserve(list.size());
        if (dense) {
            for (const qint32 i : where)
                if (i >= 0 && isToDo(std::size_t(i)))
                    order.push_back(i);
        } else {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (isToDo(i))
                    order.push_back(qint32(i));
            std::sort(order.begin(), order.end(),
                      [&](qint32 a, qint32 b) { return list[std::size_t(a)].id < list[std::size_t(b)].id; });
        }
        TodoList sorted;
        sorted.reserve(order.size());
        std::vector<quint32> sortedMarks;
        sortedMarks.reserve(order.size());
        for (const qint32 i : order) {
            sorted.push_back(std::move(list[std::size_t(i)]));
            sortedMarks.push_back(marks[std::size_t(i)]);
        }
        list = std::move(sorted);
        marks = std::move(sortedMarks);
    } else if (!allToDos) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!isToDo(i))
                continue;
            if (kept != i) {
                list[kept] = std::move(list[i]);
                marks[kept] = marks[i];
            }
            ++kept;
        }
        list.erase(list.begin() + std::ptrdiff_t(kept), list.end());
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        finish(list[i], marks[i]);
    // Room left by many keys that are not to-dos' is given back.
    if (list.capacity() > 2 * list.size() + 64)
        list.shrink_to_fit();
    return list;
}

int TodoData::NewId(const TodoList &list) {
    const int m = MaxId();
    // The ids in use, ascending; the lowest free number is found by walking them, so nothing is
    // sized by the stored maximum.
    std::vector<int> used;
    used.reserve(list.size());
    for (const TodoData &t : list)
        if (t.id >= 1 && t.id <= m)
            used.push_back(t.id);
    std::sort(used.begin(), used.end());
    // A free number must also be free in the store: the list should mirror it, but an id whose
    // to-do is still stored is never handed out again.
    auto stored = [](int i) { return !load(_get_data_key(Keys::CreateTime, i)).isEmpty(); };
    auto next = used.cbegin();
    int i = 1;
    for (; i <= m; ++i) {
        while (next != used.cend() && *next < i)
            ++next;
        if ((next == used.cend() || *next != i) && !stored(i))
            return i;
    }
    while (i < std::numeric_limits<int>::max() && stored(i))
        ++i;
    return i;
}

std::vector<std::size_t> TodoData::SortOrder(const std::vector<const TodoData *> &list) {
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    if (list.empty())
        return order;
    const bool memo = list.front()->IsMemo;
    // Local wall-clock date and time, to the millisecond, taken once per entry: working out a
    // local date-time's instant asks the time-zone data, which is costly on every comparison.
    std::vector<qint64> keys(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        keys[i] = wallClockMSecs(memo ? list[i]->lookup_time : list[i]->todo_time);
    if (memo)
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
    else
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

void TodoData::SortByDate(TodoList &list) {
    if (list.empty())
        return;
    std::vector<const TodoData *> view;
    view.reserve(list.size());
    for (const TodoData &t : list)
        view.push_back(&t);
    const std::vector<std::size_t> order = SortOrder(view);
    TodoList sorted;
    sorted.reserve(list.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
}

bool TodoData::DeleteDataById(TodoList &todolist, int id) {
    auto it = std::find_if(todolist.begin(), todolist.end(), [id](const TodoData &t) { return t.id == id; });
    if (it == todolist.end())
        return false;
    // The keys and the new maximum go in one commit: a crash leaves the to-do whole or gone.
    platform::PreferenceStore::Batch batch;
    for (Keys key : IdKeys())
        batch.remove(_get_data_key(key, id));
    if (id > 0 && id == MaxId()) {
        int highest = 0;
        for (const TodoData &t : todolist)
            if (t.id != id)
                highest = std::max(highest, t.id);
        batch.set(_get_data_key(Keys::MaxId, 0), QString::number(highest));
    }
    if (OnDelete)
        OnDelete(id, batch);
    if (!commit(batch))
        return false; // still stored, so it stays listed
    todolist.erase(it);
    return true;
}

void TodoData::LogAll(const TodoList &todos) {
    QString text = QStringLiteral("id   title   IsMemo\n");
    for (const TodoData &t : todos)
        text += QString::number(t.id) + QStringLiteral("   ") + t._title + QStringLiteral("  ") +
                BoolText(t.IsMemo) + QLatin1Char('\n');
    Log::info(text);
}

// Each update is one commit of its keys, in the order given; memory takes the new value only
// once the commit is in, so what is shown is what a restart loads.
bool TodoData::UpdateTitle(const QString &new_title) {
    const QDateTime now = toolkit::WallClock::now();
    platform::PreferenceStore::Batch batch;
    batch.set(_get_data_key(Keys::Title, id), new_title)
        .set(_get_data_key(Keys::ModifiedTime, id), DateTimeText::Format(now))
        .set(_get_data_key(Keys::LookupTime, id), DateTimeText::Format(now));
    if (!commit(batch))
        return false;
    _title = new_title;
    lookup_time = now;
    return true;
}

bool TodoData::UpdateTodoTime(const QDateTime &Dt) {
    const QDateTime now = toolkit::WallClock::now();
    platform::PreferenceStore::Batch batch;
    batch.set(_get_data_key(Keys::TodoTime, id), DateTimeText::Format(Dt))
        .set(_get_data_key(Keys::ModifiedTime, id), DateTimeText::Format(now))
        .set(_get_data_key(Keys::LookupTime, id), DateTimeText::Format(now));
    if (!commit(batch))
        return false;
    todo_time = Dt;
    lookup_time = now;
    return true;
}

bool TodoData::UpdateCreate() {
    const QDateTime now = toolkit::WallClock::now();
    platform::PreferenceStore::Batch batch;
    batch.set(_get_data_key(Keys::CreateTime, id), DateTimeText::Format(now))
        .set(_get_data_key(Keys::IsMemo, id), BoolText(IsMemo));
    if (MaxId() < id)
        batch.set(_get_data_key(Keys::MaxId, id), QString::number(id));
    batch.set(_get_data_key(Keys::LookupTime, id), DateTimeText::Format(now));
    if (!commit(batch))
        return false;
    lookup_time = now;
    return true;
}

bool TodoData::UpdateLookupTime() {
    return UpdateLookupTime(toolkit::WallClock::now());
}

bool TodoData::UpdateLookupTime(const QDateTime &dt) {
    if (!save(_get_data_key(Keys::LookupTime, id), DateTimeText::Format(dt)))
        return false;
    lookup_time = dt;
    return true;
}

bool TodoData::UpdateIsNotify(bool _IsNotify) {
    if (_IsNotify) {
        if (todo_time < toolkit::WallClock::now() || IsMemo)
            return false;
        if (!save(_get_data_key(Keys::IsNotify, id), BoolText(true)))
            return false;
        IsNotify = true;
        return true;
    }
    if (!IsNotify)
        return false;
    if (!save(_get_data_key(Keys::IsNotify, id), BoolText(false)))
        return false;
    IsNotify = false;
    return true;
}

bool TodoData::UpdateIsMemo(bool isMemo) {
    const QDateTime now = toolkit::WallClock::now();
    platform::PreferenceStore::Batch batch;
    batch.set(_get_data_key(Keys::IsMemo, id), BoolText(isMemo))
        .set(_get_data_key(Keys::ModifiedTime, id), DateTimeText::Format(now))
        .set(_get_data_key(Keys::LookupTime, id), DateTimeText::Format(now));
    if (!commit(batch))
        return false;
    IsMemo = isMemo;
    lookup_time = now;
    Log::info(QStringLiteral("Updateismemo") + BoolText(isMemo));
    return true;
}

bool TodoData::UpdateIsDone(bool done) {
    const QDateTime now = toolkit::WallClock::now();
    platform::PreferenceStore::Batch batch;
    if (done && IsRepeating()) {
        // A repeating to-do moves on to its next occurrence after the one due, or after now when
        // it was ticked late.
        if (auto next = RepeatRule::Next(repeat_rule, repeat_start, std::max(todo_time, now))) {
            batch.set(_get_data_key(Keys::TodoTime, id), DateTimeText::Format(*next))
                .set(_get_data_key(Keys::DoneTime, id), DateTimeText::Format(now))
                .set(_get_data_key(Keys::ModifiedTime, id), DateTimeText::Format(now))
                .set(_get_data_key(Keys::LookupTime, id), DateTimeText::Format(now));
            if (!commit(batch))
                return false;
            todo_time = *next;
            done_time = now;
            lookup_time = now;
            return true;
        }
    }
    if (done) {
        batch.set(_get_data_key(Keys::Done, id), BoolText(true))
            .set(_get_data_key(Keys::DoneTime, id), DateTimeText::Format(now));
    } else {
        batch.remove(_get_data_key(Keys::Done, id)).remove(_get_data_key(Keys::DoneTime, id));
    }
    if (!commit(batch))
        return false;
    IsDone = done;
    done_time = done ? now : DateTimeText::MinValue();
    return true;
}

bool TodoData::UpdateRepeat(const QString &rule, const QDateTime &start) {
    platform::PreferenceStore::Batch batch;
    if (rule.isEmpty()) {
        batch.remove(_get_data_key(Keys::Repeat, id)).remove(_get_data_key(Keys::RepeatStart, id));
    } else {
        if (!RepeatRule::IsValid(rule) || !start.isValid()) {
            Log::warning(QStringLiteral("\"%1\" is not a repeat rule; the repeat is not changed").arg(rule));
            return false;
        }
        batch.set(_get_data_key(Keys::Repeat, id), rule)
            .set(_get_data_key(Keys::RepeatStart, id), DateTimeText::Format(start));
    }
    if (!commit(batch))
        return false;
    repeat_rule = rule;
    repeat_start = rule.isEmpty() ? DateTimeText::MinValue() : start;
    return true;
}

bool TodoData::UpdateRemindOffset(RemindOffset offset) {
    if (!save(_get_data_key(Keys::RemindOffset, id), RemindOffsetText(offset)))
        return false;
    remind_offset = offset;
    return true;
}

TodoData::Snapshot TodoData::TakeSnapshot(int id) {
    Snapshot snap;
    snap.id = id;
    auto *s = store();
    for (Keys key : IdKeys()) {
        const QString k = _get_data_key(key, id);
        if (s && s->hasKey(k))
            snap.values.emplace_back(key, s->getString(k));
    }
    snap.maxId = load(_get_data_key(Keys::MaxId, 0));
    return snap;
}

std::optional<TodoData> TodoData::Restore(const Snapshot &snapshot, TodoList &list) {
    const bool taken =
        snapshot.id < 1 ||
        std::any_of(list.begin(), list.end(), [&](const TodoData &t) { return t.id == snapshot.id; }) ||
        !load(_get_data_key(Keys::CreateTime, snapshot.id)).isEmpty();
    const int id = taken ? NewId(list) : snapshot.id;
    platform::PreferenceStore::Batch batch;
    bool created = false;
    for (const auto &[key, value] : snapshot.values) {
        batch.set(_get_data_key(key, id), value);
        created = created || key == Keys::CreateTime;
    }
    // LoadAll lists only ids with a creation time.
    if (!created)
        batch.set(_get_data_key(Keys::CreateTime, id), DateTimeText::Format(toolkit::WallClock::now()));
    if (MaxId() < id)
        batch.set(_get_data_key(Keys::MaxId, 0), QString::number(id));
    if (!commit(batch))
        return std::nullopt;
    auto back = Load(id);
    if (back)
        list.push_back(*back);
    return back;
}

std::optional<TodoData> TodoData::PutBack(const Snapshot &snapshot) {
    platform::PreferenceStore::Batch batch;
    for (Keys key : IdKeys()) {
        const auto it = std::find_if(snapshot.values.begin(), snapshot.values.end(),
                                     [key](const auto &kv) { return kv.first == key; });
        if (it == snapshot.values.end())
            batch.remove(_get_data_key(key, snapshot.id));
        else
            batch.set(_get_data_key(key, snapshot.id), it->second);
    }
    if (!commit(batch))
        return std::nullopt;
    return Load(snapshot.id);
}

std::optional<TodoData> TodoData::Load(int id) {
    const platform::PreferenceStore *s = store();
    if (!s || id < 1 || id > MaxId())
        return std::nullopt;
    const auto keyOf = [id](int field) {
        const KeyText &k = kKeyTexts[field];
        return QString::fromUtf16(k.text, k.size) + QString::number(id);
    };
    if (s->getString(keyOf(CreateField)).isEmpty())
        return std::nullopt;
    TodoData t(id);
    quint32 marks = holds(CreateField);
    DateTimeReader reader;
    for (int f = CreateField + 1; f < FieldCount; ++f) {
        const QString text = s->getString(keyOf(f));
        if (text.isEmpty())
            continue;
        marks |= holds(f);
        if (isDateTimeField(f))
            readDateTime(reader, t, marks, f, text);
        else
            readText(t, f, text);
    }
    finish(t, marks);
    return t;
}

void TodoData::OnBeforeSerialize() {
    todoTimeStr = DateTimeText::Format(todo_time);
    notificationTimeStr = DateTimeText::Format(notification_time);
    lookupTimeStr = DateTimeText::Format(lookup_time);
    todoText = EscapeURL(TodoNotes::GetTextFromId(id));
    titleStr = EscapeURL(_title);
}

void to_json(nlohmann::ordered_json &j, const TodoData &t) {
    j = nlohmann::ordered_json{
        {"id", t.id},
        {"todoTimeStr", t.todoTimeStr.toStdString()},
        {"lookupTimeStr", t.lookupTimeStr.toStdString()},
        {"notificationTimeStr", t.notificationTimeStr.toStdString()},
        {"todoText", t.todoText.toStdString()},
        {"titleStr", t.titleStr.toStdString()},
        {"IsNotify", t.IsNotify},
        {"IsMemo", t.IsMemo},
    };
}

namespace {

// A JSON number that is a whole number within the range of int; anything else (1e300, 2.5, a
// string) is refused with an exception the reader turns into a warning, instead of a conversion
// with undefined behaviour.
int wholeInt(const nlohmann::ordered_json &j, const char *name) {
    const auto it = j.find(name);
    if (it == j.end())
        return 0;
    constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Unsigned first: nlohmann counts an unsigned number as an integer too.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v <= std::uint64_t(hi))
            return int(v);
    } else if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v >= lo && v <= hi)
            return int(v);
    } else if (it->is_number_float()) {
        const double v = it->get<double>();
        if (v >= lo && v <= hi && v == double(std::int64_t(v)))
            return int(v);
    }
    throw nlohmann::ordered_json::out_of_range::create(
        406, std::string(name) + " is not a whole number within the range of int: " + it->dump(), &*it);
}

} // namespace

void from_json(const nlohmann::ordered_json &j, TodoData &t) {
    auto text = [&j](const char *name) { return QString::fromStdString(j.value(name, std::string())); };
    t.id = wholeInt(j, "id");
    t.todoTimeStr = text("todoTimeStr");
    t.lookupTimeStr = text("lookupTimeStr");
    t.notificationTimeStr = text("notificationTimeStr");
    t.todoText = text("todoText");
    t.titleStr = text("titleStr");
    t.IsNotify = j.value("IsNotify", false);
    t.IsMemo = j.value("IsMemo", false);
}

} // namespace todo
