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

QRectF PopUp::BoxRect(bool phone) {
    return phone ? QRectF(100, 500, 500, 200) : QRectF(60, 100, 100, 50);
}

void PopUp::OnGUI() {
    if (_popupstat != PopUpStat::Start)
        return;
    const bool phone = Util::isRunningOnAndroid();
    const QRectF box = BoxRect(phone);
    toolkit::Gui::Box(box);
    toolkit::GuiStyle style;
    style.fontSize = FontSize(phone);
    toolkit::Gui::Label(box, _title, style);
}

} // namespace shell
