#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/text_file.h"
#include "support/qt_printers.h"

using platform::TextFile;

TEST(TextFile, ReadsWithOrWithoutByteOrderMark) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.txt"));
    for (const QByteArray &bytes :
         {QByteArray("\xEF\xBB\xBFHello \xE2\x9C\x93\n"), QByteArray("Hello \xE2\x9C\x93\n")}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_EQ(TextFile::read(path).value_or(QStringLiteral("<none>")), QStringLiteral("Hello ✓\n"));
    }
    EXPECT_FALSE(TextFile::read(dir.filePath(QStringLiteral("missing.txt"))).has_value());
}

TEST(TextFile, WritesWithoutByteOrderMarkAndRemoves) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.txt"));
    ASSERT_TRUE(TextFile::write(path, QStringLiteral("ø\n")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xC3\xB8\n"));
    f.close();
    EXPECT_TRUE(TextFile::remove(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(TextFile::remove(path)); // already gone is fine
}

namespace {

// Saves payload over path in a child process whose files may grow to at most limitBytes (writes
// past it fail with EFBIG, root included; SIGXFSZ is ignored so the child lives to report).
// Returns the child's exit code: 0 the save reported success, 1 it reported failure with a reason,
// 2 it reported failure without one.
int saveUnderSizeLimit(const QString &path, const QByteArray &payload, rlim_t limitBytes) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = limitBytes;
        setrlimit(RLIMIT_FSIZE, &small);
        QString error;
        const bool written = TextFile::writeBytes(path, payload, &error);
        _exit(written ? 0 : (error.isEmpty() ? 2 : 1));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// A short payload stays in QSaveFile's buffer and only fails when it is flushed; a long one fails
// in write() itself. Either way the old file must stay whole and the call must say it failed.
TEST(TextFile, FailedReplaceLeavesTheOldFileWhole) {
    QByteArray itemsFile;
    for (int i = 0; i < 60; ++i)
        itemsFile +=
            QStringLiteral("Trench section %1,%2,OpenTrench,Engineer,False\n").arg(i).arg(i % 3).toUtf8();
    const QByteArray noteFile = QStringLiteral("測量の記録 — مساحة الموقع\n").repeated(40).toUtf8();
    const QByteArray oldContent("Old list,1,Tunnel,Surveyor,True\n");
    struct Case {
        const char *name;
        const char *fileName;
        QByteArray payload;
    };
    const Case cases[] = {
        {"items file, flushed at commit", "Data.txt", itemsFile},
        {"note file, flushed at commit", "TodoText_3.txt", noteFile},
        {"payload larger than the write buffer", "Data.txt", QByteArray(100000, 'n')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.payload.size(), 1024);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(c.fileName));
        ASSERT_TRUE(TextFile::writeBytes(path, oldContent));

        EXPECT_EQ(saveUnderSizeLimit(path, c.payload, 1024), 1);

        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), oldContent);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QString::fromLatin1(c.fileName)})
            << "no temporary file left behind";
    }
}

TEST(TextFile, SaveWithinTheSizeLimitSucceeds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.txt"));
    ASSERT_TRUE(TextFile::writeBytes(path, "old\n"));
    EXPECT_EQ(saveUnderSizeLimit(path, "new,0,Tunnel,Engineer,False\n", 1024), 0);
    EXPECT_EQ(TextFile::read(path).value_or(QString()), QStringLiteral("new,0,Tunnel,Engineer,False\n"));
}
