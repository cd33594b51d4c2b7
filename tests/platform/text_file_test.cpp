#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/text_file.h"
#include "support/qt_printers.h"

using platform::TextFile;

TEST(TextFile, ReadsWithOrWithoutByteOrderMark) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.txt"));
    for (const QByteArray &bytes : {QByteArray("\xEF\xBB\xBFHello \xE2\x9C\x93\n"), QByteArray("Hello \xE2\x9C\x93\n")}) {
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

TEST(TextFile, FailedReplaceLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.txt"));
    ASSERT_TRUE(TextFile::write(path, QStringLiteral("old content\n")));

    // Writes past 1 KiB fail (EFBIG) for this process, root included.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    QString error;
    const bool written = TextFile::write(path, QString(100000, QLatin1Char('n')), &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(TextFile::read(path).value_or(QString()), QStringLiteral("old content\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Data.txt")}); // no leftovers
}
