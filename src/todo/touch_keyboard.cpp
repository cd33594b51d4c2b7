/*
 * Opens the on-screen keyboard on a text input and lets its owner poll for the end of typing.
 * Open() hands over ownership, and destroying the object hides the keyboard through close(), which
 * acts only once.
 */
#include "todo/touch_keyboard.h"

#include "shell/item_text.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace todo {

TouchKeyboard::TouchKeyboard(QQuickItem *input) : m_input(input) {
    // TextInput and TextField announce the done / return key as accepted().
    if (input && input->metaObject()->indexOfSignal("accepted()") >= 0)
        connect(input, SIGNAL(accepted()), this, SLOT(onAccepted()));
}

std::unique_ptr<TouchKeyboard> TouchKeyboard::Open(QQuickItem *input, const QString &text) {
    if (!input)
        return nullptr;
    std::unique_ptr<TouchKeyboard> keyboard(new TouchKeyboard(input));
    input->setProperty("text", text);
    input->forceActiveFocus();
    if (QInputMethod *im = QGuiApplication::inputMethod()) {
        im->show();
        keyboard->m_wasShown = im->isVisible();
    }
    return keyboard;
}

TouchKeyboard::~TouchKeyboard() {
    close();
}

bool TouchKeyboard::done() {
    if (m_closed)
        return true;
    QInputMethod *im = QGuiApplication::inputMethod();
    const bool visible = im && im->isVisible();
    if (visible)
        m_wasShown = true;
    // A hidden keyboard counts as closed only after it was seen visible, here or in Open();
    // otherwise a poll made before it appears would end the input at once.
    return m_accepted || !m_input || !m_input->hasActiveFocus() || (m_wasShown && !visible);
}

QString TouchKeyboard::text() const {
    return shell::ItemText::get(m_input);
}

void TouchKeyboard::close() {
    if (m_closed)
        return;
    m_closed = true;
    if (QInputMethod *im = QGuiApplication::inputMethod())
        im->hide();
}

} // namespace todo
