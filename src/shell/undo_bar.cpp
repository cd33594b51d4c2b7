#include "shell/undo_bar.h"

#include "toolkit/frame_time.h"
#include "toolkit/input.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace shell {

UndoBar::~UndoBar() {
    if (s_current == this)
        s_current = nullptr;
}

void UndoBar::Awake() {
    s_current = this;
}

void UndoBar::Offer(const QString &text, std::function<void()> undo) {
    UndoBar *bar = s_current;
    if (!bar) {
        Log::info(QStringLiteral("%1 (no undo bar on this screen)").arg(text));
        return;
    }
    bar->m_text = text;
    bar->m_undo = std::move(undo);
    bar->m_shown = 0;
    emit bar->changed();
}

void UndoBar::Undo() {
    if (!m_undo)
        return;
    // Taken first: the undo may offer again or end this scene.
    std::function<void()> undo = std::move(m_undo);
    m_undo = nullptr;
    m_text.clear();
    emit changed();
    undo();
}

void UndoBar::Dismiss() {
    if (!m_undo)
        return;
    m_undo = nullptr;
    m_text.clear();
    emit changed();
}

void UndoBar::Update() {
    if (!m_undo)
        return;
    // Ctrl+Z from the frame's keys as well as the QML shortcut, which needs an active window (a
    // session without a window manager has none).
    if (toolkit::Input::GetKeyDown(Qt::Key_Z) && toolkit::Input::GetKey(Qt::Key_Control)) {
        Undo();
        return;
    }
    m_shown += toolkit::Time::unscaledDeltaTime();
    if (m_shown >= kSeconds)
        Dismiss();
}

} // namespace shell
