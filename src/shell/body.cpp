// The board switcher of the to-do screen and its sliding panel.
#include "shell/body.h"

#include <QMetaMethod>
#include <QQuickItem>

#include "shell/my_canvas.h"
#include "shell/util.h"
#include "toolkit/frame_time.h"
#include "toolkit/log.h"
#include "toolkit/scene_manager.h"

using toolkit::Log;
using toolkit::Time;

namespace shell {

void PanelSlider::setAnimCurveType(int type) {
    if (type < 0 || type >= QEasingCurve::NCurveTypes) {
        Log::warning(QStringLiteral("PanelSlider: unknown easing curve %1").arg(type));
        return;
    }
    animCurve = QEasingCurve(QEasingCurve::Type(type));
    emit changed();
}

QVariantList PanelSlider::inPositionList() const {
    return {QVariant::fromValue(inPosition[0]), QVariant::fromValue(inPosition[1])};
}

void PanelSlider::setInPositionList(const QVariantList &list) {
    if (list.size() != 2)
        Log::warning(
            QStringLiteral("PanelSlider: inPosition needs exactly 2 positions, got %1").arg(list.size()));
    // A list of the wrong length is still taken: missing entries become (0, 0, 0) and extra ones
    // are dropped.
    for (int i = 0; i < 2; ++i)
        inPosition[i] = i < list.size() ? list[i].value<QVector3D>() : QVector3D();
    emit changed();
}

QVector3D PanelSlider::localPosition() const {
    return item() ? QVector3D(float(item()->x()), float(item()->y()), float(item()->z())) : QVector3D();
}

void PanelSlider::setLocalPosition(const QVector3D &p) {
    if (!item())
        return;
    item()->setPosition(QPointF(p.x(), p.y()));
    item()->setZ(p.z());
}

toolkit::Task PanelSlider::StartSlidePanel(bool isSlideIn, int id) {
    // The id picks an entry of the two-element array, so it is checked before use; sliding out
    // ignores it.
    if (isSlideIn && (id < 0 || id > 1)) {
        Log::error(QStringLiteral("PanelSlider: no in-position %1").arg(id));
        co_return;
    }
    const double startTime = Time::time();
    // Starts from where the panel is now, not from a fixed board position. From x = 0 to -400 with
    // a linear curve and a duration of 1, the panel stands at -100 after 0.25 seconds.
    const QVector3D startPosition = localPosition();
    const QVector3D target = isSlideIn ? inPosition[id] : outPosition;
    const QVector3D distance = target - startPosition;
    // A duration of 0 or less lands at once.
    while (Time::time() - startTime < duration) {
        const double t = (Time::time() - startTime) / duration;
        setLocalPosition(startPosition + distance * float(animCurve.valueForProgress(t)));
        co_await toolkit::NextFrame{};
    }
    // The loop ends without drawing the final step, so the exact target is set here whatever the
    // last frame's time or the curve's end value.
    setLocalPosition(startPosition + distance);
}

void Body::Awake() {
    // The slider is shared by all Body objects through a static pointer, so the one that woke last
    // decides which panel the static Go methods move.
    _body = toolkit::getComponent<PanelSlider>(item());
}

void Body::Start() {
    setScreen(MyScreen::Main);
}

void Body::setScreen(MyScreen s) {
    // The board on show is static and changes even without a slider. The signal needs an object,
    // so it is sent from the Body that sits beside the slider.
    screen = s;
    if (_body && _body->item())
        if (auto *body = toolkit::getComponent<Body>(_body->item()))
            emit body->screenChanged();
}

void Body::GoBoardText() {
    if (_body)
        _body->SlideIn(0);
    setScreen(MyScreen::Text);
}

void Body::GoBoardSetting() {
    if (_body)
        _body->SlideIn(1);
    setScreen(MyScreen::Setting);
}

void Body::GoBoardMain() {
    if (_body)
        _body->SlideOut();
    setScreen(MyScreen::Main);
}

bool Body::InvokeOnBoard(const QString &boardName, const char *signature, QGenericArgument arg) {
    QQuickItem *board = MyCanvas::Find<QQuickItem>(boardName);
    if (!board) {
        Log::error(QStringLiteral("Not found board ") + boardName);
        return false;
    }
    const QByteArray sig(signature);
    // Lookup needs the full signature but invokeMethod the bare name: "GoBack(bool)" is cut to
    // "GoBack".
    const QByteArray name = sig.left(sig.indexOf('('));
    auto tryOn = [&](QObject *o) {
        if (o->metaObject()->indexOfMethod(sig.constData()) < 0)
            return false;
        // A default-made argument has no name, which marks a call without parameters.
        return arg.name() ? QMetaObject::invokeMethod(o, name.constData(), arg)
                          : QMetaObject::invokeMethod(o, name.constData());
    };
    if (tryOn(board))
        return true;
    // Child items are skipped, so only behaviours attached to the board itself are tried, not the
    // parts drawn inside it.
    for (QObject *child : board->children())
        if (!qobject_cast<QQuickItem *>(child) && tryOn(child))
            return true;
    Log::error(QStringLiteral("%1 has no %2").arg(boardName, QString::fromLatin1(signature)));
    return false;
}

void Body::Update() {
    // Is_Button makes one press count once. Presses during the lock fall through to the code below
    // and do nothing.
    if (Util::BackButton() && !Is_Button) {
        Is_Button = true;
        switch (screen) {
        case MyScreen::Main:
            Log::info(QStringLiteral("ApplicationFinish"));
            break;
        case MyScreen::Setting:
            InvokeOnBoard(QStringLiteral("BoardSetting"), "OnClickBack()");
            break;
        case MyScreen::Text:
            InvokeOnBoard(QStringLiteral("BoardText"), "GoBack(bool)", Q_ARG(bool, true));
            break;
        }
        return;
    }
    // The lock starts counting on a later update than the press; m_lockOutRunning keeps the
    // following frames from starting more timers.
    if (Is_Button && !m_lockOutRunning) {
        m_lockOutRunning = true;
        StartCoroutine(lockOut());
    }
}

toolkit::Task Body::lockOut() {
    co_await toolkit::WaitForSeconds{kBackLockSeconds};
    Is_Button = false;
    m_lockOutRunning = false;
}

// The order on screen differs from the enum's numbers. For a width of 360, main gives 0, text -360
// and settings -720.
double Body::boardX(double width) {
    switch (screen) {
    case MyScreen::Text:
        return -width;
    case MyScreen::Setting:
        return -2 * width;
    case MyScreen::Main:
        break;
    }
    return 0;
}

} // namespace shell
