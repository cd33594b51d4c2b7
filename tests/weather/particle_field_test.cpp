#include <algorithm>
#include <vector>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "weather/particle_field.h"

using Gravelmoor::ParticleField;

namespace {
// A field emitting along a line at the top, as the scene's rain does.
void aim(ParticleField &field, double rate, int lifeMs, QPointF velocity, QPointF variation = {}) {
    field.setProperty("emitRate", rate);
    field.setProperty("lifeSpan", lifeMs);
    field.setProperty("emitterRect", QRectF(0, 0, 400, 1));
    field.setProperty("velocity", velocity);
    field.setProperty("variation", variation);
    field.setParticleSize(20);
    field.setEmitting(true);
}
} // namespace

TEST(ParticleFieldTest, EmitsAtItsRateAndMovesEachParticleAtItsOwnSpeedWhateverTheStep) {
    ParticleField field;
    aim(field, 90, 1600, {-60, 560}, {0, 80});
    for (int i = 0; i < 40; ++i) // 2 s in steps of 50 ms
        field.advance(0.05);
    // 90 a second, each living 1.6 s: about 144 out.
    EXPECT_GE(field.count(), 138);
    EXPECT_LE(field.count(), 150);
    for (const auto &p : field.particles()) {
        EXPECT_DOUBLE_EQ(p.velocity.x(), -60);
        EXPECT_GE(p.velocity.y(), 480);
        EXPECT_LE(p.velocity.y(), 640);
    }
    // Stopped, no particle is added and those out go on at their own speed, for a short step and
    // for a long one alike.
    field.setEmitting(false);
    for (double dt : {1.0 / 60, 0.2}) {
        const std::vector<ParticleField::Particle> before = field.particles();
        field.advance(dt);
        // Those whose life is not over are there, in their order, each moved by its velocity.
        std::vector<ParticleField::Particle> expected;
        for (const auto &p : before)
            if (p.age + dt < 1.6)
                expected.push_back({p.position + p.velocity * dt, p.velocity, p.age + dt});
        ASSERT_EQ(field.particles().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(field.particles()[i].position.x(), expected[i].position.x(), 1e-9);
            EXPECT_NEAR(field.particles()[i].position.y(), expected[i].position.y(), 1e-9);
        }
    }
    field.advance(1.6);
    EXPECT_EQ(field.count(), 0);
    EXPECT_FALSE(field.moving());
}

TEST(ParticleFieldTest, OneStepsParticlesAreBornAtMomentsOfTheStepNotInARow) {
    ParticleField field;
    aim(field, 200, 5000, {0, 400});
    field.advance(0.05); // ten particles, up to 20 px down
    ASSERT_EQ(field.count(), 10);
    double top = 1e9, bottom = -1e9;
    for (const auto &p : field.particles()) {
        EXPECT_GE(p.position.y(), 0);
        EXPECT_LE(p.position.y(), 1 + 400 * 0.05);
        EXPECT_NEAR(p.position.y() - 400 * p.age, 0.5, 0.5); // where it was born, on the emitter
        top = std::min(top, p.position.y());
        bottom = std::max(bottom, p.position.y());
    }
    EXPECT_GT(bottom - top, 5);
}

TEST(ParticleFieldTest, AParticleEndsWhenItsTopPassesTheFloorOrItsLifeIsOver) {
    struct Case {
        double floor; // item y
        int lifeMs;
        double seconds;  // run this long at 20 steps a second
        double livesFor; // seconds a particle lasts: to the floor or the end of its life
    };
    const Case cases[] = {
        {240, 10000, 2, (240 + 10) / 500.0}, // the ground: half a second
        {1e9, 300, 2, 0.3},                  // no floor: its life
        {100, 300, 2, 0.22},                 // the floor comes first
        {-50, 1000, 1, 0},                   // above the emitter: none ever shows
    };
    for (const Case &c : cases) {
        ParticleField field;
        aim(field, 100, c.lifeMs, {0, 500});
        field.setProperty("floor", c.floor);
        QSignalSpy steps(&field, &ParticleField::stepped);
        for (int i = 0; i < int(c.seconds * 20); ++i)
            field.advance(0.05);
        EXPECT_EQ(steps.count(), int(c.seconds * 20));
        EXPECT_NEAR(field.count(), 100 * c.livesFor, 6) << "floor " << c.floor;
        for (const auto &p : field.particles()) {
            EXPECT_LE(p.position.y() - 10, c.floor) << "floor " << c.floor;
            EXPECT_LT(p.age, c.lifeMs / 1000.0) << "floor " << c.floor;
        }
    }
}
