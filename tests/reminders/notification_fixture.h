/*
 * Gives each test its own D-Bus, a server that records what reaches the desktop, and a
 * notification service, with both reading the same manual clock. The order matters: the bus must
 * run and the server be registered before the service asks for the server's capabilities, and
 * TearDown drops the service first. Tests move time with pollAt, which also waits for the answers.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/notifications/notification_service.h"
#include "private_bus.h"
#include "recording_notification_server.h"
#include "support/loopback_http_server.h"

namespace reminders_testing {

// A private bus with a recording notification server, a data folder and a notification service on
// a manual clock (now, Unix ms).
class NotificationFixture : public ::testing::Test {
protected:
    static constexpr qint64 kStartMs = 1709946000000; // 2024-03-09 01:00:00 UTC

    // An ASSERT here leaves only this function, so a derived SetUp that goes on to use service
    // must check HasFatalFailure first; the pointer may still be null.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(bus.isRunning()) << qPrintable(bus.problem());
        server = std::make_unique<RecordingNotificationServer>(bus.connect(QStringLiteral("server")),
                                                               [this] { return now; });
        ASSERT_TRUE(server->isRegistered());
        service = makeService();
    }

    void TearDown() override {
        service.reset();
        server.reset();
    }

    // The path is the same for a whole test, so a service made later finds the schedule an earlier
    // one left.
    QString dataDir() const { return dir.path() + QStringLiteral("/data"); }

    std::unique_ptr<platform::NotificationService>
    makeService(platform::NotificationService::Role role = platform::NotificationService::Role::App) {
        platform::NotificationService::Options options;
        options.dataDir = dataDir();
        options.role = role;
        options.bus = bus.connect(QStringLiteral("service"));
        options.clock = [this] { return now; };
        options.pollIntervalMs = 0;
        auto made = std::make_unique<platform::NotificationService>(options);
        // Whether the body must be escaped depends on the server's capabilities, so the service is
        // handed out after they arrive.
        testing_support::waitUntil([&] { return made->knowsCapabilities(); });
        return made;
    }

    // Moves the clock to t, polls and waits until the desktop has answered.
    void pollAt(qint64 t) {
        now = t;
        service->poll();
        settle();
    }
    // Watches the member service only; a test with a second service has to wait for that one
    // itself.
    void settle() {
        testing_support::waitUntil([&] { return service->inFlight() == 0; });
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    PrivateBus bus;
    qint64 now = kStartMs;
    std::unique_ptr<RecordingNotificationServer> server;
    std::unique_ptr<platform::NotificationService> service;
};

} // namespace reminders_testing
