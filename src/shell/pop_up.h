#pragma once

#include <QPointer>
#include <QString>

#include "toolkit/behaviour.h"

namespace shell {

// A short text in a box over the screen for a given number of seconds ("Saved").
class PopUp : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(double maxTime MEMBER MaxTime NOTIFY changed) // MaxTime, seconds
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    QML_ELEMENT

public:
    enum class PopUpStat : qint32 { Off = 0, Start = 1, Finished = 2 };

    using Behaviour::Behaviour;

    PopUpStat _popupstat = PopUpStat::Off;
    static inline QPointer<PopUp> _popup; // the pop-up of the current scene
    double timer = 0;                     // seconds shown so far
    double MaxTime = 1;
    QString _title;

    // On the registered pop-up; nothing (a log line) when the scene has none.
    static void PopUpStart(const QString &title, double max_time);
    Q_INVOKABLE void popupStart(const QString &title, double max_time);

    bool showing() const { return _popupstat == PopUpStat::Start; }

    // Screen pixels from the top-left, and the font size in pixels.
    static QRectF BoxRect(bool phone);
    static int FontSize(bool phone) { return phone ? 40 : 15; }

signals:
    void changed();

protected:
    void Awake() override { _popup = this; }
    void Update() override;
    void OnGUI() override;
};

} // namespace shell
