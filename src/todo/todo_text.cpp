// The note editor board: a to-do's title and its note file.
#include "todo/todo_text.h"

#include "shell/item_text.h"

#include <QFont>

#include "shell/body.h"
#include "shell/dialog.h"
#include "shell/pop_up.h"
#include "todo/file_io.h"
#include "todo/main_board.h"
#include "todo/setting.h"
#include "todo/todo_data.h"
#include "todo/todo_field.h"
#include "todo/todo_palette.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"

using toolkit::Log;

namespace todo {

TodoText::~TodoText() {
    if (_todoText == this)
        _todoText = nullptr;
}

void TodoText::Awake() {
    // Registered at once as well, so a row's edit action finds the editor even before its board's
    // first frame.
    _todoText = this;
    TodoField::OnEditNote = [](TodoField *row) { SetUp(row); };
}

void TodoText::OnDestroy() {
    // Closing the window, quitting or leaving the scene keeps the note, as the back key does.
    SaveOpenNote();
    if (_todoText == this)
        _todoText = nullptr;
}

TodoData *TodoText::openRecord() const {
    return m_owner.record ? m_owner.record() : nullptr;
}

void TodoText::setTodoData(TodoData *record) {
    m_owner.record = [record] { return record; };
}

QQuickItem *TodoText::noteText() const {
    if (!item())
        return _inputField;
    QQuickItem *named = toolkit::Objects::findBelow(item(), QStringLiteral("TodoTextField"));
    return named ? named : _inputField.data();
}

void TodoText::SetUp(TodoField *Tf) {
    if (!Tf || !Tf->todoData()) {
        Log::error(QStringLiteral("The row has no to-do: no note is opened"));
        return;
    }
    // By id: the board's list may move in memory, and a pooled row may be bound to another to-do.
    const int id = Tf->todoId();
    QPointer<TodoField> row(Tf);
    SetUp(Owner{[id] { return Main::Resolve(id); },
                [row, id](const QString &t) {
                    if (row && row->todoId() == id)
                        row->SetText(t);
                }});
    if (_todoText)
        _todoText->_todoField = row;
}

void TodoText::SetUp(Owner row) {
    TodoText *t = _todoText;
    if (!t) {
        Log::error(QStringLiteral("No note editor in this scene"));
        return;
    }
    TodoData *record = row.record ? row.record() : nullptr;
    if (!record) {
        Log::error(QStringLiteral("The row has no to-do: no note is opened"));
        return;
    }
    t->SetTextColor(Setting::FontColor());
    t->SetTextFontSize(Setting::FontSize());
    t->_todoField = nullptr;
    t->m_owner = std::move(row);
    TitleSet(record->Title());
    t->SetText(t->_load());
    record->UpdateLookupTime();
    emit t->stateChanged();
}

void TodoText::TitleSet(const QString &txt) {
    if (_todoText && _todoText->_inputTitle)
        _todoText->_inputTitle->setProperty("text", txt);
    else
        Log::warning(QStringLiteral("BoardText has no title field"));
}

void TodoText::SetText(const QString &text) {
    if (_inputField)
        _inputField->setProperty("text", text);
    origi_text = text;
    showMark(false);
    emit stateChanged();
}

bool TodoText::IsChanged() const {
    return _get_text() != origi_text;
}

void TodoText::TextEdited() {
    showMark(IsChanged());
    emit stateChanged();
}

void TodoText::showMark(bool shown) {
    if (_changed_sign)
        _changed_sign->setVisible(shown);
}

bool TodoText::_save() {
    TodoData *record = openRecord();
    if (!record) {
        Log::warning(QStringLiteral("No to-do is open: the note is not saved"));
        return false;
    }
    const QString text = _get_text();
    if (!FileIo::Write(_get_filename(record->Id()), text)) {
        Log::error(
            QStringLiteral("The note of to-do %1 is not saved; it stays in the editor").arg(record->Id()));
        return false;
    }
    origi_text = text;
    showMark(false);
    emit stateChanged();
    return true;
}

QString TodoText::_load() const {
    TodoData *record = openRecord();
    return record ? FileIo::Load(_get_filename(record->Id())) : FileIo::SetDefaultText();
}

QString TodoText::_get_text() const {
    return shell::ItemText::get(_inputField);
}

QString TodoText::_get_title_text() const {
    return shell::ItemText::get(_inputTitle);
}

void TodoText::SetTextColor(const QColor &color) {
    // "TodoTextField" binds the palette's note role.
    TodoPalette::instance()->setNote(color);
}

void TodoText::SetTextFontSize(int size) {
    QQuickItem *text = noteText();
    if (!text || size <= 0)
        return;
    QFont font = text->property("font").value<QFont>();
    font.setPointSize(size);
    text->setProperty("font", font);
}

void TodoText::OnClickSave() {
    _save();
}

bool TodoText::SaveOpenNote() {
    if (!openRecord() || !IsChanged())
        return true;
    return _save();
}

void TodoText::OnClickGoBack() {
    shell::Dialog *question = toolkit::getComponent<shell::Dialog>(m_leaveDialog);
    if (!IsChanged() || !question) {
        GoBack(false);
        return;
    }
    question->Set(kLeaveQuestion, [self = QPointer<TodoText>(this)] {
        if (self)
            self->GoBack(true);
    });
}

void TodoText::GoBack(bool IsSave) {
    if (!IsChanged()) {
        shell::Body::GoBoardMain();
        return;
    }
    if (IsSave) {
        if (!_save()) {
            shell::PopUp::PopUpStart(QStringLiteral("Not saved"), kPopUpSeconds);
            return;
        }
        shell::Body::GoBoardMain();
        shell::PopUp::PopUpStart(QStringLiteral("Saved"), kPopUpSeconds);
        return;
    }
    // The file keeps its content; so does the field no more, or a later save would write what
    // the user chose to discard.
    SetText(origi_text);
    shell::Body::GoBoardMain();
    shell::PopUp::PopUpStart(QStringLiteral("Return without saving"), kPopUpSeconds);
}

void TodoText::TitleModified() {
    const QString t = _get_title_text();
    if (TodoData *record = openRecord(); record && record->Title() != t && !record->UpdateTitle(t)) {
        // The field keeps what was typed; the row and the store keep the old title.
        shell::PopUp::PopUpStart(QStringLiteral("Not saved"), kPopUpSeconds);
        return;
    }
    if (m_owner.showTitle)
        m_owner.showTitle(t);
}

} // namespace todo
