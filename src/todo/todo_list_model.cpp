/*
 * Keeps the to-dos in memory and, apart from them, a list of ids that views show as rows. SetTodos
 * loads the to-dos and empties the rows; List then fills them by filter, search word and sort
 * order. Rows hold ids alone, so data looks a to-do up through Find, whose index of positions is
 * dropped when the methods here add, remove or move a to-do and is rebuilt at the next lookup.
 * DayCounts and RepeatDaysWithin read the to-dos themselves, not the listing, and the latter keeps
 * its results per month between calls.
 */
#include "todo/todo_list_model.h"

#include <algorithm>

#include <QElapsedTimer>

#include "todo/repeat_rule.h"

namespace todo {

TodoListModel::TodoListModel(QObject *parent) : QAbstractListModel(parent) {}

void TodoListModel::SetTodos(TodoList list) {
    beginResetModel();
    m_todos = std::move(list);
    m_listed.clear();
    indexChanged();
    endResetModel();
    emit countChanged();
}

void TodoListModel::List(const IsContain &eq, const QString &word) {
    // These pointers into m_todos hold only while no to-do is added or removed, so eq must not do
    // either.
    std::vector<const TodoData *> kept;
    kept.reserve(m_todos.size());
    for (const TodoData &t : m_todos)
        if (eq(t) && (word.isEmpty() || t.Title().contains(word, Qt::CaseSensitive)))
            kept.push_back(&t);
    // The order holds positions in kept, not ids: with ids 7, 3, 9 kept and an order of 2, 0, 1,
    // the rows become 9, 7, 3.
    const std::vector<std::size_t> order = TodoData::SortOrder(kept);
    std::vector<int> listed;
    listed.reserve(kept.size());
    for (std::size_t i : order)
        listed.push_back(kept[i]->id);
    const bool countDiffers = listed.size() != m_listed.size();
    // A listing that comes out the same still tells the rows in view to show their to-do again
    // (a title, time or flag may have changed), without rows being made anew.
    if (listed == m_listed) {
        // An empty listing has no first or last index to report.
        if (!m_listed.empty())
            emit dataChanged(index(0), index(int(m_listed.size()) - 1));
        return;
    }
    beginResetModel();
    m_listed = std::move(listed);
    endResetModel();
    if (countDiffers)
        emit countChanged();
}

// The reference points into m_todos, so the caller must finish with it before to-dos are added or
// removed again.
TodoData &TodoListModel::AddFirst(int id, bool isMemo) {
    TodoData &added = m_todos.emplace_back(id);
    // Set before the row is announced, because a view may ask for its data as soon as the
    // insertion ends.
    added.IsMemo = isMemo;
    indexChanged();
    beginInsertRows(QModelIndex(), 0, 0);
    m_listed.insert(m_listed.begin(), id);
    endInsertRows();
    emit countChanged();
    return added;
}

void TodoListModel::Forget(int id) {
    const int row = rowOf(id);
    // A to-do that the current filter leaves out has no row but is still in memory, so the two
    // places are searched separately.
    if (row >= 0) {
        beginRemoveRows(QModelIndex(), row, row);
        m_listed.erase(m_listed.begin() + row);
        endRemoveRows();
        emit countChanged();
    }
    auto it = std::find_if(m_todos.begin(), m_todos.end(), [id](const TodoData &t) { return t.id == id; });
    if (it != m_todos.end()) {
        m_todos.erase(it);
        indexChanged();
    }
}

// The deletion comes first, so a refusal leaves the rows as they were.
bool TodoListModel::Remove(int id) {
    if (!TodoData::DeleteDataById(m_todos, id))
        return false;
    indexChanged();
    const int row = rowOf(id);
    if (row >= 0) {
        beginRemoveRows(QModelIndex(), row, row);
        m_listed.erase(m_listed.begin() + row);
        endRemoveRows();
        emit countChanged();
    }
    return true;
}

// The rotation moves the last to-do to position and shifts those after it by one: A C D B with
// position 1 becomes A B C D. A position at or past the end leaves it last. The rows are not
// touched here.
std::optional<int> TodoListModel::Restore(const TodoData::Snapshot &snapshot, std::size_t position) {
    const auto back = TodoData::Restore(snapshot, m_todos);
    if (!back)
        return std::nullopt;
    // Restore appended it: back to where it stood among the to-dos in memory.
    if (position < m_todos.size() - 1)
        std::rotate(m_todos.begin() + std::ptrdiff_t(position), m_todos.end() - 1, m_todos.end());
    indexChanged();
    return back->id;
}

void TodoListModel::Replace(const TodoData &t) {
    // The id and position stay the same, so the index remains valid. The row is repainted but not
    // filtered or sorted again.
    if (TodoData *held = Find(t.id)) {
        *held = t;
        Changed(t.id);
    }
}

std::size_t TodoListModel::PositionOf(int id) const {
    auto it = std::find_if(m_todos.begin(), m_todos.end(), [id](const TodoData &t) { return t.id == id; });
    return std::size_t(it - m_todos.begin());
}

void TodoListModel::Changed(int id) {
    const int row = rowOf(id);
    if (row >= 0)
        emit dataChanged(index(row), index(row));
}

TodoData *TodoListModel::Find(int id) {
    if (id <= 0)
        return nullptr;
    // Rebuilding only on demand lets several changes in a row cost one pass over the to-dos.
    if (!m_indexValid) {
        m_index.clear();
        m_index.reserve(qsizetype(m_todos.size()));
        for (std::size_t i = 0; i < m_todos.size(); ++i)
            m_index.insert(m_todos[i].id, qsizetype(i));
        m_indexValid = true;
    }
    const auto it = m_index.constFind(id);
    return it == m_index.constEnd() ? nullptr : &m_todos[std::size_t(it.value())];
}

int TodoListModel::idAt(int row) const {
    // 0 can stand for no to-do because Find rejects ids below 1.
    return row >= 0 && row < count() ? m_listed[std::size_t(row)] : 0;
}

int TodoListModel::rowOf(int id) const {
    const auto it = std::find(m_listed.begin(), m_listed.end(), id);
    return it == m_listed.end() ? -1 : int(it - m_listed.begin());
}

QList<int> TodoListModel::DayCounts(const QDate &month) const {
    QList<int> numbers(month.daysInMonth(), 0);
    const int year = month.year(), mon = month.month();
    for (const TodoData &t : m_todos) {
        if (t.IsMemo || t.IsDone)
            continue;
        const QDate d = t.TodoTime().date();
        if (d.year() == year && d.month() == mon)
            ++numbers[d.day() - 1];
    }
    return numbers;
}

QList<bool> TodoListModel::RepeatDays(const QDate &month) const {
    QList<bool> marks;
    // With a negative budget the work never stops early, so the returned flag needs no check.
    RepeatDaysWithin(month, -1, marks);
    return marks;
}

bool TodoListModel::RepeatDaysWithin(const QDate &month, qint64 budgetUs, QList<bool> &marks) const {
    const QDate first(month.year(), month.month(), 1);
    const QDate last = first.addDays(first.daysInMonth() - 1);
    // One bit per day of the month: 30 days give bits 0 to 29. The first branch avoids a shift by
    // the full width of the type.
    const quint32 full = first.daysInMonth() >= 32 ? ~0u : (1u << first.daysInMonth()) - 1;
    // Months are numbered in one run across years: May 2024 gives 2024 * 12 + 4 = 24292.
    const int key = first.year() * 12 + first.month() - 1;
    auto found = m_repeatMonths.find(key);
    if (found == m_repeatMonths.end()) {
        // The month looked at longest ago makes room.
        if (m_repeatMonths.size() >= kRepeatMonths) {
            // Keys leave in the order they were inserted; a month found again keeps its place in
            // that order.
            m_repeatMonths.remove(m_repeatOrder.front());
            m_repeatOrder.erase(m_repeatOrder.begin());
        }
        found = m_repeatMonths.insert(key, {});
        m_repeatOrder.push_back(key);
    }
    std::vector<RepeatEntry> &entries = found.value();
    // Entries match to-dos by position. New ones start with known false and are worked out; after
    // a removal or move the id comparison catches those that shifted.
    entries.resize(m_todos.size());
    QElapsedTimer clock;
    clock.start();
    bool overBudget = false, complete = true;
    // Each to-do's entry is checked against what it now holds (a change anywhere, by any path,
    // shows there); only an entry that differs is worked out again, and only while the month
    // still has an unmarked day. Past the budget (checked after each worked out, so at least one
    // is, and repeated calls finish) the rest waits for the next call.
    quint32 all = 0; // bit d - 1: day d
    for (std::size_t i = 0; i < m_todos.size() && all != full; ++i) {
        const TodoData &t = m_todos[i];
        RepeatEntry &e = entries[i];
        const bool counts = !t.IsMemo && !t.IsDone && t.IsRepeating();
        // Due and start stay 0 for a to-do that does not count, so a new time on a memo or done
        // to-do does not make its entry differ.
        const qint64 due = counts ? t.TodoTime().date().toJulianDay() : 0;
        const qint64 start = counts ? t.repeat_start.date().toJulianDay() * 86'400'000 +
                                          t.repeat_start.time().msecsSinceStartOfDay()
                                    : 0;
        if (!e.known || e.id != t.id || e.counts != counts || e.due != due || e.start != start ||
            e.rule != t.repeat_rule) {
            // The stale entry is left as it is, so the next call finds the difference again and
            // resumes here, passing quickly over those already worked out.
            if (overBudget) {
                complete = false;
                break;
            }
            e = RepeatEntry{t.id, counts, due, start, t.repeat_rule, true, 0};
            // A due day after the month's end leaves no later occurrence inside it, so days stays
            // 0.
            if (counts && QDate::fromJulianDay(due) <= last) {
                // Occurrences after the one due: the series moves on only as it is ticked.
                e.days = RepeatRule::MonthDays(t.repeat_rule, t.repeat_start, first);
                // Clears the due day and those before it: due on the 10th, the shift by 10 drops
                // bits 0 to 9 and keeps day 11 onward. Day 31 is handled apart because nothing
                // follows it. A due day before this month clears nothing.
                if (const QDate d = QDate::fromJulianDay(due); d >= first)
                    e.days &= d.day() >= 31 ? 0u : ~0u << d.day();
                overBudget = budgetUs >= 0 && clock.nsecsElapsed() >= budgetUs * 1000;
            }
        }
        all |= e.days;
    }
    marks = QList<bool>(first.daysInMonth(), false);
    for (int d = 0; d < marks.size(); ++d)
        marks[d] = (all >> d) & 1u;
    // A month with each day marked is a whole answer even if later to-dos were not looked at,
    // since they could add nothing.
    return complete || all == full;
}

int TodoListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant TodoListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const int id = m_listed[std::size_t(index.row())];
    // Answered from the listing alone, so it works even when the to-do has already left memory.
    if (role == TodoIdRole)
        return id;
    // The cast is needed because Find may rebuild the index, though the to-dos themselves do not
    // change.
    const TodoData *t = const_cast<TodoListModel *>(this)->Find(id);
    if (!t)
        return {};
    switch (role) {
    case TitleRole:
    case Qt::DisplayRole:
        return t->Title();
    case IsMemoRole:
        return t->IsMemo;
    case IsNotifyRole:
        return t->IsNotify;
    case TodoTimeRole:
        return t->TodoTime();
    case IsDoneRole:
        return t->IsDone;
    case IsRepeatingRole:
        return t->IsRepeating();
    default:
        return {};
    }
}

QHash<int, QByteArray> TodoListModel::roleNames() const {
    return {{TodoIdRole, "todoId"},          {TitleRole, "title"},       {IsMemoRole, "isMemo"},
            {IsNotifyRole, "isNotify"},      {TodoTimeRole, "todoTime"}, {IsDoneRole, "isDone"},
            {IsRepeatingRole, "isRepeating"}};
}

} // namespace todo
