// The main of the benchmarks that need a GUI application: as the app, the zone named in TZ, and an offscreen
// window drawn in software unless the environment says otherwise.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQuickStyle>

#include "toolkit/log.h"

int main(int argc, char **argv) {
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    toolkit::Log::setEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
