/*
 * Drives the registered behaviours and their tasks through one frame, split into beginFrame and
 * endFrame, on either of two clocks. step takes its dt from the caller; runWithWindow hands over
 * to a single-shot timer, whose pacedStep measures real time, runs the frame and lets
 * scheduleNextStep ask the pacer for the next wait. Passes walk the behaviour list by index, so
 * behaviours may register or vanish meanwhile; their slots stay null until compact.
 */
#include "toolkit/engine.h"

#include <algorithm>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "toolkit/behaviour.h"
#include "toolkit/gui.h"
#include "toolkit/input.h"
#include "toolkit/input_collector.h"
#include "toolkit/scene_manager.h"
#include "toolkit/frame_time.h"

namespace toolkit {

namespace {
// Longer than the pacer's 0.25 s idle period, so a punctual step at rest keeps its whole elapsed
// time.
constexpr double kMaxDeltaTime = 1.0 / 3.0; // a stall never turns into a burst of fixed steps
} // namespace

Engine::Engine(QQmlEngine *qml, QQuickWindow *window, QObject *parent)
    : QObject(parent), m_qml(qml), m_window(window) {
    s_instance = this;
    // Time and Input hold static state that outlives an engine, so each new engine resets it.
    Time::reset();
    Input::clear();
    m_realClock.start();
    // Qt 6.4 looks for static modules' qmldir files under qrc:/qt-project.org/imports only; ours sit
    // at qrc:/<URI path>/, and without this their QML-file types are not found by import.
    if (m_qml)
        m_qml->addImportPath(QStringLiteral("qrc:/"));
    if (m_window) {
        auto *root = m_window->contentItem();
        auto makeLayer = [root](const char *name, qreal z) {
            auto *layer = new QQuickItem(root);
            layer->setObjectName(QString::fromLatin1(name));
            layer->setSize(root->size());
            layer->setZ(z);
            // The layer is the connection's context object, so the lambda is disconnected when the
            // layer is destroyed.
            QObject::connect(root, &QQuickItem::widthChanged, layer,
                             [layer, root] { layer->setWidth(root->width()); });
            QObject::connect(root, &QQuickItem::heightChanged, layer,
                             [layer, root] { layer->setHeight(root->height()); });
            return layer;
        };
        m_sceneLayer = makeLayer("__scenes", 0);
        m_persistentLayer = makeLayer("__kept", 1);
        m_gui = new GuiOverlay(root);
        m_gui->setZ(1000);
        m_window->installEventFilter(new InputCollector(this));
    }
}

Engine::~Engine() {
    SceneManager::unloadAll();
    m_scheduler.clear();
    // Cleared last, so behaviours destroyed by the lines above can still find the engine; a newer
    // engine's pointer is left alone.
    if (s_instance == this)
        s_instance = nullptr;
}

void Engine::registerBehaviour(Behaviour *b) {
    m_behaviours.push_back(b);
}

void Engine::unregisterBehaviour(Behaviour *b) {
    auto it = std::find(m_behaviours.begin(), m_behaviours.end(), b);
    // Erasing here would shift later entries under a running pass and make it skip one, so the
    // slot is only nulled.
    if (it != m_behaviours.end()) {
        *it = nullptr;
        ++m_holes;
    }
    m_scheduler.stopAll(b);
}

void Engine::reportException(const QObject *who, const char *what, const char *message) {
    const QString name = who ? QString::fromLatin1(who->metaObject()->className()) : QStringLiteral("?");
    Log::exception(QStringLiteral("%1.%2: %3").arg(name, QLatin1String(what), QString::fromUtf8(message)),
                   StackTrace::here(QStringLiteral("toolkit::Engine::reportException(")));
}

void Engine::start(Behaviour *b) {
    // Set before the call, so a Start that throws is not repeated on the next frame.
    b->m_started = true;
    guarded(b, "Start", [b] { b->Start(); });
}

template <class F> void Engine::forActive(const char *what, F &&call) {
    // Behaviours added during the pass wait for the next frame.
    const std::size_t n = m_behaviours.size();
    // The slot is read afresh each time because a call may null it or make the vector reallocate.
    // n stays in range since the list shrinks only in compact, at the end of a frame.
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour *b = m_behaviours[i];
        if (b && b->m_started && b->isActiveAndEnabled())
            guarded(b, what, [&] { call(b); });
    }
}

void Engine::beginFrame(double dt) {
    m_inFrame = true;
    // At time scale 1 the cap allows at most 17 fixed steps of 0.02 s in a frame, counting the
    // remainder carried over.
    dt = std::clamp(dt, 0.0, kMaxDeltaTime);
    ++Time::s_frameCount;
    Time::s_unscaledDeltaTime = dt;
    Time::s_unscaledTime += dt;
    Time::s_realtime = m_windowPaced ? m_realClock.nsecsElapsed() / 1e9 : Time::s_realtime + dt;
    Time::s_deltaTime = dt * Time::s_timeScale;
    Time::s_time += Time::s_deltaTime;
    if (Input::beginFrame())
        m_pacer.noteInput(clockNow());

    m_fixedAccumulator += Time::s_deltaTime;
    // The small tolerance lets a remainder that rounding left just under 0.02 still count as a
    // step. With an empty accumulator, 0.05 s runs two steps and carries 0.01 s over.
    while (m_fixedAccumulator >= Time::s_fixedDeltaTime - 1e-9) {
        m_fixedAccumulator -= Time::s_fixedDeltaTime;
        Time::s_fixedTime += Time::s_fixedDeltaTime;
        forActive("FixedUpdate", [](Behaviour *b) { b->FixedUpdate(); });
    }

    // Starting comes after the fixed steps, so a behaviour started here gets its first FixedUpdate
    // in a later frame at the earliest. Hidden or disabled ones are tested again each frame.
    const std::size_t n = m_behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour *b = m_behaviours[i];
        if (b && !b->m_started && b->isActiveAndEnabled())
            start(b);
    }
    forActive("Update", [](Behaviour *b) { b->Update(); });
    m_scheduler.resumeFrameWaits(Time::s_frameCount, Time::s_time, Time::s_realtime);
    forActive("LateUpdate", [](Behaviour *b) { b->LateUpdate(); });

    if (m_gui) {
        m_gui->beginPass();
        forActive("OnGUI", [](Behaviour *b) { b->OnGUI(); });
        m_gui->endPass();
    }
}

void Engine::startAhead(QQuickItem *root) {
    // isVisible also reflects the ancestors, so under a hidden parent setVisible(true) would not
    // make the behaviours active.
    if (!root || root->isVisible() || (root->parentItem() && !root->parentItem()->isVisible()))
        return;
    const auto below = [root](const QQuickItem *item) {
        for (; item; item = item->parentItem())
            if (item == root)
                return true;
        return false;
    };
    // Hiding the item again can take the focus from something inside it. A QPointer is used
    // because a Start may delete the focused item.
    const QPointer<QQuickItem> focused = m_window ? m_window->activeFocusItem() : nullptr;
    root->setVisible(true);
    const std::size_t n = m_behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour *b = m_behaviours[i];
        if (b && !b->m_started && b->isActiveAndEnabled() && below(b->item()))
            start(b);
    }
    root->setVisible(false);
    if (focused && focused->isVisible() && m_window->activeFocusItem() != focused)
        focused->forceActiveFocus(Qt::OtherFocusReason);
}

void Engine::endFrame() {
    // Runs before the queue is taken, so objects these tasks pass to destroyLater still go in this
    // frame.
    m_scheduler.resumeEndOfFrame();

    // Taking the whole queue first keeps the loop valid when an OnDestroy calls destroyLater; such
    // additions wait for the next frame's end. Entries already deleted along with an ancestor read
    // as null.
    auto doomed = std::exchange(m_toDestroy, {});
    for (auto &item : doomed) {
        if (item) {
            callOnDestroy(item);
            delete item.data();
        }
    }
    const QString scene = SceneManager::activeSceneName();
    SceneManager::performPendingLoad();
    if (SceneManager::activeSceneName() != scene)
        m_pacer.noteActivity(clockNow());
    // No pass is walking the list here, so indices may change.
    compact();
    m_inFrame = false;
    emit frameFinished(Time::s_frameCount);
}

void Engine::step(double dt) {
    beginFrame(dt);
    if (m_window && m_window->isExposed())
        m_window->update();
    endFrame();
}

void Engine::compact() {
    // With 100 slots the limit is 25 + 16 = 41, so the 42nd hole triggers the sweep. The constant
    // keeps short lists from being swept for a few holes.
    if (m_holes > m_behaviours.size() / 4 + 16) {
        std::erase(m_behaviours, nullptr);
        m_holes = 0;
    }
}

void Engine::destroyLater(QQuickItem *item) {
    if (!item)
        return;
    m_toDestroy.emplace_back(item);
    // In this case the item is already deleted when the call returns, so the caller must not use
    // it afterwards.
    if (!m_inFrame && !m_windowPaced) {
        // Outside a frame (set-up code, tests between steps) there is nothing to wait for.
        auto doomed = std::exchange(m_toDestroy, {});
        for (auto &d : doomed)
            if (d) {
                callOnDestroy(d);
                delete d.data();
            }
    }
}

void Engine::callOnDestroy(QObject *root) {
    auto visit = [](Behaviour *b) {
        // The flag makes OnDestroy run once even when both an object and its ancestor are queued.
        if (!b->m_destroyCalled) {
            b->m_destroyCalled = true;
            guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
        }
    };
    // findChildren searches all levels below root but leaves out root itself, hence the separate
    // check.
    if (auto *b = qobject_cast<Behaviour *>(root))
        visit(b);
    for (auto *b : root->findChildren<Behaviour *>())
        visit(b);
}

double Engine::clockNow() const {
    // Times given to the pacer must come from the same clock that nextPeriod is asked with.
    return m_windowPaced ? m_realClock.nsecsElapsed() / 1e9 : Time::s_realtime;
}

bool Engine::needsEveryFrame() const {
    if (m_scheduler.wantsNextFrame())
        return true;
    // A hidden or disabled animation does not hold the engine at the full rate.
    for (Behaviour *b : m_behaviours)
        if (b && b->m_started && b->IsAnimating() && b->isActiveAndEnabled())
            return true;
    return false;
}

double Engine::stepPeriod() {
    const bool shown = !m_window || (m_window->isExposed() && m_window->visibility() != QWindow::Minimized &&
                                     m_window->visibility() != QWindow::Hidden);
    return m_pacer.nextPeriod(clockNow(), m_keepFullRate || needsEveryFrame(),
                              m_scheduler.untilTimedWait(Time::s_time, Time::s_realtime, Time::s_timeScale),
                              shown);
}

void Engine::runWithWindow() {
    if (!m_window || m_windowPaced)
        return;
    // Set before noteActivity, because it switches clockNow to the real clock.
    m_windowPaced = true;
    m_pacer.noteActivity(clockNow());
    m_stepTimer = new QTimer(this);
    m_stepTimer->setSingleShot(true);
    m_stepTimer->setTimerType(Qt::PreciseTimer);
    connect(m_stepTimer, &QTimer::timeout, this, &Engine::pacedStep);
    // Drawn frames tell an animation of Qt Quick's own (a flick, a transition) from rest. The
    // signal may come from the render thread: queued to this one.
    connect(
        m_window, &QQuickWindow::frameSwapped, this, [this] { m_pacer.noteFrameDrawn(clockNow()); },
        Qt::QueuedConnection);
    connect(m_window, &QWindow::visibilityChanged, this, [this] { wake(); });
    m_stepTimer->start(0);
}

void Engine::wake() {
    if (!m_windowPaced)
        return;
    m_pacer.noteInput(clockNow());
    // A step already due soon stays; one far off at the low rate comes now.
    const int soonMs = int(FramePacer::kFullPeriod * 1000);
    if (!m_inFrame && m_stepTimer->remainingTime() > soonMs)
        m_stepTimer->start(0);
}

void Engine::pacedStep() {
    if (m_inFrame)
        return;
    const qint64 now = m_realClock.nsecsElapsed();
    // The first paced step has no predecessor and gets 0, so set-up time does not count as
    // elapsed.
    const double dt = m_lastFrameStartNs < 0 ? 0.0 : (now - m_lastFrameStartNs) / 1e9;
    m_lastFrameStartNs = now;
    beginFrame(dt);
    endFrame();
    scheduleNextStep();
}

void Engine::scheduleNextStep() {
    const qint64 sinceStart = m_realClock.nsecsElapsed() - m_lastFrameStartNs;
    // The frame's own duration is subtracted to hold the rate: a 16.67 ms period after 5 ms of
    // work leaves 11.67 ms, cut to 11. An overrun starts the next step at once.
    const qint64 waitNs = qint64(stepPeriod() * 1e9) - sinceStart;
    m_stepTimer->start(waitNs > 1'000'000 ? int(waitNs / 1'000'000) : 0);
}

} // namespace toolkit
