#pragma once

#include <functional>
#include <optional>

#include <QByteArray>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "shell/token.h"
#include "todo/todo_data.h"
#include "todo/todo_list_model.h"
#include "todo/todo_reminders.h"

namespace shell {
class ScrollController;
}

namespace todo {

class MyCalendar;
class TodoField;

// The main board of the to-do screen ("BoardMain"): every to-do and memo in memory (Todos), a
// filtered and sorted part of them listed as pooled rows in the scroll list "TodoContent", the
// month calendar "MyCalendar" fed with the number of to-dos per day, the add button "TodoAdd", the
// filter drop-down "Dropdown" (options in SelectOpt order) and the search field "SearchField",
// whose values the board pushes into selectOpt and searchText.
//
// The to-dos, the filter, the search, the order and the look-up by id live in the list model
// (model), which the list view "TodoContent" shows: rows exist only for the to-dos in view and are
// rebound as they scroll. The operations below are thin calls into it.
//
// For other boards: Todos is the list in memory (the model's); Reload() reads everything from the
// store again, Restart() re-lists and returns the calendar to display mode.
class Main : public shell::Token {
    Q_OBJECT
    Q_PROPERTY(int listedCount READ listedCount NOTIFY listed)
    Q_PROPERTY(QAbstractItemModel *model READ listModel CONSTANT)
    // The drop-down's filter (a SelectOpt value) and the search field's text, pushed by the board.
    Q_PROPERTY(int selectOpt READ GetSelectOpt WRITE setSelectOptValue NOTIFY selectOptChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    QML_ELEMENT

public:
    // The filters of the drop-down, in the order of its options. Any other value acts as All.
    enum class SelectOpt : qint32 {
        All = 0,        // every to-do and memo
        PointedDay = 1, // not memos, due on the calendar's pointed day
        ThisMonth = 2,  // not memos, due in the month the calendar shows
        Previous = 3,   // not memos, due strictly before now
        Future = 4,     // not memos, due strictly after now
        Memo = 5,       // memos only
        Word = 6,       // every to-do and memo (the search text narrows every listing anyway)
        Open = 7,       // to-dos and memos not ticked done
        Done = 8,       // to-dos and memos ticked done
    };
    Q_ENUM(SelectOpt)

    using IsContain = std::function<bool(const TodoData &)>;

    using Token::Token;
    ~Main() override;

    static inline Main *instance = nullptr; // never set; no operation uses it

    QDateTime crt_time; // now, when the list was last filled from the store
    TodoListModel model;
    TodoList &Todos = model.todos(); // load order (ascending id), then new ones in order of creation
    const QStringList japanese_week{QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"),
                                    QStringLiteral("水"), QStringLiteral("木"), QStringLiteral("金"),
                                    QStringLiteral("土")};
    IsContain AllContain = [](const TodoData &) { return true; };
    QPointer<shell::ScrollController> todo_scl;
    QPointer<QQuickItem> todoadd_button;
    QPointer<MyCalendar> _mycalendar;
    int def_hour = 8; // a new to-do's default time of day
    int def_min = 0;

    // The board of the to-do screen now on show, or null.
    static Main *current() { return s_current; }
    // Its to-dos are loaded and listed (the board has started).
    bool started() const { return m_started; }

    // Rebuilds the list with the to-dos for which _eq holds and whose title contains the search
    // text, sorted by TodoData::SortByDate.
    void Show(const IsContain &_eq);
    // The calendar's display-mode callback: the drop-down to PointedDay, then that day listed.
    void ShowMyDay(const QDateTime &dt);
    // Everything again from the store (the settings board's reload and erase-all).
    Q_INVOKABLE void Reload();
    // Re-applies the filter and returns the calendar to display mode on its pointed day.
    Q_INVOKABLE void Restart();
    Q_INVOKABLE void ApplySelectOpt();
    Q_INVOKABLE void showBySelectOpt(int opt);
    // The drop-down's value.
    Q_INVOKABLE int GetSelectOpt() const { return m_selectOpt; }
    // A new filter lists the board again (once it has started).
    void setSelectOptValue(int opt);
    IsContain GetEq(SelectOpt opt);
    IsContain GetEq(int opt) { return GetEq(SelectOpt(opt)); }
    // Not memos, due on the day of eq_date.
    IsContain GetEq(const QDateTime &eq_date);
    bool DeleteDataById(int id);
    // Element d - 1: the number of to-dos that are not memos due on day d of dt's month (all of
    // them: neither the filter nor the search applies).
    QList<int> CalcTodoNumbers(const QDateTime &dt) const;
    Q_INVOKABLE void SetTodoAddImg(bool IsEnabled);
    void SetDispCal(const QDateTime &pt);
    void SetGoCal(const QDateTime &pt, bool IsDispMemoButton);
    // Adds a to-do (or a memo) at Dt when IsSet, then returns the calendar to display mode.
    void TodoAdd(const QDateTime &Dt, bool IsSet, bool IsMemo);
    // Whether title contains the search field's text (case-sensitive; "" is in every title).
    bool searchWord(const QString &title);

    static int _days_in_month(const QDateTime &dt);
    static bool IsSameMonth(const QDateTime &dt1, const QDateTime &dt2);
    static bool IsSameDay(const QDateTime &dt1, const QDateTime &dt2);
    // The day of Dt at def_hour:def_min:00.
    QDateTime getDefaultTime(const QDateTime &Dt) const;

    // Actions bound to the board's controls.
    Q_INVOKABLE void OnclickTodoAdd();
    Q_INVOKABLE void OnChangeSelectOpt();
    Q_INVOKABLE void OnChangeSearchField();
    Q_INVOKABLE void OnClickGoSetting();
    Q_INVOKABLE void OnclickGoStart();
    Q_INVOKABLE void OnClickGoHome() {}
    Q_INVOKABLE void SetDispCal();
    Q_INVOKABLE void SetGoCal(bool IsDispMemoButton);

    // Undo of a row's delete: the keys, the note file (when there was one) and the reminder back,
    // under the old id or a new one when that was reused; listed again on the current board when
    // there is one.
    static void UndoDelete(const TodoData::Snapshot &snapshot, const std::optional<QByteArray> &note,
                           std::size_t position);
    // Undo of a tick: the to-do's keys as before, and its reminder to match.
    static void UndoChange(const TodoData::Snapshot &before);
    // Ticks the to-do done from a reminder's "Done" (as the row's check box does, without the undo
    // bar); false when it is not on this board.
    bool TickDone(int id);
    // Lists the day of the to-do and puts its row in view ("Open" on its reminder).
    Q_INVOKABLE bool ShowTodo(int id);
    // Shows the to-do screen of the "Start" scene (loaded first when another scene is on show) on
    // the to-do with this id.
    static void OpenTodo(int id);
    // A button pressed on a reminder (NotificationService::actionInvoked): "Done" ticks the to-do
    // on the board when it holds it, else in the store; "Snooze 10 min" re-arms its notifications
    // once; "Open" and a click on the body answer Open, for the app to raise its window and call
    // OpenTodo. Presses on other channels' notifications are Ignored.
    static TodoReminders::Outcome OnReminderAction(platform::NotificationService &service, int number,
                                                   const QString &key, const QString &channel);

    // The to-do with this id in the current board's Todos, or null.
    static TodoData *Resolve(int id);
    // Ends the title edit of every row in view (what was typed is stored): before a re-list, a
    // change of board, the calendar or the note editor.
    void FinishEdits();
    // Puts the keyboard focus in the title of the listed row of this to-do (a new one is typed
    // into at once); false when no row shows it.
    bool FocusTitleOf(int id);
    QAbstractItemModel *listModel() { return &model; }
    // The list view of the rows ("TodoContent").
    QQuickItem *listView() const { return m_list; }

    int listedCount() const { return m_listed; }
    // The search field's text; a new one lists the board again (once it has started).
    const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);

signals:
    void listed();
    void selectOptChanged();
    void searchTextChanged();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The store's to-dos into the list, the calendar on today, the filter applied.
    void fill();
    // fill() when the store has changed since the list was filled, or the day has.
    void fillIfStale();
    QQuickItem *canvasItem() const;
    void setSelectOpt(SelectOpt opt);
    QQuickItem *findBelowBoard(const QString &name) const;

    void scrollTop();
    void layoutList();

    static inline QPointer<Main> s_current;
    static inline int s_openId = 0; // a to-do OpenTodo asked for before the board started
    bool m_started = false;
    // The board may start while its screen is hidden (readied ahead): on its first shown frame it
    // fills again if the store has changed since, or the day has.
    bool m_checkWhenShown = false;
    quint64 m_filledVersion = 0;
    int m_listed = 0;
    int m_selectOpt = int(SelectOpt::All);
    QString m_searchText;
    QPointer<QQuickItem> m_canvas;
    QPointer<QQuickItem> m_list;
};

} // namespace todo
