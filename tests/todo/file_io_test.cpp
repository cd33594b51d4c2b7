/*
 * Checks how note files are written, read and deleted, and where they lie in the phone and desktop
 * forms. FileIoTest runs its cases once for each form and looks at the disk through its own path
 * and byte helpers, so FileIo is not merely compared with itself. FileIoFormTest picks one form
 * per test, because exact paths and log lines differ between them. makePlatform has to run before
 * the folders are used.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "support/scene_harness.h"
#include "todo/file_io.h"
#include "todo/todo_notes.h"
#include "todo_fixture.h"

using todo::FileIo;
using todo::TodoNotes;

namespace {

// The marker text keeps a file that cannot be opened apart from an empty one, which gives an empty
// array.
QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Writes raw bytes past FileIo, making the folder first. The file is closed when f goes out of
// scope, so the bytes are on disk before the test reads them.
void putBytes(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Both forms: the phone's persistent folder and the desktop's AppData folder.
class FileIoTest : public todo_test::TodoFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter is true for the phone form. The platform must exist before notePath is called,
    // since the folders come from it.
    void SetUp() override {
        todo_test::TodoFixture::SetUp();
        makePlatform(GetParam());
    }
    QString notePath(int id) const {
        const auto &f = platform->folders();
        return GetParam() ? f.persistentDataPath + "/TodoText_id" + QString::number(id) + ".txt"
                          : f.dataPath + "/AppData/TodoText_id" + QString::number(id) + ".txt";
    }
};

TEST_P(FileIoTest, MissingNoteIsEmptyAndCreatesNothing) {
    EXPECT_EQ(TodoNotes::GetTextFromId(12), QString());
    EXPECT_EQ(FileIo::Load("TodoText_id12.txt"), QString());
    EXPECT_FALSE(QFile::exists(notePath(12)));
}

// A save never checks for an existing line end: text read back and saved again ends in two, and an
// empty note becomes a file with a single line end.
TEST_P(FileIoTest, EachSaveAddsOneLineEndAndReadingKeepsIt) {
    ASSERT_TRUE(
        FileIo::Write(TodoNotes::_get_filename(12), QStringLiteral("Dig to 1.2 m\nbring the level ü")));
    EXPECT_EQ(bytesOf(notePath(12)), QByteArray("Dig to 1.2 m\nbring the level \xC3\xBC\n"));
    const QString reopened = TodoNotes::GetTextFromId(12);
    EXPECT_EQ(reopened, QStringLiteral("Dig to 1.2 m\nbring the level ü\n"));

    ASSERT_TRUE(FileIo::Write(TodoNotes::_get_filename(12), reopened));
    EXPECT_EQ(TodoNotes::GetTextFromId(12), QStringLiteral("Dig to 1.2 m\nbring the level ü\n\n"));

    ASSERT_TRUE(FileIo::Write(TodoNotes::_get_filename(12), QString()));
    EXPECT_EQ(bytesOf(notePath(12)), QByteArray("\n"));
}

TEST_P(FileIoTest, ReadingAcceptsAByteOrderMark) {
    // The literal is split on purpose: c, a and f are hex digits, so without the break they would
    // be read as part of the \xBF escape.
    putBytes(notePath(3), QByteArray("\xEF\xBB\xBF"
                                     "caf\xC3\xA9\n"));
    EXPECT_EQ(TodoNotes::GetTextFromId(3), QStringLiteral("café\n"));
}

TEST_P(FileIoTest, DeleteRemovesTheNoteAndAMissingOneIsNoError) {
    ASSERT_TRUE(FileIo::Write(TodoNotes::_get_filename(5), "x"));
    testing_support::LogRecorder log;
    EXPECT_TRUE(TodoNotes::DeleteFile(5));
    EXPECT_FALSE(QFile::exists(notePath(5)));
    EXPECT_TRUE(log.contains("delete file " + notePath(5)));
    // The file is already gone at this point; deleting it again must still report success and log
    // no error.
    EXPECT_TRUE(TodoNotes::DeleteFile(5));
    EXPECT_TRUE(FileIo::Delete("TodoText_id99.txt"));
    for (const auto &line : log.lines())
        EXPECT_NE(line.type, int(toolkit::LogType::Error)) << line.message.toStdString();
}

TEST_P(FileIoTest, AFailedWriteIsReportedAndLogged) {
    // A folder where the note file should be: the file can't be replaced.
    ASSERT_TRUE(QDir().mkpath(notePath(8)));
    testing_support::LogRecorder log;
    EXPECT_FALSE(FileIo::Write(TodoNotes::_get_filename(8), "lost?"));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().type, int(toolkit::LogType::Error));
    EXPECT_TRUE(log.lines().back().message.contains(notePath(8)));
    // Reading a path that is a folder gives an empty note, just as a missing file does.
    EXPECT_EQ(TodoNotes::GetTextFromId(8), QString());
}

// The generator ends each test name in Desktop or Phone instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Forms, FileIoTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Phone" : "Desktop"; });

class FileIoFormTest : public todo_test::TodoFixture {};

TEST_F(FileIoFormTest, PhonePathsAndLogLines) {
    makePlatform(true);
    const QString folder = platform->folders().persistentDataPath;
    EXPECT_TRUE(FileIo::isRunningOnAndroid());
    EXPECT_EQ(FileIo::getFileName("TodoText_id12.txt"), folder + "/TodoText_id12.txt");
    testing_support::LogRecorder log;
    ASSERT_TRUE(QDir(folder).removeRecursively()); // the write makes the folder again
    ASSERT_TRUE(FileIo::Write("TodoText_id12.txt", "a"));
    ASSERT_TRUE(QFile::exists(folder + "/TodoText_id12.txt"));
    EXPECT_EQ(FileIo::Load("TodoText_id12.txt"), "a\n");
    // One line from the write and one from the load; removing the folder through QDir adds none.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].message, folder + "/TodoText_id12.txt");
    EXPECT_EQ(log.lines()[1].message, "Load!! " + folder + "/TodoText_id12.txt");
}

TEST_F(FileIoFormTest, DesktopPathsAndLogLines) {
    const QString appData = platform->folders().dataPath + "/AppData";
    EXPECT_FALSE(FileIo::isRunningOnAndroid());
    // On the desktop the name comes back without a folder, although the write below lands in
    // AppData.
    EXPECT_EQ(FileIo::getFileName("TodoText_id12.txt"), "TodoText_id12.txt");
    // Makes sure the folder is really absent, so that the write has to create it.
    ASSERT_FALSE(QDir(appData).exists());
    testing_support::LogRecorder log;
    ASSERT_TRUE(FileIo::Write("TodoText_id12.txt", "a")); // a fresh install has no AppData folder yet
    EXPECT_EQ(bytesOf(appData + "/TodoText_id12.txt"), "a\n");
    EXPECT_EQ(FileIo::Load("TodoText_id12.txt"), "a\n");
    ASSERT_EQ(log.lines().size(), 1u); // the desktop load logs nothing
    EXPECT_EQ(log.lines()[0].message, appData + "/TodoText_id12.txt");
}

TEST(TodoNotesTest, FileName) {
    EXPECT_EQ(TodoNotes::_get_filename(12), "TodoText_id12.txt");
    EXPECT_EQ(TodoNotes::_get_filename(1), "TodoText_id1.txt");
    EXPECT_EQ(FileIo::SetDefaultText(), QString());
}

} // namespace
