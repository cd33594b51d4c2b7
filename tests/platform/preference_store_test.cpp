#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/preference_store.h"
#include "support/qt_printers.h"
#include "toolkit/log.h"

using platform::PreferenceStore;

TEST(PreferenceStore, KeepsValuesAcrossReopenAndDeletes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    {
        PreferenceStore s(path);
        ASSERT_TRUE(s.isPersistent());
        EXPECT_EQ(s.getString(QStringLiteral("missing")), QString());
        s.setString(QStringLiteral("Todo_MaxId"), QStringLiteral("3"));
        s.setString(QStringLiteral("Todo_Title_id1"), QStringLiteral("Trench at \"km 4\"; DROP TABLE prefs; --"));
        s.setString(QStringLiteral("Todo_Title_id2"), QStringLiteral("測量 مساحة"));
        s.setString(QStringLiteral("Todo_MaxId"), QStringLiteral("4"));
        s.deleteKey(QStringLiteral("Todo_Title_id2"));
    }
    PreferenceStore s(path);
    EXPECT_EQ(s.getString(QStringLiteral("Todo_MaxId")), QStringLiteral("4"));
    EXPECT_EQ(s.getString(QStringLiteral("Todo_Title_id1")), QStringLiteral("Trench at \"km 4\"; DROP TABLE prefs; --"));
    EXPECT_FALSE(s.hasKey(QStringLiteral("Todo_Title_id2")));
    s.deleteAll();
    EXPECT_EQ(s.count(), 0);
    PreferenceStore again(path);
    EXPECT_EQ(again.count(), 0);
}

TEST(PreferenceStore, EveryCommittedWriteSurvivesSigkill) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        toolkit::Log::setEchoToStderr(false);
        PreferenceStore s(path);
        for (int i = 0; i < 500; ++i)
            s.setString(QStringLiteral("key%1").arg(i), QStringLiteral("value %1").arg(i));
        raise(SIGKILL); // no save(), no destructor, no exit handlers
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    PreferenceStore s(path);
    ASSERT_EQ(s.count(), 500);
    EXPECT_EQ(s.getString(QStringLiteral("key0")), QStringLiteral("value 0"));
    EXPECT_EQ(s.getString(QStringLiteral("key499")), QStringLiteral("value 499"));
}

TEST(PreferenceStore, UnreadableFileIsLeftAloneAndTheStoreRunsInMemory) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    const QByteArray garbage(4096, 'x');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    toolkit::Log::setEchoToStderr(false);
    {
        PreferenceStore s(path);
        EXPECT_FALSE(s.isPersistent());
        s.setString(QStringLiteral("a"), QStringLiteral("b"));
        EXPECT_EQ(s.getString(QStringLiteral("a")), QStringLiteral("b"));
    }
    toolkit::Log::setEchoToStderr(true);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), garbage);
}
