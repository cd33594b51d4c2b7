// The executable's stderr: warnings and errors only, unless information lines are asked for.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

// stderr of a short run on the work items screen, which logs an information line for each items
// file it does not find in a fresh data folder.
QString stderrOf(const QStringList &extraArgs, const QString &loggingRules = {}) {
    QTemporaryDir dir;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!loggingRules.isEmpty())
        env.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VEXTORN_BINARY),
            QStringList{QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--scene"),
                        QStringLiteral("WorkItems"), QStringLiteral("--frames"), QStringLiteral("5")} +
                extraArgs);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardError());
}

} // namespace

TEST(QuietLogs, InformationLinesReachStderrOnlyWithVerboseOrTheLoggingRules) {
    struct Case {
        const char *name;
        QStringList args;
        const char *rules;
        bool shown;
    };
    const Case cases[] = {
        {"a normal run", {}, "", false},
        {"--verbose", {QStringLiteral("--verbose")}, "", true},
        {"QT_LOGGING_RULES", {}, "vextorn.info.info=true", true},
    };
    for (const Case &c : cases) {
        const QString err = stderrOf(c.args, QString::fromLatin1(c.rules));
        EXPECT_EQ(err.contains(QStringLiteral("[info] Cannot find file.")), c.shown) << c.name << "\n"
                                                                                     << err.toStdString();
        EXPECT_FALSE(!c.shown && err.contains(QStringLiteral("[info]"))) << c.name << "\n"
                                                                         << err.toStdString();
    }
}
