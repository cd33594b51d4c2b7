#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractListModel>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include "todo/todo_data.h"

namespace todo {

// Every to-do and memo in memory, and the part of them the to-do board lists: those a filter
// accepts and whose title holds the search text, in TodoData::SortByDate order. A list view shows
// the listing and makes rows only for what is in view; a row finds its to-do by the id of its
// entry (role "todoId"). No Qt Quick: tested and benchmarked without a window.
class TodoListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role : int {
        TodoIdRole = Qt::UserRole + 1,
        TitleRole,
        IsMemoRole,
        IsNotifyRole,
        TodoTimeRole,
        IsDoneRole,
        IsRepeatingRole,
    };
    using IsContain = std::function<bool(const TodoData &)>;

    explicit TodoListModel(QObject *parent = nullptr);

    // Load order (ascending id), then new ones in order of creation.
    TodoList &todos() { return m_todos; }
    const TodoList &todos() const { return m_todos; }
    // Replaces every to-do; the listing is emptied until the next List.
    void SetTodos(TodoList list);

    // Lists the to-dos for which eq holds and whose title contains word (case-sensitive; "" keeps
    // all), sorted as TodoData::SortByDate sorts them.
    void List(const IsContain &eq, const QString &word);
    // A new to-do with this id (title "", minimum times) appended to the to-dos and listed first.
    TodoData &AddFirst(int id, bool isMemo);
    // Removes the to-do from memory and the listing without touching the store (a creation that
    // could not be stored).
    void Forget(int id);
    // TodoData::DeleteDataById on the to-dos, then the entry leaves the listing; false when the id
    // is unknown or the store refused.
    bool Remove(int id);

    // Undo of a delete: the to-do's keys written back (TodoData::Restore) and the to-do put back at
    // position among the to-dos in memory. Its id (a new one when the old was reused), nothing when
    // not stored. The caller lists again.
    std::optional<int> Restore(const TodoData::Snapshot &snapshot, std::size_t position);
    // The to-do with t's id takes t's fields (reloaded from the store).
    void Replace(const TodoData &t);
    // Where the to-do stands among the to-dos in memory (their count when it is not there).
    std::size_t PositionOf(int id) const;

    // Tells the row listing this id to show its to-do again.
    void Changed(int id);

    // The to-do with this id, or null.
    TodoData *Find(int id);
    int count() const { return int(m_listed.size()); }
    // The id listed at row, 0 outside the listing.
    Q_INVOKABLE int idAt(int row) const;
    // The row listing this id, -1 when it is not listed.
    Q_INVOKABLE int rowOf(int id) const;
    const std::vector<int> &listedIds() const { return m_listed; }

    // Element d - 1: the open to-dos that are not memos due on day d of month's month (a done
    // to-do is not counted).
    QList<int> DayCounts(const QDate &month) const;
    // Element d - 1: whether an open repeating to-do has a later occurrence on day d of month's
    // month (its own due day is in DayCounts).
    QList<bool> RepeatDays(const QDate &month) const;
    // RepeatDays within about budgetUs microseconds of work (no limit when negative): what a
    // frame can spend. The to-dos a month's marks were worked out from are kept (per to-do, for
    // the last kRepeatMonths months), so only a to-do that changed is worked out again; past the
    // budget the rest are left for the next call (at least one is worked out per call). marks:
    // the days known so far, a part of RepeatDays' answer; true when it is the whole answer.
    bool RepeatDaysWithin(const QDate &month, qint64 budgetUs, QList<bool> &marks) const;
    // The budget the calendar gives it per frame, microseconds: a frame stays within about 2 ms
    // of marks work (the last to-do worked out may run over).
    static constexpr qint64 kMarksSliceUs = 1500;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void indexChanged() { m_indexValid = false; }

    TodoList m_todos;
    std::vector<int> m_listed;     // ids, top to bottom
    QHash<int, qsizetype> m_index; // id -> position in m_todos, while m_indexValid
    bool m_indexValid = false;

    // RepeatDays' work per shown month: for each to-do (by position) what it was worked out from
    // and the days it marks; up to kRepeatMonths months.
    struct RepeatEntry {
        int id = 0;
        bool counts = false; // open, not a memo, repeating
        qint64 due = 0;      // Julian day of its due date
        qint64 start = 0;    // repeat_start, local wall-clock ms from the Julian day count
        QString rule;
        bool known = false;
        quint32 days = 0; // bit d - 1: a later occurrence on day d
    };
    static constexpr int kRepeatMonths = 6;
    mutable QHash<int, std::vector<RepeatEntry>> m_repeatMonths; // year * 12 + month - 1
    mutable std::vector<int> m_repeatOrder;                      // its keys, oldest first
};

} // namespace todo
