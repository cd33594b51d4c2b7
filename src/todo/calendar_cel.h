#pragma once

#include <memory>

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "shell/token.h"
#include "shell/token_mgr.h"

namespace todo {

class MyCalendar;

// One day cell of the month calendar, taken from the pool "CalendarCel". The template sets the day
// number text, the badge and its count; the cell takes its own children "Button" and "CelImage"
// (the background) when it is created. The background binds `background` (the calendar's colour of
// the cell's status) and the day number binds `numberColor`.
class CalendarCel : public shell::Token {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *_text MEMBER _text NOTIFY changed)
    Q_PROPERTY(QQuickItem *numImage MEMBER numImage NOTIFY changed)
    Q_PROPERTY(QQuickItem *numText MEMBER numText NOTIFY changed)
    Q_PROPERTY(QString EventText READ EventText NOTIFY changed)
    Q_PROPERTY(int Day READ Day WRITE setDay NOTIFY changed)
    Q_PROPERTY(int status READ statusValue NOTIFY changed)
    Q_PROPERTY(int row MEMBER row NOTIFY changed)
    Q_PROPERTY(int col MEMBER col NOTIFY changed)
    // What a screen reader says for the cell: its date, today, its count and holiday ("" when blank).
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    // An open repeating to-do has a later occurrence on this cell's day.
    Q_PROPERTY(bool repeats READ repeats NOTIFY repeatsChanged)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(QColor numberColor READ numberColor NOTIFY colorsChanged)
    QML_ELEMENT

public:
    // The background of each status is a colour of the calendar: OutofRangeColor, NormalDayColor,
    // TodayColor, MyDayColor, TodayMyColor.
    enum class Status : qint32 { OutOfRange = 0, Normal = 1, Today = 2, Pointed = 3, TodayPointed = 4 };
    Q_ENUM(Status)

    using Token::Token;

    static inline QPointer<MyCalendar> _mycalendar; // found by name "MyCalendar", again when gone
    static inline std::unique_ptr<shell::TokenMgr<CalendarCel>> parent; // the cell pool

    QPointer<QQuickItem> _button;
    QPointer<QQuickItem> _text;    // the day number
    QPointer<QQuickItem> numImage; // the badge behind the count
    QPointer<QQuickItem> numText;  // the count
    QString event_text;            // the holiday label of the cell's day, or ""
    QPointer<QQuickItem> CelImage; // the background
    int row = 0, col = 0;          // grid position, 0-based
    Status _status = Status::OutOfRange;
    QDateTime _celTime; // the cell's day at midnight; the 1st of the shown month while blank

    // A cell from the pool at (x, y) with its grid position; null (logged) when the pool gives none.
    static CalendarCel *Add(double x, double y, int row, int col);
    // Badges from the board's CalcTodoNumbers for the shown month, then every live cell refreshed.
    static void AllUpdate();
    // The repeat marks of the shown month (element d - 1: day d), on every live cell.
    static void UpdateRepeats(const QList<bool> &repeats);

    void UpdateCel();
    void UpDateStatus();
    void UpdateCelWithNum(const QList<int> &numbers);
    // -1 before day 1, -2 after the last day, else the day number.
    int GetMyDay() const;
    void SetLabel(const QString &txt);
    void status(Status stat);
    void SetPoint(int num);
    bool repeats() const { return m_repeats; }
    void SetRepeats(bool on);
    int Day() const;
    void setDay(int value);
    QString Label() const;
    const QString &EventText() const { return event_text; }
    int statusValue() const { return int(_status); }
    QString accessibleName() const;
    // The colours the cell was last laid out in; the app surface and the theme's text before that.
    QColor background() const;
    QColor numberColor() const;
    // Bound to the cell's button.
    Q_INVOKABLE void OnClickCel();

    static MyCalendar *calendar();

signals:
    void changed();
    void repeatsChanged();
    void colorsChanged();

protected:
    void Awake() override;
    void Start() override;

private:
    void takeWidgets();
    void paintBackground();
    void setText(QQuickItem *item, const QString &text, QString &shown);
    QString m_shownDay, m_shownCount;
    QColor m_paintedBackground, m_paintedNumber;
    int m_shownDrawnBadge = -1;
    int m_count = 0;
    bool m_repeats = false;
};

} // namespace todo
