// A to-do row's title edit: in place in the title input on a desktop, through the on-screen
// keyboard on the phone; what was typed is stored when the edit ends (focus loss, a tap elsewhere,
// a re-list, the scene's end), and an armed reminder takes the new title.
#include "todo/todo_field.h"

#include "shell/item_text.h"
#include "shell/util.h"
#include "shell/widgets.h"
#include "todo/main_board.h"
#include "todo/todo_data.h"
#include "todo/touch_keyboard.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace todo {

void TodoField::OnTapRow() {
    if (Main *b = Board())
        b->FinishEdits();
}

void TodoField::TitleEdited() {
    m_editing = true;
}

void TodoField::TitleFocusLost() {
    Modified();
}

void TodoField::OnClickTitleEdit() {
    if (!shell::Util::isRunningOnAndroid()) {
        Log::info(QStringLiteral("OnclickTitleEdit On PC"));
        return;
    }
    QQuickItem *input = _inputField ? _inputField.data() : (m_title ? m_title->item() : nullptr);
    keyboard = TouchKeyboard::Open(input, GetText());
    isTitleEdit = keyboard != nullptr;
}

void TodoField::Modified() {
    // On the phone the keyboard poll finishes the edit; a field that was not being edited stores
    // nothing (storing would move its look-up time and reorder the memos).
    if (isTitleEdit || !m_editing)
        return;
    storeTitle(GetText());
}

void TodoField::finishKeyboardEdit() {
    Log::info(QStringLiteral("updated"));
    const QString text = keyboard ? keyboard->text() : GetText();
    if (keyboard) {
        keyboard->close();
        keyboard.reset();
    }
    isTitleEdit = false;
    storeTitle(text);
}

void TodoField::storeTitle(const QString &text) {
    m_editing = false;
    TodoData *t = todoData();
    if (!t)
        return;
    if (!t->UpdateTitle(text)) {
        // The field keeps what was typed; the store and the to-do keep the old title.
        NotSaved();
        return;
    }
    SetText(text);
    if (IsNotify() && !setCall()) {
        // Its time has passed: the reminder goes, and so does its stored mark.
        deleteCall();
        if (!t->UpdateIsNotify(false))
            NotSaved();
    }
}

void TodoField::FinishEdit() {
    if (isTitleEdit)
        finishKeyboardEdit();
    else if (m_editing)
        Modified();
    if (_inputField && _inputField->hasActiveFocus())
        _inputField->setFocus(false);
}

} // namespace todo
