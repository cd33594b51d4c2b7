/*
 * Runs a timed text box in the scene. The static entry point passes a title and duration to the
 * registered pop-up, which stores them and moves to Start. While in that state, Update adds up
 * frame time and OnGUI draws, and once the time has passed the state becomes Off and both return
 * early.
 */
#include "shell/pop_up.h"

#include "shell/util.h"
#include "toolkit/frame_time.h"
#include "toolkit/gui.h"
#include "toolkit/log.h"

namespace shell {

void PopUp::PopUpStart(const QString &title, double max_time) {
    if (!_popup) {
        toolkit::Log::warning(QStringLiteral("No pop-up in this scene for: ") + title);
        return;
    }
    _popup->popupStart(title, max_time);
}

void PopUp::popupStart(const QString &title, double max_time) {
    _title = title;
    MaxTime = max_time;
    // Zeroing the timer gives a message that replaces one still showing its full time.
    timer = 0;
    _popupstat = PopUpStat::Start;
    emit changed();
}

void PopUp::Update() {
    if (_popupstat != PopUpStat::Start)
        return;
    timer += toolkit::Time::deltaTime();
    if (timer > MaxTime) {
        _popupstat = PopUpStat::Off;
        emit changed();
    }
}

// A phone window 360 wide gives scale 355 / 605, about 0.587: x becomes 58.7, width 293.4, height
// 117.4 and font 23, while y stays 500. A screen dimension of zero or less skips the limits for
// that axis.
PopUp::Layout PopUp::BoxLayout(bool phone, const QSizeF &screen, const QString &title) {
    constexpr double kEdge = 5; // pixels kept free at the window's edges
    Layout l = phone ? Layout{QRectF(100, 500, 500, 200), 40} : Layout{QRectF(60, 100, 100, 50), 15};
    if (phone && screen.width() > 0 && screen.width() < l.box.right() + kEdge) {
        const double scale = (screen.width() - kEdge) / (l.box.right() + kEdge);
        l.box = QRectF(l.box.x() * scale, l.box.y(), l.box.width() * scale, l.box.height() * scale);
        l.fontSize = std::max(1, int(l.fontSize * scale));
    }
    toolkit::GuiStyle style;
    style.fontSize = l.fontSize;
    const double maxWidth = screen.width() > 0 ? screen.width() - kEdge - l.box.x() : 1e9;
    QSizeF text = toolkit::Gui::LabelSize(title, l.box.width(), style);
    if (text.width() > l.box.width()) {
        // Widening changes where the text wraps, so it has to be measured again before the height
        // is checked.
        l.box.setWidth(std::max(l.box.width(), std::min(text.width(), maxWidth)));
        text = toolkit::Gui::LabelSize(title, l.box.width(), style);
    }
    if (text.height() > l.box.height())
        l.box.setHeight(text.height());
    // On a window 600 high, a box 200 high at y 500 moves up to 395; one taller than the window
    // stays at 0.
    if (screen.height() > 0 && l.box.bottom() > screen.height() - kEdge)
        l.box.moveTop(std::max(0.0, screen.height() - kEdge - l.box.height()));
    return l;
}

void PopUp::OnGUI() {
    if (_popupstat != PopUpStat::Start)
        return;
    const bool phone = Util::isRunningOnAndroid();
    const QSizeF screen = toolkit::Gui::ScreenSize();
    if (!m_laidOut || m_laidOut->phone != phone || m_laidOut->screen != screen || m_laidOut->title != _title)
        m_laidOut = LaidOut{phone, screen, _title, BoxLayout(phone, screen, _title)};
    const Layout &l = m_laidOut->layout;
    toolkit::Gui::Box(l.box);
    toolkit::GuiStyle style;
    style.fontSize = l.fontSize;
    toolkit::Gui::Label(l.box, _title, style);
}

} // namespace shell
