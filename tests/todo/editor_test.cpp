#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "platform/text_file.h"
#include "todo/date_time_text.h"
#include "todo/main_board.h"
#include "todo/todo_field.h"
#include "toolkit/wall_clock.h"
#include "todo/todo_data.h"
#include "toolkit/objects.h"
#include "refused_writes.h"
#include "todo_screen.h"

using shell::Body;
using shell::MyScreen;
using testing_support::LogRecorder;
using todo::TodoData;
using todo::TodoField;
using todo::TodoText;

namespace {

// Every Editor starts at this moment. With the clock standing still, a stored time can be compared
// with an exact text instead of a range.
const QDateTime kNow(QDate(2024, 3, 14), QTime(9, 30, 0));

// The to-do screen with to-do 1 stored before it opens, so the board lists it in a row; its note
// opens from the row's edit button, as the user does it.
struct Editor : todo_test::TodoScreen {
    // The order matters: the clock is frozen before the record is made, so times taken from it are
    // kNow, and open() comes last, so that the board finds the record in the store.
    Editor() : TodoScreen(false) {
        toolkit::WallClock::freeze(kNow);
        TodoData record(1);
        record.UpdateTodoTime(kNow.addDays(1));
        record.UpdateCreate();
        record.UpdateTitle(QStringLiteral("Buy milk"));
        open();
    }
    // The frozen clock is static and would otherwise stay frozen for the tests that run later in
    // the same process.
    ~Editor() { toolkit::WallClock::reset(); }

    // Walks the board's rows for to-do 1. The result is null when there is no board or no such
    // row, so a caller must check it or be sure that the row exists.
    TodoField *row() {
        TodoField *found = nullptr;
        if (TodoField::parent)
            TodoField::parent->ForEachExists([&found](TodoField *r) {
                // The walk does not stop at a match, so if two rows had id 1 the later one would
                // be returned.
                if (r->todoId() == 1)
                    found = r;
            });
        return found;
    }
    TodoData *record() { return todo::Main::Resolve(1); }
    // Needs the row to be on the board, because the result of row() is used without a null check.
    QString rowTitle() { return row()->GetText(); }

    // The desktop form's place for the note; the 1 in the name is the to-do's id.
    QString notePath() {
        return h.platform().folders().dataPath + QStringLiteral("/AppData/TodoText_id1.txt");
    }
    // Puts text on disk exactly as given, without the line end that a save in the editor adds.
    // Call it before openNote. An ASSERT in a helper like this one ends only the helper: the
    // failure is recorded, but the calling test runs on.
    void writeNote(const QString &text) {
        QDir().mkpath(h.platform().folders().dataPath + QStringLiteral("/AppData"));
        ASSERT_TRUE(platform::TextFile::write(notePath(), text));
    }
    // An optional without a value never equals a QString, so comparing this result with the
    // expected text also fails when nothing could be read.
    std::optional<QString> noteFile() { return platform::TextFile::read(notePath()); }

    // Goes from the main board to the text screen through the row's own button. It has to start on
    // the main board, so a test that calls it a second time must have left the editor first.
    void openNote() {
        settle(); // a slide back to the main board ends first
        ASSERT_EQ(Body::screen, MyScreen::Main);
        TodoField *r = row();
        ASSERT_NE(r, nullptr);
        // Searching below the row's item ties the button to to-do 1, whatever else in the scene
        // has the same name.
        QQuickItem *edit = toolkit::Objects::findBelow(r->item(), QStringLiteral("EditButton"));
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(h.tap(edit));
        settle();
        ASSERT_EQ(Body::screen, MyScreen::Text);
    }
    QString note() { return textOf(QStringLiteral("TodoTextField")); }
    // isVisible() also takes the parents into account, so this is false as well while something
    // around the sign is hidden.
    bool marked() { return h.find(QStringLiteral("ChangedSign"))->isVisible(); }
    // Appends to the note: the cursor is first moved behind the last character. With "old note\n"
    // in the field, typing "more" gives "old note\nmore".
    void typeNote(const QString &text) {
        QQuickItem *field = h.find(QStringLiteral("TodoTextField"));
        field->setProperty("cursorPosition", note().size());
        ASSERT_TRUE(h.type(QStringLiteral("TodoTextField"), text));
    }
    void backspace() { pressKey(Qt::Key_Backspace); }
    // The note editor's question on leaving with unsaved changes.
    QQuickItem *question() { return h.find(QStringLiteral("NoteLeaveDialog")); }
    QString questionText() {
        return toolkit::Objects::findBelow(question(), QStringLiteral("DialogText"))
            ->property("text")
            .toString();
    }
    // Taps a button of the question by its object name: CancelButton keeps editing, YesButton
    // saves and leaves, OtherButton discards and leaves.
    bool answer(const char *button) {
        return h.tap(toolkit::Objects::findBelow(question(), QString::fromLatin1(button)));
    }
};

} // namespace

TEST(NoteEditor, ANoteWithoutAFileOpensEmptyUnmarkedAndLeavesWithoutAPopUp) {
    Editor e;
    // Moves the clock on by a minute after the record was made, so the look-up time checked below
    // can only come from opening the note.
    toolkit::WallClock::freeze(kNow.addSecs(60));
    e.openNote();
    EXPECT_EQ(Body::screen, MyScreen::Text);
    EXPECT_EQ(e.textOf(QStringLiteral("InputTitle")), QStringLiteral("Buy milk"));
    EXPECT_EQ(e.note(), QString());
    EXPECT_FALSE(e.marked());
    EXPECT_FALSE(e.editor()->IsChanged());
    // Opening stamps the look-up time.
    EXPECT_EQ(e.stored(TodoData::_get_data_key(TodoData::DataKeys::LookupTime, 1)),
              todo::DateTimeText::Format(kNow.addSecs(60)));
    // The note field takes the settings' font.
    EXPECT_EQ(e.prop(QStringLiteral("TodoTextField"), "font").value<QFont>().pointSize(), 11);

    e.pressBack();
    EXPECT_EQ(Body::screen, MyScreen::Main);
    EXPECT_EQ(e.popUpText(), QString());
    // Neither opening nor leaving an untouched note may create a file.
    EXPECT_FALSE(QFile::exists(e.notePath()));
}

// Unlike the arrow, the back key does not ask; it saves and leaves in one go.
TEST(NoteEditor, TheBackKeySavesATypedNoteWithSaved) {
    Editor e;
    e.openNote();
    e.typeNote(QStringLiteral("Call Bob"));
    EXPECT_EQ(e.note(), QStringLiteral("Call Bob"));
    EXPECT_TRUE(e.marked());

    e.pressBack();
    EXPECT_EQ(Body::screen, MyScreen::Main);
    EXPECT_EQ(e.popUpText(), QStringLiteral("Saved"));
    // The save appends a line end, so the file is one character longer than the typed text.
    EXPECT_EQ(e.noteFile(), QStringLiteral("Call Bob\n"));
    EXPECT_FALSE(e.marked());
    EXPECT_EQ(TodoText::GetTextFromId(1), QStringLiteral("Call Bob\n"));
}

// The arrow is tapped three times: the first two questions end in the editor and the third
// discards. The file must hold "old note\n" the whole time.
TEST(NoteEditor, TheBackButtonAsksFirstAndDiscardLeavesTheOldNote) {
    Editor e;
    e.writeNote(QStringLiteral("old note\n"));
    e.openNote();
    EXPECT_EQ(e.note(), QStringLiteral("old note\n"));
    EXPECT_FALSE(e.marked());
    e.typeNote(QStringLiteral("more"));
    EXPECT_TRUE(e.marked());

    // The arrow asks; keep editing leaves everything as it was.
    QQuickItem *question = e.h.find(QStringLiteral("NoteLeaveDialog"));
    ASSERT_TRUE(e.h.tap(QStringLiteral("NoteBackButton")));
    ASSERT_TRUE(question->isVisible());
    EXPECT_EQ(e.questionText(), TodoText::kLeaveQuestion);
    EXPECT_EQ(Body::screen, MyScreen::Text);
    ASSERT_TRUE(e.answer("CancelButton"));
    EXPECT_FALSE(question->isVisible());
    EXPECT_EQ(Body::screen, MyScreen::Text);
    EXPECT_EQ(e.note(), QStringLiteral("old note\nmore"));
    EXPECT_TRUE(e.marked());

    // Escape closes the question and goes no further: the editor neither saves nor leaves.
    ASSERT_TRUE(e.h.tap(QStringLiteral("NoteBackButton")));
    ASSERT_TRUE(question->isVisible());
    // The back key would save and leave, so the checks below make sure that Escape is used up by
    // the open question.
    e.h.keyClick(Qt::Key_Escape);
    e.h.step(2, e.kDt);
    EXPECT_FALSE(question->isVisible());
    EXPECT_EQ(Body::screen, MyScreen::Text);
    EXPECT_EQ(e.noteFile(), QStringLiteral("old note\n"));

    ASSERT_TRUE(e.h.tap(QStringLiteral("NoteBackButton")));
    ASSERT_TRUE(e.answer("OtherButton")); // Discard
    EXPECT_EQ(Body::screen, MyScreen::Main);
    EXPECT_EQ(e.popUpText(), QStringLiteral("Return without saving"));
    EXPECT_EQ(e.noteFile(), QStringLiteral("old note\n"));

    // Opening again has to show the file's text, not the discarded "more" that was in the field a
    // moment ago.
    e.openNote();
    EXPECT_EQ(e.note(), QStringLiteral("old note\n"));
    EXPECT_FALSE(e.marked());
}

// Saving through the question must end just as the back key does, with the same pop-up and the
// same line end in the file.
TEST(NoteEditor, SaveInTheQuestionSavesAndLeaves) {
    Editor e;
    e.openNote();
    e.typeNote(QStringLiteral("Call Bob"));
    ASSERT_TRUE(e.h.tap(QStringLiteral("NoteBackButton")));
    ASSERT_TRUE(e.answer("YesButton"));
    EXPECT_FALSE(e.h.find(QStringLiteral("NoteLeaveDialog"))->isVisible());
    EXPECT_EQ(Body::screen, MyScreen::Main);
    EXPECT_EQ(e.popUpText(), QStringLiteral("Saved"));
    EXPECT_EQ(e.noteFile(), QStringLiteral("Call Bob\n"));
}

// Closing the window (the app's end), quitting and leaving the scene all end the scene: a changed
// note is kept, as the back key keeps it.
TEST(NoteEditor, AChangedNoteIsSavedWhenTheWindowClosesOrTheSceneChanges) {
    Editor e;
    e.openNote();
    e.typeNote(QStringLiteral("typed before closing"));
    ASSERT_TRUE(e.marked());
    // No key or button asks for a save here; the end of the scene alone has to write the note.
    e.h.restart();
    EXPECT_EQ(e.noteFile(), QStringLiteral("typed before closing\n"));

    // Static state survives the restart because the test process goes on, so it is cleared by hand
    // before the screen opens again.
    e.resetProcessStatics();
    e.open();
    e.openNote();
    EXPECT_EQ(e.note(), QStringLiteral("typed before closing\n"));
    // The saved text already ends in a line end, so "!" starts a second line and the next save
    // closes it with a line end of its own.
    e.typeNote(QStringLiteral("!"));
    ASSERT_TRUE(e.h.load(QStringLiteral("Start"))); // a scene change
    EXPECT_EQ(e.noteFile(), QStringLiteral("typed before closing\n!\n"));

    // A discarded change stays discarded when the scene ends afterwards.
    e.h.step(1, e.kDt);
    // The scene change left the to-do screen, so the test walks back through the intro panel and
    // the menu.
    ASSERT_TRUE(e.h.tap(QStringLiteral("IntroPanel")));
    e.h.step(1, e.kDt);
    ASSERT_TRUE(e.h.tap(QStringLiteral("MenuTodo")));
    e.h.step(2, e.kDt);
    e.openNote();
    e.typeNote(QStringLiteral("unwanted"));
    ASSERT_TRUE(e.h.tap(QStringLiteral("NoteBackButton")));
    ASSERT_TRUE(e.answer("OtherButton"));
    e.h.restart();
    EXPECT_EQ(e.noteFile(), QStringLiteral("typed before closing\n!\n"));
}

TEST(NoteEditor, EverySaveAddsOneLineEndAndTypingBackToTheSavedTextHidesTheMark) {
    Editor e;
    e.openNote();
    e.typeNote(QStringLiteral("a"));
    ASSERT_TRUE(e.h.tap(QStringLiteral("SaveButton")));
    EXPECT_EQ(e.noteFile(), QStringLiteral("a\n"));
    // The file now holds a line end that was never typed, and this difference must not count as an
    // unsaved change.
    EXPECT_FALSE(e.marked());
    EXPECT_EQ(Body::screen, MyScreen::Text); // save stays in the editor
    EXPECT_EQ(e.popUpText(), QString());     // and says nothing

    ASSERT_TRUE(e.h.tap(QStringLiteral("NoteBackButton")));
    EXPECT_EQ(e.popUpText(), QString()); // nothing unsaved
    // openNote asserts that the main board is showing, so this also checks that the arrow left
    // without waiting for an answer.
    e.openNote();
    EXPECT_EQ(e.note(), QStringLiteral("a\n"));
    e.typeNote(QStringLiteral("b"));
    EXPECT_TRUE(e.marked());
    // Removing the "b" brings back the saved "a\n". The mark has to follow a comparison with the
    // saved text, not merely remember that a key was pressed.
    e.backspace();
    EXPECT_EQ(e.note(), QStringLiteral("a\n"));
    EXPECT_FALSE(e.marked());

    e.typeNote(QStringLiteral("b"));
    e.pressBack();
    EXPECT_EQ(e.noteFile(), QStringLiteral("a\nb\n"));
}

TEST(NoteEditor, ATitleEditReachesTheRowAndTheStoreAtOnceWithoutSavingTheNote) {
    Editor e;
    e.openNote();
    e.typeNote(QStringLiteral("draft"));
    QQuickItem *title = e.h.find(QStringLiteral("InputTitle"));
    // "Buy milk" has 8 characters, so position 8 is its end and the typed text is appended.
    title->setProperty("cursorPosition", 8);
    ASSERT_TRUE(e.h.type(QStringLiteral("InputTitle"), QStringLiteral(" and eggs")));

    EXPECT_EQ(e.rowTitle(), QStringLiteral("Buy milk and eggs"));
    EXPECT_EQ(e.record()->Title(), QStringLiteral("Buy milk and eggs"));
    EXPECT_EQ(e.stored(TodoData::_get_data_key(TodoData::DataKeys::Title, 1)),
              QStringLiteral("Buy milk and eggs"));
    EXPECT_EQ(e.stored(TodoData::_get_data_key(TodoData::DataKeys::ModifiedTime, 1)),
              todo::DateTimeText::Format(kNow));
    // The title is stored while typing, but the note's draft must stay unsaved: the mark remains
    // and no file appears.
    EXPECT_TRUE(e.marked());
    EXPECT_FALSE(QFile::exists(e.notePath()));
}

TEST(NoteEditor, AFailedWriteKeepsTheTextAndTheMarkAndTheBackKeyStaysInTheEditor) {
    Editor e;
    // A folder where the note file should be: it cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(e.notePath()));
    e.openNote();
    // Recording starts once the note is open, so the message looked for below comes from typing or
    // saving.
    LogRecorder log;
    e.typeNote(QStringLiteral("keep me"));
    // The same failure shows in two ways: after the save button the test looks for a log line,
    // after the back key for a pop-up.
    ASSERT_TRUE(e.h.tap(QStringLiteral("SaveButton")));
    EXPECT_TRUE(e.marked());
    EXPECT_EQ(e.note(), QStringLiteral("keep me"));
    EXPECT_TRUE(e.editor()->IsChanged());
    EXPECT_TRUE(log.contains(QStringLiteral("The note of to-do 1 is not saved; it stays in the editor")));

    e.pressBack();
    // Leaving now would lose the only copy of the text, so a failed save has to cancel the way
    // back.
    EXPECT_EQ(Body::screen, MyScreen::Text);
    EXPECT_EQ(e.popUpText(), QStringLiteral("Not saved"));
    EXPECT_EQ(e.note(), QStringLiteral("keep me"));
    EXPECT_TRUE(e.marked());
    EXPECT_TRUE(QFileInfo(e.notePath()).isDir());
}

TEST(NoteEditor, TheNoteTakesTheSettingsFontSizeAndColour) {
    Editor e;
    Body::GoBoardSetting();
    e.settle();
    e.h.find(QStringLiteral("FontSizeField"))->setProperty("text", QStringLiteral("18"));
    // OnChangeFontSize takes no argument, so the new size must be in the field before the call.
    e.setting()->OnChangeFontSize();
    e.setting()->OnClickFontColorChange();
    e.setting()->OnClickFontColorChange(); // colour 2
    // No settle() is needed here, because openNote begins with one.
    Body::GoBoardMain();
    e.openNote();
    EXPECT_EQ(e.prop(QStringLiteral("TodoTextField"), "font").value<QFont>().pointSize(), 18);
    EXPECT_EQ(e.colorOf(QStringLiteral("TodoTextField")).rgba(),
              todo::Setting::font_colors[2].drawn().rgba());

    // A light font colour (white, colour 0) gets the dark note card.
    Body::GoBoardSetting();
    e.settle();
    // Continues from colour 2: five clicks pass 3, 4, 5 and 6 and wrap round to 0. The count
    // depends on there being seven colours and must change when one is added.
    for (int i = 0; i < 5; ++i)
        e.setting()->OnClickFontColorChange();
    Body::GoBoardMain();
    e.openNote();
    EXPECT_EQ(e.colorOf(QStringLiteral("TodoTextField")), QColor(Qt::white));
    // Lightness runs from 0 (black) to 255 (white), so a value under 80 is a clearly dark card
    // behind the white text.
    EXPECT_LT(e.colorOf(QStringLiteral("NoteCard")).lightness(), 80);
}

TEST(NoteEditor, ATitleEditTheStoreRefusesSaysNotSavedAndTheRowKeepsTheStoredTitle) {
    Editor e;
    e.openNote();
    {
        // The store refuses writes only as long as this object lives. The typing and the pop-up
        // check must stay inside the block; the checks after it run with the store working again.
        todo_test::RefusedWrites refused(e.h.platform().folders().persistentDataPath +
                                         QStringLiteral("/prefs.sqlite"));
        QQuickItem *title = e.h.find(QStringLiteral("InputTitle"));
        title->setProperty("cursorPosition", 8);
        ASSERT_TRUE(e.h.type(QStringLiteral("InputTitle"), QStringLiteral(" and eggs")));
        EXPECT_EQ(e.popUpText(), QStringLiteral("Not saved"));
    }
    // The field keeps what the user typed, while the row, the record and the store all stay at the
    // last title that was accepted.
    EXPECT_EQ(e.h.property(QStringLiteral("InputTitle"), "text").toString(),
              QStringLiteral("Buy milk and eggs"));
    EXPECT_EQ(e.rowTitle(), QStringLiteral("Buy milk"));
    EXPECT_EQ(e.record()->Title(), QStringLiteral("Buy milk"));
    EXPECT_EQ(e.stored(TodoData::_get_data_key(TodoData::DataKeys::Title, 1)), QStringLiteral("Buy milk"));
}

// Every paragraph of doc has its expected direction and is laid out from that direction's leading
// edge: a left-to-right line starts at the left, a right-to-left one ends at the right (each line is
// short, so where it sits tells its alignment).
static void expectParagraphs(QTextDocument *doc, const QList<Qt::LayoutDirection> &expected) {
    // Stops the helper before the loop can ask for a paragraph that does not exist.
    ASSERT_EQ(doc->blockCount(), expected.size());
    const double width = doc->textWidth();
    for (int i = 0; i < expected.size(); ++i) {
        const QTextBlock block = doc->findBlockByNumber(i);
        EXPECT_EQ(block.textDirection(), expected[i]) << "paragraph " << i;
        // A paragraph that has not been laid out has no lines, and lineAt(0) would then be
        // invalid.
        ASSERT_TRUE(block.layout() && block.layout()->lineCount() > 0) << "paragraph " << i;
        // naturalTextRect() covers just the text itself; the line's full rectangle would span the
        // width and say nothing about alignment.
        const QRectF line = block.layout()->lineAt(0).naturalTextRect();
        // A line shorter than half the width cannot touch both edges. In a width of 400, a line of
        // 150 at the left ends at 150, far from the right edge.
        ASSERT_LT(line.width(), width / 2) << "paragraph " << i << " is a short line";
        if (expected[i] == Qt::RightToLeft)
            EXPECT_NEAR(line.right(), width, 1.0) << "paragraph " << i;
        else
            EXPECT_NEAR(line.left(), 0.0, 1.0) << "paragraph " << i;
    }
}

// The item exposes its document through a QQuickTextDocument wrapper. The result is null when the
// property holds no such object, so callers check it before use.
static QTextDocument *noteDocument(QQuickItem *field) {
    auto *quickDoc = field->property("textDocument").value<QQuickTextDocument *>();
    return quickDoc ? quickDoc->textDocument() : nullptr;
}

// A note whose first line is English and whose later paragraphs are Arabic and Japanese: each
// paragraph reads in its own direction from its own leading edge, typed ones too, and the text is
// the note's. With VEXTORN_SCREENSHOT_DIR set, the editor is saved there as todo-note-bidi.png.
TEST(NoteEditor, EachParagraphReadsInItsOwnDirection) {
    Editor e;
    const QString text = QStringLiteral("Meet at the north gate.\nمراجعة مخطط الموقع\n足場の点検を依頼する");
    e.writeNote(text);
    e.openNote();
    QQuickItem *field = e.h.find(QStringLiteral("TodoTextField"));
    QTextDocument *doc = noteDocument(field);
    ASSERT_NE(doc, nullptr);
    // Two line ends make three paragraphs. The file is written without a final line end, which
    // would have added an empty fourth one.
    ASSERT_EQ(doc->blockCount(), 3);

    // With the cursor at the end and the field focused, Return opens a new fourth paragraph
    // instead of splitting an existing one.
    field->setProperty("cursorPosition", e.note().size());
    field->forceActiveFocus();
    e.pressKey(Qt::Key_Return);
    e.typeNote(QStringLiteral("שלום"));
    e.h.step(2, todo_test::TodoScreen::kDt);
    ASSERT_EQ(e.note(), text + QStringLiteral("\nשלום"));
    // The typed Hebrew line follows a left-to-right Japanese one and must still turn
    // right-to-left.
    expectParagraphs(doc, {Qt::LeftToRight, Qt::RightToLeft, Qt::LeftToRight, Qt::RightToLeft});
    EXPECT_TRUE(e.marked()) << "typing marks the note; the directions alone do not";

    if (const QString dir = qEnvironmentVariable("VEXTORN_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(e.h.grab().save(dir + QStringLiteral("/todo-note-bidi.png")));
    }
}

// The other way round: an Arabic first line does not turn the English and Japanese paragraphs
// under it.
TEST(NoteEditor, ARightToLeftFirstLineLeavesTheOthersLeftToRight) {
    Editor e;
    e.writeNote(QStringLiteral("مراجعة مخطط الموقع\nMeet at the north gate.\n足場の点検"));
    e.openNote();
    QTextDocument *doc = noteDocument(e.h.find(QStringLiteral("TodoTextField")));
    ASSERT_NE(doc, nullptr);
    expectParagraphs(doc, {Qt::RightToLeft, Qt::LeftToRight, Qt::LeftToRight});
}
