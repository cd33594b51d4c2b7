#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/folders.h"
#include "platform/preference_store.h"
#include "support/qt_printers.h"
#include "toolkit/log.h"

using platform::Folders;

namespace {

void touch(const QString &path, const QDateTime &modified) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("partial");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

TEST(Folders, StaleSaveLeftoversAreRemovedAndNothingElse) {
    QTemporaryDir root;
    const Folders folders = Folders::under(root.path());
    folders.create();
    QDir().mkpath(folders.dataPath + QStringLiteral("/AppData"));
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    const QDateTime now = QDateTime::currentDateTime();
    struct Case {
        QString path;
        QDateTime modified;
        bool removed;
    };
    const Case cases[] = {
        {folders.persistentDataPath + QStringLiteral("/Data.txt.Ab3xYz"), old, true},
        {folders.persistentDataPath + QStringLiteral("/Datavestrol.txt.000000"), old, true},
        {folders.dataPath + QStringLiteral("/AppData/TodoText_4.txt.q81Lmn"), old, true},
        {folders.temporaryCachePath + QStringLiteral("/shared img.png.ZZzz99"), old, true},
        {folders.persistentDataPath + QStringLiteral("/.write-check-4242"), old, true},
        {folders.persistentDataPath + QStringLiteral("/Data.txt.K2p9Qa"), now, false}, // a save in progress
        {folders.persistentDataPath + QStringLiteral("/Data.txt"), old, false},        // the file itself
        {folders.persistentDataPath + QStringLiteral("/prefs.sqlite-wal"), old, false},
        {folders.persistentDataPath + QStringLiteral("/Data.txt.Ab3x"), old, false}, // not six characters
        {folders.persistentDataPath + QStringLiteral("/notes.backup"), old, false},  // one dot only
        {folders.persistentDataPath + QStringLiteral("/archive.tar.abcdef"), old,
         false} // not a kind the app saves
    };
    for (const Case &c : cases)
        touch(c.path, c.modified);

    EXPECT_EQ(folders.removeStaleTemporaries(60), 5);
    for (const Case &c : cases)
        EXPECT_EQ(QFile::exists(c.path), !c.removed) << c.path.toStdString();
}

TEST(Folders, WriteProblemNamesWhatStopsWrites) {
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("plain-file"));
    touch(file, QDateTime::currentDateTime());
    EXPECT_EQ(Folders::writeProblem(root.path()), QString());
    EXPECT_EQ(Folders::writeProblem(root.filePath(QStringLiteral("new/deeper"))), QString())
        << "made when missing";
    EXPECT_EQ(Folders::writeProblem(file), QStringLiteral("it is not a folder"));
    EXPECT_EQ(Folders::writeProblem(file + QStringLiteral("/inside")),
              QStringLiteral("it cannot be created"));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("plain-file")})
        << "the probe is removed";
}

// Permission bits bind everyone but root, so the check runs as nobody when the tests run as root.
TEST(Folders, WriteProblemOfAReadOnlyFolder) {
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const pid_t child = fork();
    if (child == 0) {
        toolkit::Log::setEchoToStderr(false);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(9);
        _exit(Folders::writeProblem(folder).isEmpty() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported writable, 9: cannot drop root";
}

// The data folder and the store may hold notes and, without a keyring, API keys: what the app
// creates is its owner's alone; a folder the user made is left as it is.
TEST(Folders, WhatTheAppCreatesIsPrivate) {
    QTemporaryDir dir;
    Folders f = Folders::resolve(dir.filePath(QStringLiteral("new")));
    f.create();
    EXPECT_EQ(QFile::permissions(f.persistentDataPath) & 0x0077, QFileDevice::Permissions{});
    {
        platform::PreferenceStore store(f.persistentDataPath + QStringLiteral("/prefs.sqlite"));
        ASSERT_TRUE(store.setString(QStringLiteral("k"), QStringLiteral("v")));
    }
    for (const QString &name : {QStringLiteral("prefs.sqlite"), QStringLiteral("prefs.sqlite-wal")}) {
        const QString path = f.persistentDataPath + QLatin1Char('/') + name;
        if (QFile::exists(path))
            EXPECT_EQ(QFile::permissions(path) & 0x0077, QFileDevice::Permissions{}) << name.toStdString();
    }

    const QString existing = dir.filePath(QStringLiteral("mine"));
    ASSERT_TRUE(QDir().mkpath(existing));
    const auto before = QFile::permissions(existing);
    Folders::resolve(existing).create();
    EXPECT_EQ(QFile::permissions(existing), before);
}
