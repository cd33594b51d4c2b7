#pragma once

#include <exception>
#include <functional>
#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include "toolkit/frame_pacer.h"
#include "toolkit/log.h"
#include "toolkit/scheduler.h"

class QQmlEngine;
class QQuickItem;
class QTimer;

namespace toolkit {

class Behaviour;
class GuiOverlay;

// Owns the clock and runs the frames. Per frame: input snapshot, fixed steps (0.02 s each, as many
// as the scaled elapsed time holds), Start of new behaviours, Update, resumption of due tasks,
// LateUpdate, the immediate-mode pass (OnGUI), drawing, end-of-frame tasks, then destruction of
// objects and scene loads asked for during the frame.
//
// In the app a timer paces the loop: 60 steps a second while the app is in use, a few a second at
// rest (FramePacer). A step never forces a drawing: Qt Quick draws when something changed. In tests
// step(dt) runs exactly one frame on a manual clock.
class Engine : public QObject {
    Q_OBJECT

public:
    // window may be null (model tests); then there are no scenes, only behaviours and tasks.
    Engine(QQmlEngine *qml, QQuickWindow *window, QObject *parent = nullptr);
    ~Engine() override;

    static Engine *instance() { return s_instance; }

    // One whole frame of dt unscaled seconds on the manual clock.
    void step(double dt);
    // Steps on the real clock from now on, paced by FramePacer.
    void runWithWindow();
    // Input arrived: back to the full rate at once.
    void wake();
    // Never drop to the low rate (a run that quits after a number of frames).
    void keepFullRate(bool keep) { m_keepFullRate = keep; }

    // Seconds until the next step as the pacer chooses it now, on the clock frames run on.
    double stepPeriod();
    // Something needs every frame: an animating behaviour or a task waiting for the next frame.
    bool needsEveryFrame() const;

    Scheduler &scheduler() { return m_scheduler; }
    QQmlEngine *qmlEngine() const { return m_qml; }
    QQuickWindow *window() const { return m_window; }
    QQuickItem *sceneLayer() const { return m_sceneLayer; }
    QQuickItem *persistentLayer() const { return m_persistentLayer; }
    GuiOverlay *guiOverlay() const { return m_gui; }

    // Starts, now, what the first shown frame of a hidden item would start: the behaviours at or
    // below it that are enabled and not hidden themselves. The item is shown for the call and
    // hidden again, with no frame drawn between, and the keyboard focus stays where it was. A screen
    // readied so in a quiet moment shows at once. Behaviours made by those starts start in the
    // item's first shown frame, as they would in a frame. Nothing happens to a shown item, or one
    // whose parent is hidden.
    void startAhead(QQuickItem *root);
    // Destroys the object and everything below it at the end of the frame, after OnDestroy.
    void destroyLater(QQuickItem *item);
    // Runs OnDestroy of every behaviour at or below item, now.
    void callOnDestroy(QObject *root);

    std::size_t behaviourCount() const { return m_behaviours.size() - m_holes; }

    // Runs fn, turning an exception into a log line naming the behaviour's operation.
    template <class F> static void guarded(const QObject *who, const char *what, F &&fn) {
        try {
            fn();
        } catch (const std::exception &e) {
            reportException(who, what, e.what());
        } catch (...) {
            reportException(who, what, "unknown exception");
        }
    }

signals:
    void frameFinished(long long frame);

private:
    friend class Behaviour;
    void registerBehaviour(Behaviour *b);
    void unregisterBehaviour(Behaviour *b);
    void beginFrame(double dt);
    void endFrame();
    void pacedStep();
    void scheduleNextStep();
    double clockNow() const;
    void compact();
    static void reportException(const QObject *who, const char *what, const char *message);

    static void start(Behaviour *b);
    template <class F> void forActive(const char *what, F &&call);

    static inline Engine *s_instance = nullptr;
    QQmlEngine *m_qml;
    QPointer<QQuickWindow> m_window;
    QQuickItem *m_sceneLayer = nullptr;
    QQuickItem *m_persistentLayer = nullptr;
    GuiOverlay *m_gui = nullptr;
    Scheduler m_scheduler;
    std::vector<Behaviour *> m_behaviours; // registration order; destroyed ones leave a null hole
    std::size_t m_holes = 0;
    std::vector<QPointer<QQuickItem>> m_toDestroy;
    double m_fixedAccumulator = 0;
    bool m_inFrame = false;
    bool m_windowPaced = false;
    QElapsedTimer m_realClock;
    qint64 m_lastFrameStartNs = -1;
    QTimer *m_stepTimer = nullptr;
    FramePacer m_pacer;
    bool m_keepFullRate = false;
};

} // namespace toolkit
