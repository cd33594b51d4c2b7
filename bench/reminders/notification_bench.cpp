// The notification service's per-poll cost (the app polls every second, the helper too) and the
// cost of scheduling and withdrawing one reminder's two notifications.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTemporaryDir>

#include "platform/notifications/notification_service.h"
#include "toolkit/log.h"

using platform::Notification;
using platform::NotificationService;

namespace {

constexpr qint64 kNowMs = 1709946000000; // 2024-03-09 01:00:00 UTC

// A service on a bus address that does not exist: polling does the same reads as with a bus until
// something is due, and nothing here is due.
std::unique_ptr<NotificationService> offlineService(const QTemporaryDir &dir) {
    NotificationService::Options options;
    options.dataDir = dir.path();
    options.bus = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + dir.path() + QStringLiteral("/none"), QStringLiteral("bench"));
    options.clock = [] { return kNowMs; };
    options.pollIntervalMs = 0;
    return std::make_unique<NotificationService>(options);
}

Notification reminder(int number, qint64 fireTimeMs) {
    Notification n;
    n.number = number;
    n.title = QStringLiteral("Vextorn %1").arg(number);
    n.text = QStringLiteral("Buy milk");
    n.fireTimeMs = fireTimeMs;
    n.smallIcon = QStringLiteral("icon_1");
    n.channel = QStringLiteral("Chanel_id");
    return n;
}

void BM_PollWithNothingDue(benchmark::State &state) {
    QTemporaryDir dir;
    auto service = offlineService(dir);
    for (int i = 0; i < state.range(0); ++i)
        service->schedule(reminder(i, kNowMs + 3'600'000 + i));
    for (auto _ : state)
        service->poll();
}
BENCHMARK(BM_PollWithNothingDue)->Arg(10)->Arg(1000);

void BM_ScheduleAndWithdrawAReminder(benchmark::State &state) {
    QTemporaryDir dir;
    auto service = offlineService(dir);
    int id = 0;
    for (auto _ : state) {
        ++id;
        service->withdraw(id);
        service->schedule(reminder(id, kNowMs + 3'600'000));
        service->schedule(reminder(id, kNowMs + 3'600'000));
    }
}
BENCHMARK(BM_ScheduleAndWithdrawAReminder);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    toolkit::Log::setEchoToStderr(false); // the missing bus is logged once per service
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
