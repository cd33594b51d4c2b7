#include "weather/particle_field.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQmlFile>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include "toolkit/behaviour.h"
#include "toolkit/frame_time.h"
#include "toolkit/log.h"

namespace Gravelmoor {

namespace {

// Steps a field on the ticks of scaled time, kStepsPerSecond a second, by the scaled time gone
// since its last step. Every field steps on the same ticks (and the clouds on every third), so
// the sky is drawn once for all of them.
class ParticleSteps : public toolkit::Behaviour {
public:
    explicit ParticleSteps(ParticleField *field) : m_field(field) {}
    bool IsAnimating() const override { return m_field->moving(); }

protected:
    void Start() override { m_lastTick = tick(); }
    void Update() override {
        m_unmoved += toolkit::Time::deltaTime();
        const long long now = tick();
        if (now == m_lastTick)
            return;
        m_lastTick = now;
        if (m_field->moving())
            m_field->advance(std::min(m_unmoved, ParticleField::kLongestStep));
        m_unmoved = 0;
    }

private:
    static long long tick() {
        return std::llround(std::floor(toolkit::Time::time() * ParticleField::kStepsPerSecond));
    }
    ParticleField *m_field;
    double m_unmoved = 0;     // scaled seconds since the last step
    long long m_lastTick = 0; // the tick of scaled time of the last step
};

// The field's image nodes and the one texture they share, freed with the node on the render thread.
class FieldNode : public QSGNode {
public:
    ~FieldNode() override { delete texture; }
    QSGTexture *texture = nullptr;
};

} // namespace

ParticleField::ParticleField(QQuickItem *parent)
    : QQuickItem(parent), m_random(QRandomGenerator::global()->generate()) {
    setFlag(ItemHasContents, true);
}

void ParticleField::componentComplete() {
    QQuickItem::componentComplete();
    (new ParticleSteps(this))->attachTo(this);
}

void ParticleField::setEmitting(bool on) {
    if (m_emitting == on)
        return;
    m_emitting = on;
    m_owed = 0;
    emit emittingChanged();
}

void ParticleField::setParticleSize(qreal size) {
    if (qFuzzyCompare(m_size, size))
        return;
    m_size = size;
    m_imageDirty = true;
    update();
    emit imageChanged();
}

void ParticleField::setParticleAngle(qreal degrees) {
    if (qFuzzyCompare(m_angle, degrees))
        return;
    m_angle = degrees;
    m_imageDirty = true;
    update();
    emit imageChanged();
}

void ParticleField::setColor(const QColor &color) {
    if (m_color == color)
        return;
    m_color = color;
    m_imageDirty = true;
    update();
    emit imageChanged();
}

void ParticleField::setSource(const QUrl &source) {
    if (m_source == source)
        return;
    m_source = source;
    m_imageDirty = true;
    update();
    emit imageChanged();
}

void ParticleField::advance(double dt) {
    if (dt <= 0)
        return;
    const double life = m_lifeSpan / 1000.0; // seconds
    const double half = m_size / 2;
    auto ended = [&](const Particle &p) { return p.age >= life || p.position.y() - half > m_floor; };
    for (Particle &p : m_particles) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(), ended), m_particles.end());
    if (m_emitting && m_emitRate > 0) {
        m_owed += m_emitRate * dt;
        const auto due = static_cast<long long>(m_owed);
        m_owed -= double(due);
        auto spread = [this](double centre, double variation) {
            return centre + variation * (2 * m_random.generateDouble() - 1);
        };
        for (long long i = 0; i < due; ++i) {
            // Born at some moment of the step, so that one step's particles do not fly in a row.
            const double age = dt * m_random.generateDouble();
            const QPointF born(m_emitterRect.x() + m_emitterRect.width() * m_random.generateDouble(),
                               m_emitterRect.y() + m_emitterRect.height() * m_random.generateDouble());
            const QPointF velocity(spread(m_velocity.x(), m_variation.x()),
                                   spread(m_velocity.y(), m_variation.y()));
            Particle p{born + velocity * age, velocity, age};
            if (!ended(p))
                m_particles.push_back(p);
        }
    }
    update();
    emit stepped();
}

QImage ParticleField::particleImage() const {
    const QUrl url = qmlContext(this) ? qmlContext(this)->resolvedUrl(m_source) : m_source;
    const QImage source(QQmlFile::urlToLocalFileOrQrc(url));
    if (source.isNull()) {
        toolkit::Log::warning(QStringLiteral("ParticleField: no particle image at %1").arg(url.toString()));
        return {};
    }
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1;
    const int side = std::max(1, int(std::ceil(m_size * dpr)));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(side / 2.0, side / 2.0);
    painter.rotate(m_angle);
    painter.drawImage(QRectF(-side / 2.0, -side / 2.0, side, side), source);
    painter.resetTransform();
    // The image is white where it shows: keeping its coverage and taking the colour tints it.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), m_color);
    return image;
}

QSGNode *ParticleField::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    auto *root = static_cast<FieldNode *>(old);
    if (!root)
        root = new FieldNode;
    if (m_imageDirty || !root->texture) {
        m_imageDirty = false;
        delete root->texture;
        root->texture = nullptr;
        if (const QImage image = particleImage(); !image.isNull())
            root->texture = window()->createTextureFromImage(image);
        for (QSGNode *n = root->firstChild(); n; n = n->nextSibling())
            static_cast<QSGImageNode *>(n)->setTexture(root->texture);
    }
    if (!root->texture) {
        while (QSGNode *n = root->firstChild())
            delete n; // a child node leaves its parent when deleted
        return root;
    }
    // One image node a particle, kept for reuse: the renderer draws them as one batch.
    const int shown = count();
    while (root->childCount() < shown) {
        QSGImageNode *image = window()->createImageNode();
        image->setOwnsTexture(false);
        image->setTexture(root->texture);
        image->setFiltering(QSGTexture::Linear);
        root->appendChildNode(image);
    }
    const double half = m_size / 2;
    int i = 0;
    for (QSGNode *n = root->firstChild(); n;) {
        QSGNode *next = n->nextSibling();
        auto *image = static_cast<QSGImageNode *>(n);
        if (i < shown) {
            const QPointF at = m_particles[std::size_t(i)].position;
            image->setRect(QRectF(at.x() - half, at.y() - half, m_size, m_size));
        } else if (i >= shown + 64) { // far more than a step's change: free what is not needed
            root->removeChildNode(image);
            delete image;
        } else {
            image->setRect(QRectF());
        }
        ++i;
        n = next;
    }
    return root;
}

} // namespace Gravelmoor
