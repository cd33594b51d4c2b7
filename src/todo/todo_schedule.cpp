/*
 * Mirrors the repeat and reminder settings of the editor's open to-do into plain values for the
 * controls, and writes changes back. The record stays the source: reload() derives the fields from
 * it, on the editor's stateChanged and after a stored change. The setters don't touch those fields
 * but go through afterChange(), which ends in reload().
 */
#include "todo/todo_schedule.h"

#include <array>

#include "shell/pop_up.h"
#include "todo/main_board.h"
#include "todo/repeat_rule.h"
#include "todo/todo_data.h"
#include "todo/todo_field.h"
#include "todo/todo_text.h"

namespace todo {
namespace {

using Offset = TodoData::RemindOffset;
// The reminder choices, in the order the editor lists them.
constexpr std::array<Offset, 6> kOffsets{Offset::AtTime,    Offset::Minutes5,  Offset::Minutes15,
                                         Offset::Minutes30, Offset::Minutes60, Offset::DayBefore1800};

void notSaved() {
    shell::PopUp::PopUpStart(QStringLiteral("Not saved"), 2);
}

} // namespace

QObject *TodoSchedule::editor() const {
    return m_editor;
}

void TodoSchedule::setEditor(QObject *editor) {
    if (m_editor == editor)
        return;
    if (m_editor)
        disconnect(m_editor, nullptr, this, nullptr);
    m_editor = qobject_cast<TodoText *>(editor);
    if (m_editor)
        connect(m_editor, &TodoText::stateChanged, this, &TodoSchedule::reload);
    reload();
}

TodoData *TodoSchedule::record() const {
    return m_editor ? m_editor->openRecord() : nullptr;
}

bool TodoSchedule::available() const {
    const TodoData *t = record();
    return t && !t->IsMemo;
}

void TodoSchedule::reload() {
    const TodoData *t = record();
    const RepeatRule::Parts parts = t ? RepeatRule::Describe(t->repeat_rule) : RepeatRule::Parts{};
    m_kind = int(parts.kind);
    m_weekdays = 0;
    // Weekdays count from 1, bits from 0: Monday and Wednesday (1 and 3) give 1 | 4 = 5.
    // SetRepeat() does the reverse.
    for (int w : parts.weekdays)
        m_weekdays |= 1 << (w - 1);
    m_count = parts.count;
    m_until = parts.until ? parts.until->toString(Qt::ISODate) : QString();
    m_endKind = parts.count > 0 ? 2 : parts.until ? 1 : 0;
    m_remind = 0;
    // The position in kOffsets is the index the controls use, so its order must match theirs. An
    // offset not in the table shows as index 0.
    for (std::size_t i = 0; t && i < kOffsets.size(); ++i)
        if (kOffsets[i] == t->remind_offset)
            m_remind = int(i);
    emit changed();
}

void TodoSchedule::SetRepeat(int kind, int weekdays, int endKind, const QString &untilText, int count) {
    TodoData *t = record();
    if (!t || t->IsMemo || kind < 0 || kind > int(RepeatRule::Kind::Yearly))
        return;
    std::vector<int> days;
    for (int w = 1; w <= 7; ++w)
        if (weekdays & (1 << (w - 1)))
            days.push_back(w);
    std::optional<QDate> until;
    if (endKind == 1) {
        const QDate d = QDate::fromString(untilText, Qt::ISODate);
        if (d.isValid())
            until = d;
    }
    const QString rule = RepeatRule::Make(RepeatRule::Kind(kind), t->todo_time, days, until,
                                          endKind == 2 ? std::max(0, count) : 0);
    if (rule == t->repeat_rule)
        return;
    if (!t->UpdateRepeat(rule, t->todo_time))
        notSaved();
    // Also runs after a failed store, so the controls show what the record holds rather than what
    // was picked.
    afterChange(*t, false);
}

void TodoSchedule::SetRemindIndex(int index) {
    TodoData *t = record();
    if (!t || index < 0 || index >= int(kOffsets.size()) || kOffsets[std::size_t(index)] == t->remind_offset)
        return;
    if (!t->UpdateRemindOffset(kOffsets[std::size_t(index)]))
        notSaved();
    afterChange(*t, true);
}

void TodoSchedule::afterChange(TodoData &t, bool rearm) {
    if (rearm && t.IsNotify)
        TodoField::Arm(t);
    if (Main *b = Main::current()) {
        b->model.Changed(t.id);
        b->Restart();
    }
    // Comes last and asks the editor for the record again instead of relying on t after the
    // board's refresh.
    reload();
}

} // namespace todo
