/*
 * Turns frame time and pointer state into press and swipe signals. LongPress is started by
 * ClickDown and advanced by Update, while Swipe polls the primary pointer itself. They meet in the
 * static LongPress::cancel: a drag raises it, and the next LongPress that updates with a press in
 * progress takes it and ends that press. Swipe::Start must have filled the corners before a press
 * can fall inside them.
 */
#include "shell/gestures.h"

#include "shell/my_canvas.h"
#include "toolkit/frame_time.h"
#include "toolkit/input.h"
#include "toolkit/log.h"

using toolkit::Input;
using toolkit::Log;

namespace shell {

void LongPress::Start() {
    _pressStatus = PressStaus::None;
    time = 0;
}

void LongPress::ClickDown() {
    // A second press before the release neither restarts the timing nor clears a pending cancel.
    if (_pressStatus != PressStaus::None)
        return;
    // A cancel left over from a drag that ended before this press must not stop it.
    cancel = false;
    _pressStatus = PressStaus::Tounch;
    emit changed();
}

void LongPress::ClickUp() {
    _pressStatus = PressStaus::None;
    time = 0;
    emit changed();
    // Sent for every release, including that of a cancelled press.
    emit untouchEvent();
}

void LongPress::Update() {
    if (_pressStatus == PressStaus::None)
        return;
    if (cancel) {
        _pressStatus = PressStaus::None;
        cancel = false;
        emit changed();
    }
    if (_pressStatus == PressStaus::Tounch) {
        time += toolkit::Time::deltaTime();
        // With frames of 0.125 s and the default times, the fourth frame reaches 0.5 and selects.
        // The block below then adds 0.125 again, and 0.625 passes RequiredTime, so both events
        // come in one frame.
        if (time > SelectTime) {
            _pressStatus = PressStaus::Selected;
            emit changed();
            emit selectEvent();
        }
    }
    // In the frame that reaches Selected this adds the frame's time a second time, by design.
    if (_pressStatus == PressStaus::Selected) {
        time += toolkit::Time::deltaTime();
        if (time > RequiredTime) {
            // Neither timed block runs in this state, so lpEvent comes once until ClickUp and a
            // new ClickDown.
            _pressStatus = PressStaus::LongPressed;
            emit changed();
            emit lpEvent();
            time = 0;
        }
    }
}

static QString point(QPointF p) {
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// Its own inverse, so the same call converts in both directions.
static QPointF yUp(QPointF canvasLocal) {
    return {canvasLocal.x(), -canvasLocal.y()};
}

void Swipe::Start() {
    state = State::Idle;
    if (QQuickItem *it = item()) {
        // The rectangle in the canvas's coordinates (the parent's when there is no canvas).
        QQuickItem *canvas = MyCanvas::GetCanvas() ? MyCanvas::GetCanvas()->item() : it->parentItem();
        const QRectF r = canvas ? it->mapRectToItem(canvas, QRectF(0, 0, it->width(), it->height()))
                                : QRectF(it->position(), it->size());
        // Qt's bottom has the larger y, so negating makes it the smaller one: a rectangle at (10,
        // 20) sized 100 by 50 gives (10, -70) and (110, -20). IsIn relies on ObjPos1 being below
        // and left of ObjPos2.
        ObjPos1 = yUp(r.bottomLeft());
        ObjPos2 = yUp(r.topRight());
    }
    LogObjPos();
}

void Swipe::LogObjPos() {
    Log::info(QStringLiteral("center: ") + point((ObjPos1 + ObjPos2) / 2));
    Log::info(QStringLiteral("Objpos1 = ") + point(ObjPos1));
    Log::info(QStringLiteral("Objpos2 = ") + point(ObjPos2));
}

// Strict comparisons: a point on the edge is outside, and an empty rectangle contains nothing.
bool Swipe::IsIn(QPointF pos) const {
    return ObjPos1.x() < pos.x() && pos.x() < ObjPos2.x() && ObjPos1.y() < pos.y() && pos.y() < ObjPos2.y();
}

QPointF Swipe::GetMousePos() {
    QPointF window = Input::mousePosition();
    if (Input::touchCount() > 0)
        window = Input::GetTouch(0).position;
    return yUp(MyCanvas::GetCanvasPosFromWorld(window));
}

// The primary pointer: the first touch on a touch screen, else the left mouse button.
static bool pointerWentDown() {
    if (Input::touchCount() > 0)
        return Input::GetTouch(0).phase == toolkit::Touch::Began;
    return Input::GetMouseButtonDown(0);
}

static bool pointerWentUp() {
    if (Input::touchCount() > 0) {
        const auto phase = Input::GetTouch(0).phase;
        // A cancelled touch must count as a release, or the state would stay Down.
        return phase == toolkit::Touch::Ended || phase == toolkit::Touch::Canceled;
    }
    return Input::GetMouseButtonUp(0);
}

void Swipe::ApplyTouchSpace() {
    if (!TouchSpace || !TouchSpace->parentItem())
        return;
    QQuickItem *canvas = MyCanvas::GetCanvas() ? MyCanvas::GetCanvas()->item()
                         : item()              ? item()->parentItem()
                                               : nullptr;
    if (!canvas)
        return;
    const QPointF centre = yUp((ObjPos1 + ObjPos2) / 2); // back to y down
    const QPointF local = TouchSpace->parentItem()->mapFromItem(canvas, centre);
    // Positions are top-left corners, so half the marker's size is taken off to centre it.
    TouchSpace->setPosition(local - QPointF(TouchSpace->width() / 2, TouchSpace->height() / 2));
}

void Swipe::Update() {
    if (pointerWentDown() && state == State::Idle) {
        startPosition = GetMousePos();
        if (IsIn(startPosition)) {
            isExcutedStartEvent = false;
            state = State::Down;
            // Makes the first frame's movement start from the press point, not from the previous
            // drag.
            CrtPos = startPosition;
            emit changed();
        }
    }
    // Handled before the drag step, so the release frame sends no syncSwipeEvent. endEvent comes
    // even when no startEvent did; a release outside the rectangle gives no swipe.
    if (pointerWentUp() && state == State::Down) {
        emit endEvent();
        state = State::Idle;
        emit changed();
        const QPointF p = GetMousePos();
        if (IsIn(p)) {
            endPosition = p;
            const QPointF d = p - startPosition;
            // The axes are judged separately: a travel of (30, -25) with a margin of 20 emits both
            // right and down.
            if (d.x() > margin_distance)
                emit swipeEventRight();
            else if (d.x() < -margin_distance)
                emit swipeEventLeft();
            if (d.y() > margin_distance)
                emit swipeEventUp();
            else if (d.y() < -margin_distance)
                emit swipeEventDown();
        }
    }
    if (state == State::Down) {
        const QPointF p = GetMousePos();
        const QPointF delta = p - CrtPos;
        // Updated even for movements below the threshold, so slow drifting does not add up to a
        // drag.
        CrtPos = p;
        // Compares squares to avoid a root: (0.3, 0.3) gives 0.18, above 0.16, and counts.
        if (QPointF::dotProduct(delta, delta) > margin_delta * margin_delta) {
            LongPress::PressInit();
            if (!isExcutedStartEvent) {
                isExcutedStartEvent = true;
                emit startEvent();
            }
            // A movement of (4, -2) is sent as (10, -5).
            emit syncSwipeEvent(delta * 2.5);
        }
    }
}

} // namespace shell
