#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "shell/token.h"
#include "todo/time_input.h"
#include "todo/todo_palette.h"

namespace shell {
class ImageObj;
class PanelSlider;
class TextObj;
} // namespace shell

namespace todo {

class CalendarCel;
class Main;

// The month calendar above the to-do list: a 7 x 6 grid of day cells (Sunday first), today and the
// pointed day marked, holiday and weekend numbers coloured, a badge with the number of timed to-dos
// of each day, and the holiday label of the pointed day.
//
// Display mode: a tapped day is pointed and handed to the callback (the board lists that day).
// Date-setting mode: a date-and-time picker; check, memo and cross call the callback with the chosen
// date-time and (IsSet, IsMemo) = (true, false), (true, true) or (false, false).
//
// Positions are in pixels with y growing downwards: the cell of row r and column c sits at
// (FIRST_X + CEL_WIDTH * c, FIRST_Y + CEL_HEIGHT * r) inside the calendar object.
//
// The scene binds NormalDayColor, OutofRangeColor, FontColor, MyDayColor, TodayColor and TodayMyColor
// (public members, also Q_PROPERTYs) to the roles of TodoPalette, so the settings board's themes
// reach them; the settings board then calls SetCalendar(), which lays the cells out in them.
class MyCalendar : public shell::Token {
    Q_OBJECT
    // QML takes a name with a capital first letter for an attached object, so the scene sets the
    // fields through the lower-case names; C++ (the themes) may use either.
    Q_PROPERTY(double celWidth MEMBER CEL_WIDTH NOTIFY geometryChanged)
    Q_PROPERTY(double celHeight MEMBER CEL_HEIGHT NOTIFY geometryChanged)
    Q_PROPERTY(double firstX MEMBER FIRST_X NOTIFY geometryChanged)
    Q_PROPERTY(double firstY MEMBER FIRST_Y NOTIFY geometryChanged)
    Q_PROPERTY(QColor todayColor MEMBER TodayColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor myDayColor MEMBER MyDayColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor todayMyColor MEMBER TodayMyColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor normalDayColor MEMBER NormalDayColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor outofRangeColor MEMBER OutofRangeColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor fontColor MEMBER FontColor NOTIFY colorsChanged)
    Q_PROPERTY(double CEL_WIDTH MEMBER CEL_WIDTH NOTIFY geometryChanged)
    Q_PROPERTY(double CEL_HEIGHT MEMBER CEL_HEIGHT NOTIFY geometryChanged)
    Q_PROPERTY(double FIRST_X MEMBER FIRST_X NOTIFY geometryChanged)
    Q_PROPERTY(double FIRST_Y MEMBER FIRST_Y NOTIFY geometryChanged)
    Q_PROPERTY(QColor TodayColor MEMBER TodayColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor MyDayColor MEMBER MyDayColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor TodayMyColor MEMBER TodayMyColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor NormalDayColor MEMBER NormalDayColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor OutofRangeColor MEMBER OutofRangeColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor FontColor MEMBER FontColor NOTIFY colorsChanged)
    Q_PROPERTY(todo::TimeInput *inputTime MEMBER _inputTime NOTIFY changed) // _inputTime
    Q_PROPERTY(QDateTime ShowDateTime READ ShowDateTime NOTIFY changed)
    Q_PROPERTY(QDateTime MyDateTime READ MyDateTime WRITE setMyDateTime NOTIFY changed)
    Q_PROPERTY(int calState READ calStateValue NOTIFY changed)
    Q_PROPERTY(int FirstCol READ FirstCol NOTIFY changed)
    Q_PROPERTY(int LastCol READ LastCol NOTIFY changed)
    Q_PROPERTY(int LastRow READ LastRow NOTIFY changed)
    Q_PROPERTY(int LastDay READ LastDay NOTIFY changed)
    QML_ELEMENT

public:
    enum class CalState : qint32 { Disp = 0, SetDate = 1 };
    Q_ENUM(CalState)

    // (_time, IsSet, IsMemo): IsSet is false when the user left with the cross.
    using CallBack = std::function<void(const QDateTime &_time, bool IsSet, bool IsMemo)>;

    using Token::Token;

    QPointer<shell::PanelSlider> _panelSlider; // taken when it starts; not used further
    QDateTime _showDateTime;                   // the shown month: any date-time inside it
    QDateTime _myDateTime;                     // the pointed day
    QPointer<QQuickItem> BattenButton;         // the cross's image, "BattenButton"
    QPointer<QQuickItem> CheckButton;          // the check's image, "CheckButton"
    QPointer<shell::ImageObj> MemoButton;      // "MemoButton"
    QPointer<shell::Token> EditDateTime;       // the date line of date-setting mode
    QPointer<shell::TextObj> DispDateTimeText; // the year-and-month heading of display mode
    QPointer<QQuickItem> EventText;            // the holiday line of display mode
    double CEL_WIDTH = 48, CEL_HEIGHT = 48;    // cell pitch, pixels
    double FIRST_X = 0, FIRST_Y = 0;           // top-left cell inside the calendar, pixels
    static constexpr int DAYS_IN_WEEK = 7;
    static constexpr int NUM_OF_ROW = 6;
    // The colour theme's until the scene binds them.
    QColor TodayColor = TodoPalette::kColourTheme[TodoPalette::Today].drawn();
    QColor MyDayColor = TodoPalette::kColourTheme[TodoPalette::MyDay].drawn();
    QColor TodayMyColor = TodoPalette::kTodayPointed.drawn();
    QColor NormalDayColor = TodoPalette::kColourTheme[TodoPalette::Day].drawn();
    QColor OutofRangeColor = TodoPalette::kColourTheme[TodoPalette::Field].drawn();
    QColor FontColor = TodoPalette::kColourTheme[TodoPalette::Text].drawn();
    QPointer<TimeInput> _inputTime;
    bool isDispMemoButton = false;
    bool isScenecChanged = false; // held, not used
    int first_col = 0;            // column of day 1 of the shown month
    int last_col = 0;             // (first_col + last_day) mod 7
    int last_row = 0;             // (first_col + last_day) div 7
    int last_day = 0;             // days in the shown month
    CalState _calState = CalState::Disp;
    CallBack _callBack;
    QPointer<CalendarCel> PointedCel; // the cell registered as pointed

    const QDateTime &ShowDateTime() const { return _showDateTime; }
    const QDateTime &MyDateTime() const { return _myDateTime; }
    void setMyDateTime(const QDateTime &dt);
    int FirstCol() const { return first_col; }
    int LastCol() const { return last_col; }
    int LastRow() const { return last_row; }
    int LastDay() const { return last_day; }
    int calStateValue() const { return int(_calState); }

    // Display mode on the month of PointedTime with that day pointed.
    void DispCal(const QDateTime &PointedTime, CallBack callBack);
    // Date-setting mode on PointedTime (its day and its time of day both preset).
    void GoCal(const QDateTime &PointedTime, CallBack callBack, bool IsDispMemoButton);
    // Recomputes the month layout and refreshes every cell and the heading. Does nothing before the
    // cells exist.
    Q_INVOKABLE void SetCalendar();
    // The controls of date-setting mode (true) or of display mode (false).
    void SetCalImg(bool IsSet);

    Q_INVOKABLE void OnClickCheck();
    Q_INVOKABLE void OnClickMemo();
    Q_INVOKABLE void OnClickExitCal();
    Q_INVOKABLE void OnClickPreMonth();
    Q_INVOKABLE void OnClickNextMonth();
    // The keyboard's arrows: points the day that many days away (the month follows) as a tap on
    // its cell does.
    Q_INVOKABLE void MovePointedDay(int days);
    // Enter on the calendar: the pointed day as if tapped.
    Q_INVOKABLE void ChoosePointedDay() { MovePointedDay(0); }
    // Called by a cell that has just become the pointed cell.
    void OnClickCel();

    void ExitCalWithCallBack(const QDateTime &_celTime, bool IsSet, bool IsMemo);
    // The day of _celTime at the time input's hour and minute, second 0.
    QDateTime SetTime(const QDateTime &_celTime) const;
    // "2024/3/9": year, month and day of ShowDateTime without leading zeros.
    void SetEditDateTimeText();
    void SetEventText(const QString &event_text);
    void InitCalendar();
    // Makes the pool of cells unless one whose cells live is there (InitCalendar takes it).
    void prepareCells();
    // After the scene's creation, in milliseconds: its first frames are on screen by then.
    static constexpr int kPrepareCellsMs = 400;
    // 1 "January" ... 12 "December"; "" for any other number.
    static QString getMonthStringFromNumber(int month_number);
    static int _days_in_month(const QDateTime &dt);

    // The colour of a day number in weekday column col (Sunday = 0): Fridays and holidays red,
    // Saturdays blue (TodoPalette's holiday and saturday roles), any other day plain. The weekday
    // headings follow it too.
    static QColor DayNumberColor(int col, bool holiday, const QColor &plain);
    Q_INVOKABLE QColor weekdayColor(int col, const QColor &plain) const {
        return DayNumberColor(col, false, plain);
    }

    // The board whose CalcTodoNumbers feeds the badges ("BoardMain"), looked up again when gone.
    Main *board();

    // A month whose repeat marks take longer than a frame's share (TodoListModel::kMarksSliceUs;
    // thousands of repeating to-dos new to it) shows them as they are worked out over the next
    // frames; then the months on either side are worked out, so that paging finds them ready.
    // Set by the cells' refresh: the shown month's marks are not all worked out yet.
    void SetMarksPending(bool pending) { m_marksPending = pending; }
    bool MarksPending() const { return m_marksPending; }
    // Still working out marks: the engine keeps its full rate meanwhile.
    bool IsAnimating() const override { return m_marksPending || !m_warmMonths.empty(); }
    // The cells of this calendar's grid, row by row.
    const QList<QPointer<CalendarCel>> &cells() const { return m_cells; }
    // Places every cell at its grid position and size (after a change of CEL_* or FIRST_*).
    void layoutCells();

signals:
    void changed();
    void geometryChanged();
    void colorsChanged();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void findControls();
    void showMonth(const QDateTime &firstOfMonth);
    QList<QPointer<CalendarCel>> m_cells;
    bool m_marksPending = false;
    std::vector<QDate> m_warmMonths; // the months beside the shown one, still to be worked out
    QPointer<Main> m_board;
};

} // namespace todo
