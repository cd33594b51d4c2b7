// Each paragraph of the note editor's document takes the direction of its own first strong
// character, without a change of text or of the undo steps.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "todo/block_direction.h"

using todo::BlockDirection;

namespace {

// One text and the direction it should give; what only labels the case in messages.
// Qt::LayoutDirectionAuto is expected where no strong character decides.
struct DirectionCase {
    const char *what;
    QString text;
    Qt::LayoutDirection expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DirectionCase; without it a failing case is shown as raw bytes.
void PrintTo(const DirectionCase &c, std::ostream *os) {
    *os << c.what;
}

// Reads the direction stored in each block's format, not the resolved QTextBlock::textDirection(),
// which would never show that a paragraph was left at Auto.
QList<Qt::LayoutDirection> blockDirections(const QTextDocument &doc) {
    QList<Qt::LayoutDirection> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.blockFormat().layoutDirection();
    return out;
}

class FirstStrong : public testing::TestWithParam<DirectionCase> {};

} // namespace

TEST_P(FirstStrong, DecidesTheDirection) {
    EXPECT_EQ(BlockDirection::DirectionOf(GetParam().text), GetParam().expected);
}

// Cases are numbered by position in the test names, so add new ones at the end to keep the old
// names. In "12. – مراجعة" the digits, marks and spaces are not strong, so the Arabic letter
// decides.
INSTANTIATE_TEST_SUITE_P(
    Texts, FirstStrong,
    testing::Values(
        DirectionCase{"latin", QStringLiteral("Site walk"), Qt::LeftToRight},
        DirectionCase{"arabic", QStringLiteral("مراجعة مخطط الموقع"), Qt::RightToLeft},
        DirectionCase{"hebrew", QStringLiteral("שלום"), Qt::RightToLeft},
        DirectionCase{"japanese", QStringLiteral("足場の点検"), Qt::LeftToRight},
        DirectionCase{"digits and marks before arabic", QStringLiteral("12. – مراجعة"), Qt::RightToLeft},
        DirectionCase{"arabic first, latin after", QStringLiteral("مرحبا hello"), Qt::RightToLeft},
        DirectionCase{"digits only", QStringLiteral("120 / 4417"), Qt::LayoutDirectionAuto},
        DirectionCase{"empty", QString(), Qt::LayoutDirectionAuto},
        // An isolate's content does not decide its paragraph's direction.
        DirectionCase{"arabic inside an isolate", QStringLiteral("\u2067مرحبا\u2069 then latin"),
                      Qt::LeftToRight},
        DirectionCase{"an isolate never closed", QStringLiteral("\u2068مرحبا"), Qt::LayoutDirectionAuto},
        // Outside the basic plane: U+10900 PHOENICIAN LETTER ALF is right to left.
        DirectionCase{"surrogate pair", QStringLiteral("1 \U00010900"), Qt::RightToLeft}));

TEST(BlockDirection, EachParagraphTakesItsOwnAndATextSetAfreshKeepsNoUndoStep) {
    QTextDocument doc;
    const QString text = QStringLiteral("Meet at the north gate.\nمراجعة مخطط الموقع\n足場の点検\n120\nשלום");
    doc.setPlainText(text);

    // characterCount() includes the final paragraph separator, so this range reaches the last
    // block.
    EXPECT_TRUE(BlockDirection::Apply(&doc, 0, doc.characterCount()));
    EXPECT_EQ(blockDirections(doc),
              (QList<Qt::LayoutDirection>{Qt::LeftToRight, Qt::RightToLeft, Qt::LeftToRight,
                                          Qt::LayoutDirectionAuto, Qt::RightToLeft}));
    EXPECT_EQ(doc.toPlainText(), text);
    EXPECT_FALSE(doc.isUndoAvailable()) << "a fresh text's fix is no step of its own";
    // Guards against avoiding the undo step by leaving undo switched off.
    EXPECT_TRUE(doc.isUndoRedoEnabled());
    // Each paragraph starts at its own leading edge: Qt::AlignLeft is mirrored for right to left.
    EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // Block 3 is "120", which has no strong character. alignment() answers AlignLeft for an unset
    // value too, so only hasProperty shows that nothing was written.
    EXPECT_FALSE(doc.findBlockByNumber(3).blockFormat().hasProperty(QTextFormat::BlockAlignment));

    EXPECT_FALSE(BlockDirection::Apply(&doc, 0, doc.characterCount())) << "nothing left to change";
}

TEST(BlockDirection, AFixAfterAnEditJoinsThatEditsUndoStep) {
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("Hello"));
    // Settles "Hello" first, so that the later call has only the new paragraph to change.
    BlockDirection::Apply(&doc, 0, doc.characterCount());

    QTextCursor typing(&doc);
    typing.movePosition(QTextCursor::End);
    const int at = typing.position();
    typing.insertText(QStringLiteral("\nمرحبا"));

    // The insertion is six characters, a line break and five letters, so the range runs from 5 to
    // 11 and touches both paragraphs.
    ASSERT_TRUE(BlockDirection::Apply(&doc, at, at + 6));
    EXPECT_EQ(blockDirections(doc), (QList<Qt::LayoutDirection>{Qt::LeftToRight, Qt::RightToLeft}));

    // One undo takes back the typing and its fix together; redo brings both again.
    doc.undo();
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Hello"));
    EXPECT_EQ(blockDirections(doc), (QList<Qt::LayoutDirection>{Qt::LeftToRight}));
    // setPlainText leaves no history, so a step still available here could only come from the fix
    // being recorded apart from the typing.
    EXPECT_FALSE(doc.isUndoAvailable()) << "the fix was no step of its own";
    doc.redo();
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Hello\nمرحبا"));
    EXPECT_EQ(blockDirections(doc), (QList<Qt::LayoutDirection>{Qt::LeftToRight, Qt::RightToLeft}));
}

TEST(BlockDirection, AParagraphWhoseFirstStrongCharacterChangesIsFixedAgain) {
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("abc\n42"));
    BlockDirection::Apply(&doc, 0, doc.characterCount());
    ASSERT_EQ(blockDirections(doc), (QList<Qt::LayoutDirection>{Qt::LeftToRight, Qt::LayoutDirectionAuto}));

    QTextCursor c(&doc);
    c.setPosition(4); // the start of "42"
    c.insertText(QStringLiteral("שלום "));
    // Four letters and a space went in at 4, so the changed range ends at 9. The paragraph now
    // reads "שלום 42" and its first strong character is Hebrew.
    BlockDirection::Apply(&doc, 4, 9);
    EXPECT_EQ(blockDirections(doc), (QList<Qt::LayoutDirection>{Qt::LeftToRight, Qt::RightToLeft}));

    // Removing the strong characters gives the paragraph back to the document's direction.
    c.setPosition(4);
    // Selects just the five inserted characters, leaving "42".
    c.setPosition(9, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    // A removal leaves an empty range, yet the paragraph around position 4 must still be looked at
    // again.
    BlockDirection::Apply(&doc, 4, 4);
    EXPECT_EQ(blockDirections(doc), (QList<Qt::LayoutDirection>{Qt::LeftToRight, Qt::LayoutDirectionAuto}));
    // The alignment has to go along with the direction, or the paragraph would keep a setting from
    // its right-to-left time.
    EXPECT_FALSE(doc.findBlockByNumber(1).blockFormat().hasProperty(QTextFormat::BlockAlignment));
}
