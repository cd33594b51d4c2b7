#pragma once

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "toolkit/behaviour.h"

namespace todo {

class TodoData;
class TodoText;

// The repeat and the reminder time of the to-do open in the note editor (editor): what the
// editor's repeat and reminder controls show, and their changes stored at once. A repeat is kept
// as an RRULE whose first occurrence is the to-do's time; a changed reminder time re-arms a set
// reminder.
class TodoSchedule : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QObject *editor READ editor WRITE setEditor NOTIFY changed)
    // A dated to-do is open (memos neither repeat nor remind).
    Q_PROPERTY(bool available READ available NOTIFY changed)
    // RepeatRule::Kind: 0 never, 1 daily, 2 weekly, 3 monthly on its day, 4 monthly on its weekday,
    // 5 yearly.
    Q_PROPERTY(int repeatKind READ repeatKind NOTIFY changed)
    // Weekly: the chosen weekdays, bit 0 Monday ... bit 6 Sunday.
    Q_PROPERTY(int weekdays READ weekdays NOTIFY changed)
    // 0 no end, 1 until untilText (yyyy-MM-dd, included), 2 after count occurrences.
    Q_PROPERTY(int endKind READ endKind NOTIFY changed)
    Q_PROPERTY(QString untilText READ untilText NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    // 0 at the time, 1 ... 4: 5, 15, 30, 60 minutes before, 5 the day before at 18:00.
    Q_PROPERTY(int remindIndex READ remindIndex NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    QObject *editor() const;
    void setEditor(QObject *editor);
    bool available() const;
    int repeatKind() const { return m_kind; }
    int weekdays() const { return m_weekdays; }
    int endKind() const { return m_endKind; }
    QString untilText() const { return m_until; }
    int count() const { return m_count; }
    int remindIndex() const { return m_remind; }

    // Stores the repeat (kind 0 stops it). A bad until date or count ends nothing; weekly without
    // a weekday repeats on the to-do's own weekday.
    Q_INVOKABLE void SetRepeat(int kind, int weekdays, int endKind, const QString &untilText, int count);
    Q_INVOKABLE void SetRemindIndex(int index);

signals:
    void changed();

private:
    TodoData *record() const;
    void reload();
    void afterChange(TodoData &t, bool rearm);

    QPointer<TodoText> m_editor;
    int m_kind = 0, m_weekdays = 0, m_endKind = 0, m_count = 0, m_remind = 0;
    QString m_until;
};

} // namespace todo
