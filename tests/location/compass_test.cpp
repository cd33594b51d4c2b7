/*
 * Loads the compass view from its QML fixture with test doubles for the cameras and the gyroscope,
 * and drives it frame by frame. A test fills the doubles first and then calls load(), because the
 * view picks its camera while loading. What a feed or the gyroscope reports may change later and
 * is seen after the next h.step(1). The checks then read the view's properties, the doubles'
 * records of what was opened and played, the log and the active scene.
 */
#include <gtest/gtest.h>

#include "location/compass.h"
#include "location_doubles.h"
#include "location_fixture.h"
#include "toolkit/scene_manager.h"

using location::Compass;
using testing_support::LogRecorder;
using testing_support::SceneHarness;
using toolkit::SceneManager;

namespace {

class CompassView : public ::testing::Test {
protected:
    // Returns null when the fixture does not load, so callers must ASSERT the result before using
    // it. The one step runs a first frame, so the values read afterwards are already updated.
    Compass *load() {
        if (!location_test::loadFixture(h, QStringLiteral("CompassView.qml")))
            return nullptr;
        h.step(1);
        return h.component<Compass>(QStringLiteral("View"));
    }
    // The second field is the facing: false for a back camera, true for a front one.
    static platform::CameraDevice back(const char *name) { return {QString::fromLatin1(name), false}; }
    static platform::CameraDevice front(const char *name) { return {QString::fromLatin1(name), true}; }

    // Members are destroyed in reverse order, so the doubles are declared before the harness and
    // outlive the scene that uses them.
    location_test::Doubles d;
    SceneHarness h;
    LogRecorder log;
};

} // namespace

TEST_F(CompassView, WithoutABackCameraTheViewIsInertAndSaysWhy) {
    struct Case {
        QList<platform::CameraDevice> devices;
        const char *message;
    };
    const Case cases[] = {{{}, "No camera"}, {{front("Selfie"), front("Selfie wide")}, "No back camera"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // Both cases run in one fixture object, so the log and the list of opened cameras are
        // emptied to count only this round's entries.
        log.clear();
        d.cameras.list = c.devices;
        d.cameras.opened.clear();
        Compass *compass = load();
        ASSERT_TRUE(compass);
        EXPECT_FALSE(compass->camReady());
        EXPECT_EQ(compass->message(), QLatin1String(c.message));
        EXPECT_EQ(log.count(QLatin1String(c.message)), 1);
        EXPECT_TRUE(d.cameras.opened.isEmpty());
        // Inert: no corrections, and the back key is left to the scene.
        h.keyDown(Qt::Key_Escape);
        h.step(1);
        h.keyUp(Qt::Key_Escape);
        h.step(1);
        EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("CompassView.qml"));
        EXPECT_EQ(compass->aspectRatio(), 0);
    }
}

TEST_F(CompassView, TheLastBackCameraPlaysInThePicture) {
    d.cameras.list = {back("Wide"), front("Selfie"), back("Tele")};
    Compass *compass = load();
    ASSERT_TRUE(compass);
    EXPECT_TRUE(compass->camReady());
    EXPECT_EQ(compass->cameraName(), QStringLiteral("Tele"));
    // Back cameras are opened in list order and the front one is passed over. Tele comes last, so
    // it is the one that plays.
    EXPECT_EQ(d.cameras.opened, (QStringList{QStringLiteral("Wide"), QStringLiteral("Tele")}));
    EXPECT_EQ(d.cameras.plays, QStringList{QStringLiteral("Tele")});
    EXPECT_EQ(d.cameras.feeds.size(), 1); // the earlier one dropped unplayed
    EXPECT_TRUE(compass->message().isEmpty());
}

TEST_F(CompassView, EveryFrameCorrectsAspectMirroringAndTurn) {
    d.cameras.list = {back("Main")};
    Compass *compass = load();
    ASSERT_TRUE(compass);
    auto *feed = d.cameras.feeds.last();
    EXPECT_TRUE(feed->playing);
    EXPECT_EQ(feed->output, h.find(QStringLiteral("Picture")));
    EXPECT_FLOAT_EQ(compass->aspectRatio(), 1.7777778f); // 1280 × 720
    EXPECT_EQ(compass->pictureScaleY(), 1);
    EXPECT_EQ(compass->pictureAngle(), 0);

    struct Frame {
        int w, h, angle;
        bool mirrored;
        float aspect, scaleY, pictureAngle;
    };
    // The aspect is plain width over height and is not swapped for a quarter turn: 720 / 1280 is
    // 0.5625 even at 270 degrees. The picture angle is the feed's angle negated, and mirroring
    // flips only the vertical scale.
    const Frame frames[] = {
        {1280, 720, 90, false, 1.7777778f, 1, -90},
        {720, 1280, 270, true, 0.5625f, -1, -270},
        {640, 480, 0, true, 1.3333334f, -1, 0},
    };
    for (const Frame &f : frames) {
        feed->w = f.w;
        feed->h = f.h;
        feed->angle = f.angle;
        feed->mirrored = f.mirrored;
        h.step(1);
        EXPECT_FLOAT_EQ(compass->aspectRatio(), f.aspect) << f.w << "x" << f.h;
        EXPECT_EQ(compass->pictureScaleY(), f.scaleY);
        EXPECT_EQ(compass->pictureAngle(), f.pictureAngle);
    }
    // Qt Quick turns clockwise for a positive rotation: a −90° turn is +90 on the item.
    feed->angle = 90;
    h.step(1);
    EXPECT_EQ(h.find(QStringLiteral("Picture"))->rotation(), 90);
}

TEST_F(CompassView, TheGyroscopeRollIsReversedOnTheViewsOwnObject) {
    d.cameras.list = {back("Main")};
    // Half the angle sits in the quaternion: z is sin 15° and the scalar cos 15°, so 2 * atan2(z,
    // scalar) gives 30, which the view reverses to -30.
    d.gyro.q = QQuaternion::fromAxisAndAngle(0, 0, 1, 30);
    Compass *compass = load();
    ASSERT_TRUE(compass);
    EXPECT_TRUE(compass->gyroReady());
    EXPECT_TRUE(d.gyro.on);
    EXPECT_NEAR(compass->objectAngle(), -30, 1e-4);
    // A tilt about the other axes leaves only the turn about the screen's normal.
    d.gyro.q = QQuaternion::fromEulerAngles(20, 10, 0) * QQuaternion::fromAxisAndAngle(0, 0, 1, -45);
    h.step(1);
    const QQuaternion q = d.gyro.q;
    // The tilt adds a small turn about the normal of its own, so the result is near 46.8 and not
    // 45. The expected value is therefore worked out from the same quaternion.
    EXPECT_NEAR(compass->objectAngle(), -2 * std::atan2(q.z(), q.scalar()) * 180 / M_PI, 1e-3);
    EXPECT_NE(compass->objectAngle(), 0);
}

TEST_F(CompassView, WithoutAGyroscopeTheFeedShowsAndTheObjectStays) {
    d.cameras.list = {back("Main")};
    d.gyro.isSupported = false;
    // A turn is set although the sensor is unsupported: an angle of 0 then shows that the value
    // was not used, not that there was none.
    d.gyro.q = QQuaternion::fromAxisAndAngle(0, 0, 1, 30);
    Compass *compass = load();
    ASSERT_TRUE(compass);
    EXPECT_TRUE(compass->camReady());
    EXPECT_FALSE(compass->gyroReady());
    EXPECT_EQ(compass->objectAngle(), 0);
}

TEST_F(CompassView, WhileReadyTheBackKeyReturnsToStart) {
    d.cameras.list = {back("Main")};
    ASSERT_TRUE(load());
    // The press alone must change the scene; no release is sent.
    h.keyDown(Qt::Key_Escape);
    h.step(1);
    EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("Start"));
}
