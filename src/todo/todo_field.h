#pragma once

#include <functional>
#include <memory>

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "shell/token.h"
#include "shell/token_mgr.h"
#include "todo/touch_keyboard.h"

namespace shell {
class TextObj;
}

namespace todo {

class Main;
class MyCalendar;
class TodoData;

// One row of the to-do list: the title (edited in place; on the phone through the on-screen
// keyboard), the date and time or " Memo", a reminder switch, and colours that mark past to-dos and
// memos. Tapping the time changes it through the calendar; a long press offers delete and memo.
// Rows come from the pool of the board (parent) and are bound to a to-do each time they are taken.
//
// The template sets inputField (the title input, whose "text" is the title; when absent the title
// goes to the child "text"), textImage and timeTextImage (the row's background and the time text's),
// the colours (bound to the to-do theme's roles), and has the children "text" (a TextObj),
// "Time/TimeText" (a TextObj) and "Toggle" (a checkable control). The two backgrounds bind
// backgroundColor and timeTextColor: the row names which of its colours each one shows.
//
// Rows are the delegates of the board's list view: they exist for the to-dos in view and are rebound
// (BindId) when they scroll; the pool (parent) holds every row made, Exists() for those in view.
// todo_field.cpp is that life cycle and what the row shows; todo_field_edit.cpp the title edit;
// todo_field_actions.cpp the user's actions on the row's to-do (reminder, time, note, done, delete,
// memo). The time text's format is RowTimeText's.
//
// Hook for the note editor: the row's edit action calls OnEditNote(row) (the editor opens the row's
// note; it sets the hook when it is created) and then shell::Body::GoBoardText(). Use todoData()
// for the row's record and SetText() to show a changed title. Don't keep the TodoData pointer: the
// board's list may move in memory when to-dos are added or removed; ask the row again.
class TodoField : public shell::Token {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *inputField MEMBER _inputField NOTIFY changed) // _inputField
    Q_PROPERTY(QQuickItem *textImage MEMBER textImage NOTIFY changed)
    Q_PROPERTY(QQuickItem *timeTextImage MEMBER timeTextImage NOTIFY changed)
    // The colours under lower-case names for QML (which reads a capital first letter as an
    // attached object); C++ may use either.
    Q_PROPERTY(QColor normalColor MEMBER NormalColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor selectedColor MEMBER SelectedColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor memoColor MEMBER MemoColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor enphasizedColor MEMBER EnphasizedColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor normalTimeTextColor MEMBER NormalTimeTextColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor NormalColor MEMBER NormalColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor SelectedColor MEMBER SelectedColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor MemoColor MEMBER MemoColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor EnphasizedColor MEMBER EnphasizedColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor NormalTimeTextColor MEMBER NormalTimeTextColor NOTIFY colorsChanged)
    // What the row's background shows: SelectedColor while touched, else NormalColor.
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY colorsChanged)
    // What the time text stands on: MemoColor, EnphasizedColor (past) or NormalTimeTextColor.
    Q_PROPERTY(QColor timeTextColor READ timeTextColor NOTIFY colorsChanged)
    Q_PROPERTY(bool IsNotify READ IsNotify WRITE setIsNotify)
    Q_PROPERTY(QString TimeText READ TimeText WRITE setTimeText)
    Q_PROPERTY(bool isMemo READ isMemo NOTIFY bound)
    Q_PROPERTY(bool isDone READ isDone NOTIFY bound)
    Q_PROPERTY(bool isRepeating READ isRepeating NOTIFY bound)
    Q_PROPERTY(int timeState READ timeStateValue NOTIFY timeStateChanged)
    QML_ELEMENT

public:
    enum class Status : qint32 { Inactive = 0, Active = 1, Protected = 2 };
    Q_ENUM(Status)
    // Which colour the time text stands on.
    enum class TimeState : qint32 { Unknown = -1, Normal = 0, Past = 1, Memo = 2 };
    Q_ENUM(TimeState)

    using Token::Token;
    ~TodoField() override;

    static inline std::unique_ptr<shell::TokenMgr<TodoField>> parent; // the row pool
    static inline bool _canGoEdit = true;
    // Opens the note of a row in the note editor; set by the editor.
    static inline std::function<void(TodoField *)> OnEditNote;

    QPointer<QQuickItem> _inputField;
    // The colours are the to-do theme's until the template binds them.
    QPointer<QQuickItem> textImage;
    QColor NormalColor = themeColor("surface");
    QColor SelectedColor = themeColor("rowSelected");
    QColor MemoColor = themeColor("memoFill");
    QPointer<QQuickItem> timeTextImage;
    QColor EnphasizedColor = themeColor("rowEmphasized");
    QColor NormalTimeTextColor = themeColor("timeChip");
    QPointer<shell::TextObj> _timeText;
    std::unique_ptr<TouchKeyboard> keyboard; // open while the title is edited on the phone
    QPointer<QQuickItem> _toggle;
    QDateTime TodoDate; // last shown in the time text
    bool isTitleEdit = false;
    Status status = Status::Inactive;

    // A row from the pool (which grows when every row is in use), bound to todoData. x and y are
    // not used.
    static TodoField *Add(double x, double y, TodoData *todoData);

    // Ends a title edit in progress for the to-do shown now: what was typed is stored (the board
    // calls it before it lists again, which may give the row another to-do).
    void FinishEdit();
    // Binds a row already taken to another to-do (the board's re-list of a row it keeps).
    void Bind(TodoData *todoData) { bind(todoData); }
    // The list view's delegate shows the to-do with this id: title, switch and time text.
    Q_INVOKABLE void BindId(int id);
    // The list view put the row aside (scrolled out of view) / took it again for this id.
    Q_INVOKABLE void Pooled();
    Q_INVOKABLE void Reused(int id);
    // The user changed the title input's text / the input lost the focus, which ends the edit.
    Q_INVOKABLE void TitleEdited();
    // A tap on the row: ends the title edit of any row.
    Q_INVOKABLE void OnTapRow();
    Q_INVOKABLE void TitleFocusLost();
    bool isEditing() const { return m_editing; }
    // The row's to-do, or null when it was removed from the board's list.
    TodoData *todoData();
    int todoId() const { return m_id; }

    // For a new to-do: its time, Active, an empty title.
    void Create(const QDateTime &Dt);
    void SetText(const QString &text);
    QString GetText();
    void SetTime(const QDateTime &Dt);
    // "  MM/dd\n  HH:mm" this year, "yy/MM/dd\n  HH:mm" in another year, " Memo" for a memo.
    void SetTimeText(const QDateTime &Dt);
    // Arms the reminder at the to-do time; false (and the switch off) when that time has passed.
    bool setCall();
    bool deleteCall();
    // The reminder of t as the row arms it (withdrawn first); only withdrawn when t is done, its
    // mark is off or its time has passed.
    static void Arm(const TodoData &t);

    bool IsNotify() const;
    void setIsNotify(bool on);
    QString TimeText() const;
    void setTimeText(const QString &text);
    bool isMemo() const { return m_memo; }
    bool isDone() const { return m_done; }
    bool isRepeating() const { return m_repeating; }
    int timeStateValue() const { return int(m_timeState); }
    QColor backgroundColor() const { return m_touched ? SelectedColor : NormalColor; }
    QColor timeTextColor() const;

    Q_INVOKABLE void OnClickTitleEdit();
    Q_INVOKABLE void Modified();
    Q_INVOKABLE void OnclickEdit();
    Q_INVOKABLE void _edit();
    Q_INVOKABLE void OnClickIsNotify();
    Q_INVOKABLE void OnClickTime();
    Q_INVOKABLE void TouchSelected();
    Q_INVOKABLE void UnTouch();
    Q_INVOKABLE void AppDeleteDailog();
    // The check box: ticks the to-do done (a repeating one moves to its next occurrence) or opens
    // it again; the reminder is withdrawn or armed to match, and the undo bar offers the way back.
    Q_INVOKABLE void OnClickDone();

    void TimeModified(const QDateTime &Dt, bool IsSet);
    // The calendar's answer for the to-do with this id, whichever row shows it by then.
    static void TimeModifiedFor(int id, const QDateTime &Dt, bool IsSet);
    Q_INVOKABLE void Delete();
    Q_INVOKABLE void ChangeIsMemo(bool isMemo);

    void Revive() override { Token::Revive(); }

    // The culture's date and time separators ("/" and ":" in English).
    static QChar dateSeparator();
    static QChar timeSeparator();

signals:
    void changed();
    void bound();
    void timeStateChanged();
    void colorsChanged();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void bind(TodoData *todoData);
    void storeTitle(const QString &text);
    void findParts();
    // The bound to-do's title, switch and time text.
    void show();
    void finishKeyboardEdit();
    void setTouched(bool touched);
    void updateTimeState(TodoData *t);
    static QColor themeColor(const char *role);
    // Shared by the row's parts: "Not saved" for a refused write, the board "BoardMain" and its
    // calendar, and the reminder of a to-do as the row arms it.
    static void NotSaved();
    static Main *Board();
    static MyCalendar *CalendarOf(Main *b);
    static void ArmReminder(const TodoData &t);

    QPointer<shell::TextObj> m_title; // the TextObj of the child "text"
    bool m_touched = false;
    int m_id = 0;
    bool m_memo = false;
    bool m_done = false;
    bool m_repeating = false;
    bool m_editing = false; // the user has typed in the title input since the last store
    bool m_adopted = false;
    TimeState m_timeState = TimeState::Unknown;
    // The to-do time of the last colour test: its wall-clock key and its instant (Unix ms).
    qint64 m_timeKey = 0;
    qint64 m_timeMs = 0;
    bool m_timeCached = false;
    // What SetTimeText last formatted, so a re-list of the same to-do formats nothing.
    QDateTime m_formattedFor;
    bool m_formattedMemo = false;
    int m_formattedYear = 0;
};

} // namespace todo
