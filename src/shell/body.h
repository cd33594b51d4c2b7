#pragma once

#include <QEasingCurve>
#include <QPointer>
#include <QVariantList>
#include <QVector3D>

#include "shell/token.h"
#include "toolkit/behaviour.h"
#include "toolkit/task.h"

namespace shell {

// The boards of the to-do screen.
enum class MyScreen : qint32 {
    Main = 0,    // the to-do list with the month calendar, "BoardMain"
    Setting = 1, // the settings board, "BoardSetting"
    Text = 2,    // the note text editor of one to-do, "BoardText"
};

// Moves the object it sits on (the container of the three boards) between fixed local
// positions, so that one board is in view.
class PanelSlider : public toolkit::Behaviour {
    Q_OBJECT
    // A QEasingCurve::Type (in QML: Easing.OutCubic, …); the straight line by default.
    Q_PROPERTY(int animCurveType READ animCurveType WRITE setAnimCurveType NOTIFY changed)
    // Exactly two local positions (vector3d): 0 shows the note text board, 1 the settings board.
    Q_PROPERTY(QVariantList inPosition READ inPositionList WRITE setInPositionList NOTIFY changed)
    // The local position that shows the main board.
    Q_PROPERTY(QVector3D outPosition MEMBER outPosition NOTIFY changed)
    Q_PROPERTY(double duration MEMBER duration NOTIFY changed) // seconds of toolkit time
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    Q_INVOKABLE void SlideIn(int id) { StartCoroutine(StartSlidePanel(true, id)); }
    Q_INVOKABLE void SlideOut() { StartCoroutine(StartSlidePanel(false, 0)); }
    toolkit::Task StartSlidePanel(bool isSlideIn, int id);

    QEasingCurve animCurve{QEasingCurve::Linear};
    QVector3D inPosition[2];
    QVector3D outPosition;
    double duration = 1.0;

    int animCurveType() const { return int(animCurve.type()); }
    void setAnimCurveType(int type);
    QVariantList inPositionList() const;
    void setInPositionList(const QVariantList &list);

    QVector3D localPosition() const;
    void setLocalPosition(const QVector3D &p);

signals:
    void changed();
};

// The board switcher of the to-do screen; it also handles the back key there.
class Body : public Token {
    Q_OBJECT
    Q_PROPERTY(int screen READ screenValue NOTIFY screenChanged)
    QML_ELEMENT

public:
    using Token::Token;

    static inline QPointer<PanelSlider> _body; // the slider on the same object, taken at creation
    static inline MyScreen screen = MyScreen::Main;
    bool Is_Button = false; // the back key is locked out after a handled press

    // The board changes at once; the slide runs over the following frames.
    static void GoBoardText();
    static void GoBoardSetting();
    static void GoBoardMain();
    Q_INVOKABLE void goBoardText() { GoBoardText(); }
    Q_INVOKABLE void goBoardSetting() { GoBoardSetting(); }
    Q_INVOKABLE void goBoardMain() { GoBoardMain(); }

    int screenValue() const { return int(screen); }
    // Where the container of the boards sits (pixels, local x) so that the board on show fills a
    // view `width` pixels wide: the boards lie side by side as main, note text, settings.
    Q_INVOKABLE static double boardX(double width);

    static constexpr double kBackLockSeconds = 1.0;

    // Calls the Q_INVOKABLE method (a normalised signature such as "GoBack(bool)") on the board
    // object or its first behaviour that has it; false, with a log line, when none has.
    static bool InvokeOnBoard(const QString &boardName, const char *signature, QGenericArgument arg = {});

signals:
    void screenChanged();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static void setScreen(MyScreen s);
    toolkit::Task lockOut();
    bool m_lockOutRunning = false;
};

} // namespace shell
