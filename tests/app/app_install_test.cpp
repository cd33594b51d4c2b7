// `cmake --install` into a prefix of the test's own, checked with the desktop's own validators.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace {

// An exitCode of -1 stands for a program that did not start or did not end normally, so a check
// for 0 fails in those cases too.
struct Ran {
    int exitCode = -1;
    QString output; // stdout and stderr together
};

// Runs a program to its end, with up to 10 s to start and 120 s to finish. The two output channels
// are merged so that a failed check can print what the tool complained about.
Ran runTool(const QString &program, const QStringList &args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return {-1, QStringLiteral("%1 does not start: %2").arg(program, p.errorString())};
    EXPECT_TRUE(p.waitForFinished(120000));
    // After a crash exitCode() has no meaning, so it is replaced by -1.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// EXPECT and not ASSERT, which needs a function returning void. With an empty path the test goes
// on, and runTool reports that the program does not start.
QString tool(const char *name) {
    const QString path = QStandardPaths::findExecutable(QLatin1String(name));
    EXPECT_FALSE(path.isEmpty()) << name << " is not installed (scripts/packages.txt lists it)";
    return path;
}

} // namespace

// Installs the finished build into a temporary folder, which is removed at the end, then checks
// the result from the outside: program sections, file places, launcher entry, metainfo and a first
// run.
TEST(AppInstall, InstallsProgramsLauncherIconAndMetainfoThatValidate) {
    QTemporaryDir prefix;
    const Ran install = runTool(QStringLiteral(CMAKE_COMMAND),
                                {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                                 QStringLiteral("--prefix"), prefix.path(), QStringLiteral("--strip")});
    // The checks below look at files under the prefix, so a failed install ends the test here.
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();

    // Stripped, with the debug information beside it where the program's debug link points.
    const QString program = prefix.filePath(QStringLiteral("bin/vextorn"));
    const QString debugFile = prefix.filePath(QStringLiteral("bin/.debug/vextorn.debug"));
    const Ran sections = runTool(tool("readelf"), {QStringLiteral("-S"), program});
    EXPECT_FALSE(sections.output.contains(QStringLiteral(".debug_info"))) << "bin/vextorn is not stripped";
    EXPECT_TRUE(sections.output.contains(QStringLiteral(".gnu_debuglink")));
    EXPECT_TRUE(QFile::exists(debugFile));
#ifdef VEXTORN_BUILD_HAS_DEBUG_INFO
    // Checked just for builds that have debug information, as there is otherwise none to move. The
    // size comparison confirms that the bulk of it left the program.
    const Ran debugSections = runTool(tool("readelf"), {QStringLiteral("-S"), debugFile});
    EXPECT_TRUE(debugSections.output.contains(QStringLiteral(".debug_info")));
    EXPECT_LT(QFileInfo(program).size(), QFileInfo(debugFile).size());
#endif

    const QString desktop = prefix.filePath(QStringLiteral("share/applications/org.vextorn.Vextorn.desktop"));
    const QString metainfo =
        prefix.filePath(QStringLiteral("share/metainfo/org.vextorn.Vextorn.metainfo.xml"));
    for (const char *program : {"bin/vextorn", "bin/vextorn-notifier"})
        EXPECT_TRUE(QFileInfo(prefix.filePath(QLatin1String(program))).isExecutable()) << program;
    EXPECT_TRUE(QFile::exists(
        prefix.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/org.vextorn.Vextorn.svg"))));

    QFile entry(desktop);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    // The line breaks on both sides make these whole-line matches: "Exec=vextorn --flag" or
    // "TryExec=vextorn" would not pass for the Exec line.
    EXPECT_TRUE(text.contains("\nCategories=Office;Calendar;Utility;\n"));
    EXPECT_TRUE(text.contains("\nIcon=org.vextorn.Vextorn\n"));
    EXPECT_TRUE(text.contains("\nExec=vextorn\n"));

    const Ran entryCheck = runTool(tool("desktop-file-validate"), {desktop});
    EXPECT_EQ(entryCheck.exitCode, 0) << entryCheck.output.toStdString();
    // The output is searched as well as the exit code, so a reported error fails the test even if
    // the tool ends with 0.
    EXPECT_FALSE(entryCheck.output.contains(QStringLiteral("error:"))) << entryCheck.output.toStdString();

    // --no-net keeps the validator from looking up the links in the metainfo, so the result does
    // not depend on a connection.
    const Ran metaCheck =
        runTool(tool("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    EXPECT_EQ(metaCheck.exitCode, 0) << metaCheck.output.toStdString();

    // The installed program runs from where it was put.
    const Ran version =
        runTool(prefix.filePath(QStringLiteral("bin/vextorn")), {QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0) << version.output.toStdString();
    // The space after the name requires the name to be followed by more text on the line, not
    // printed alone.
    EXPECT_TRUE(version.output.contains(QStringLiteral("vextorn "))) << version.output.toStdString();
}
