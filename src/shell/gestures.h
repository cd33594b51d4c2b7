#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

#include "shell/token.h"
#include "toolkit/behaviour.h"

namespace shell {

// Turns a press on a widget into timed events: selected after SelectTime, long-pressed after
// RequiredTime (both counted from the press), released. The widget's pointer handlers call
// ClickDown and ClickUp, for example
//   MouseArea { onPressed: press.ClickDown(); onReleased: press.ClickUp(); onCanceled: press.ClickUp() }
// The events LpEvent, SelectEvent and UntouchEvent are the signals lpEvent, selectEvent and
// untouchEvent: QML binds on-handlers only to signals named in lower camel case, so a scene writes
//   Shell.LongPress { id: press; onLpEvent: … ; onUntouchEvent: … }
class LongPress : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(double requiredTime MEMBER RequiredTime NOTIFY changed) // RequiredTime, seconds
    Q_PROPERTY(double selectTime MEMBER SelectTime NOTIFY changed)     // SelectTime, seconds
    Q_PROPERTY(int pressStatus READ pressStatus NOTIFY changed)
    QML_ELEMENT

public:
    enum class PressStaus : qint32 { None = 0, Tounch = 1, Selected = 2, LongPressed = 3, UnTounched = 4 };

    using Behaviour::Behaviour;

    double RequiredTime = 0.5;
    double SelectTime = 0.4;
    double time = 0; // seconds held so far
    PressStaus _pressStatus = PressStaus::None;
    static inline bool cancel = false; // a pending request to cancel a press

    Q_INVOKABLE void ClickDown();
    Q_INVOKABLE void ClickUp();
    // Cancels one press in progress (a drag started).
    static void PressInit() { cancel = true; }

    int pressStatus() const { return int(_pressStatus); }

signals:
    void lpEvent();
    void selectEvent();
    void untouchEvent();
    void changed();

protected:
    void Start() override;
    void Update() override;
};

// Watches presses of the primary pointer that begin inside its object's rectangle: reports the
// drag while it lasts and, on release, a swipe when the pointer travelled far enough. Its events
// (SwipeEventRight, …, StartEvent, EndEvent, SyncSwipeEvent) are signals in lower camel case, for
// the same reason as LongPress's: Shell.Swipe { onSwipeEventLeft: … ; onSyncSwipeEvent: (delta) => … }
//
// Positions are in the canvas's local coordinates with y turned to grow upwards (the toolkit's
// and Qt's y grows downwards), so that "up" is up on the screen: ObjPos1 is the lower-left corner,
// a positive d.y is a move up, and syncSwipeEvent's vector points the way the finger moved.
class Swipe : public Token {
    Q_OBJECT
    Q_PROPERTY(double margin_distance MEMBER margin_distance NOTIFY changed)
    Q_PROPERTY(double margin_delta MEMBER margin_delta NOTIFY changed)
    Q_PROPERTY(QQuickItem *touchSpace MEMBER TouchSpace NOTIFY changed) // TouchSpace
    Q_PROPERTY(int state READ stateValue NOTIFY changed)
    QML_ELEMENT

public:
    enum class State : qint32 { Idle = 0, Down = 1 };

    using Token::Token;

    QPointF startPosition, endPosition;
    bool isExcutedStartEvent = false;
    QPointer<QQuickItem> TouchSpace; // an optional marker of the active rectangle
    double margin_distance = 20;     // minimum travel for a swipe, per axis
    double margin_delta = 0.4;       // minimum movement per frame for the drag to count
    State state = State::Idle;
    QPointF ObjPos1, ObjPos2; // lower-left and upper-right corners of the active rectangle
    QPointF CrtPos;           // pointer position in the previous frame

    bool IsIn(QPointF pos) const;
    // The primary pointer in canvas-local coordinates, y up.
    static QPointF GetMousePos();
    Q_INVOKABLE void ApplyTouchSpace();
    Q_INVOKABLE void LogObjPos();

    int stateValue() const { return int(state); }

signals:
    void swipeEventRight();
    void swipeEventLeft();
    void swipeEventUp();
    void swipeEventDown();
    void startEvent();
    void endEvent();
    void syncSwipeEvent(QPointF delta);
    void changed();

protected:
    void Start() override;
    void Update() override;
};

} // namespace shell
