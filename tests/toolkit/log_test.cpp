#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include "support/loopback_http_server.h"
#include "support/scene_harness.h"
#include "toolkit/log.h"

using testing_support::LogRecorder;
using toolkit::Log;
using toolkit::LogType;

TEST(Log, SubscribersGetEveryKindWithATrace) {
    LogRecorder log;
    Log::setEchoToStderr(false);
    Log::info(QStringLiteral("plain"));
    Log::warning(QStringLiteral("careful"));
    Log::error(QStringLiteral("broken"));
    Log::assertion(QStringLiteral("impossible"));
    Log::exception(QStringLiteral("thrown"), QStringLiteral("frame one\nframe two\n"));
    Log::setEchoToStderr(true);
    ASSERT_EQ(log.lines().size(), 5u);
    const std::vector<int> types{int(LogType::Log), int(LogType::Warning), int(LogType::Error), int(LogType::Assert),
                                 int(LogType::Exception)};
    for (std::size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(log.lines()[i].type, types[i]);
    // A captured trace starts at the logging call, then its caller; an exception keeps the given one.
    EXPECT_TRUE(log.lines()[2].stackTrace.startsWith(QStringLiteral("toolkit::Log::error(")));
    EXPECT_TRUE(log.lines()[2].stackTrace.contains(QStringLiteral("SubscribersGetEveryKindWithATrace")));
    EXPECT_EQ(log.lines()[4].stackTrace, QStringLiteral("frame one\nframe two\n"));
}

TEST(Log, MessagesFromOtherThreadsArriveOnTheMainThread) {
    LogRecorder log;
    QThread *seen = nullptr;
    const int id = Log::subscribe([&seen](const QString &, const QString &, LogType) { seen = QThread::currentThread(); });
    Log::setEchoToStderr(false);
    std::unique_ptr<QThread> worker(QThread::create([] { Log::warning(QStringLiteral("from a worker")); }));
    worker->start();
    worker->wait();
    EXPECT_FALSE(log.contains(QStringLiteral("from a worker"))); // queued, not yet delivered
    EXPECT_TRUE(testing_support::waitUntil([&] { return log.contains(QStringLiteral("from a worker")); }));
    Log::setEchoToStderr(true);
    EXPECT_EQ(seen, QCoreApplication::instance()->thread());
    Log::unsubscribe(id);
}
