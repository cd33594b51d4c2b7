#pragma once

#include <vector>

#include <QColor>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QUrl>

namespace Gravelmoor {

// Falling or blowing particles (rain, snow, dust), each drawn as one small image, moved in steps:
// kStepsPerSecond times a second of scaled time, each step by velocity × the time since the last,
// so that a particle crosses the screen at its velocity however seldom it is drawn. Between steps
// nothing changes and Qt Quick draws no frame for it; a frame of the display's rate costs a
// software renderer (Mesa's llvmpipe) a whole-window redraw.
//
// Emission is that of a Qt Quick Particles Emitter: `emitRate` particles a second at random points
// of the emitter rectangle (item pixels), each living `lifeSpan` ms, with a velocity of
// `velocity` ± `variation` pixels a second on each axis, drawn `particleSize` pixels square with
// the image `source` (white on transparent) tinted `color` and turned `particleAngle` degrees.
// `enabled` starts and stops the emission, as the toolkit's ParticleEmitter expects of an emitter
// (it shadows QQuickItem's, as Qt's Emitter does); particles already out go on to the end of their
// lives. A particle whose top passes `floor` (item y) ends there: below it the scene's ground hides
// it.
class ParticleField : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ emitting WRITE setEmitting NOTIFY emittingChanged)
    Q_PROPERTY(qreal emitRate MEMBER m_emitRate NOTIFY changed)
    Q_PROPERTY(int lifeSpan MEMBER m_lifeSpan NOTIFY changed)
    Q_PROPERTY(QRectF emitterRect MEMBER m_emitterRect NOTIFY changed)
    Q_PROPERTY(QPointF velocity MEMBER m_velocity NOTIFY changed)
    Q_PROPERTY(QPointF variation MEMBER m_variation NOTIFY changed)
    Q_PROPERTY(qreal floor MEMBER m_floor NOTIFY changed)
    Q_PROPERTY(qreal particleSize READ particleSize WRITE setParticleSize NOTIFY imageChanged)
    Q_PROPERTY(qreal particleAngle READ particleAngle WRITE setParticleAngle NOTIFY imageChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY imageChanged)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY imageChanged)
    Q_PROPERTY(int count READ count NOTIFY stepped)
    QML_ELEMENT

public:
    static constexpr double kStepsPerSecond = 20;
    // A longer gap (a stalled window) moves the particles no further than this, in seconds.
    static constexpr double kLongestStep = 0.25;

    struct Particle {
        QPointF position; // its centre, item pixels
        QPointF velocity; // pixels a second
        double age;       // seconds
    };

    explicit ParticleField(QQuickItem *parent = nullptr);

    bool emitting() const { return m_emitting; }
    void setEmitting(bool on);
    qreal particleSize() const { return m_size; }
    void setParticleSize(qreal size);
    qreal particleAngle() const { return m_angle; }
    void setParticleAngle(qreal degrees);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    int count() const { return int(m_particles.size()); }
    const std::vector<Particle> &particles() const { return m_particles; }

    // One step of dt seconds: moves, ends and emits particles, and asks for one frame.
    Q_INVOKABLE void advance(double dt);
    // True while a step can change what shows: emitting, or particles still out.
    bool moving() const { return m_emitting || !m_particles.empty(); }

signals:
    void emittingChanged();
    void changed();
    void imageChanged();
    void stepped();

protected:
    void componentComplete() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    QImage particleImage() const;

    bool m_emitting = false;
    qreal m_emitRate = 30; // particles a second
    int m_lifeSpan = 3000; // ms
    QRectF m_emitterRect;  // item pixels
    QPointF m_velocity;    // pixels a second
    QPointF m_variation;   // ± pixels a second
    qreal m_floor = 1e9;   // item y
    qreal m_size = 6;      // pixels
    qreal m_angle = 0;     // degrees clockwise
    QColor m_color = Qt::white;
    QUrl m_source;
    double m_owed = 0; // particles due but not yet emitted (a fraction of one)
    std::vector<Particle> m_particles;
    bool m_imageDirty = true;
    QRandomGenerator m_random;
};

} // namespace Gravelmoor
