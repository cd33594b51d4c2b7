/*
 * Tests how a list of items and its two name lists go to a line-based text file and come back.
 * Three layers are driven: the static parsers on text or bytes, DataManager on a path, and
 * ListFile, which remembers the outcome of its last read and lets that decide how the next save
 * treats the file on disk. The readers append to containers the caller owns, so a test starts from
 * fresh ones unless appending is the point. Tests that touch the disk share a fixture with its own
 * temporary folder; the others work in memory only.
 */
#include <gtest/gtest.h>

#include <limits>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "file_size_limit.h"
#include "support/scene_harness.h"
#include "workitems/data_manager.h"
#include "workitems/name_lists.h"

using namespace workitems;

namespace {

// Gives the list as the program keeps it: resetNames puts an empty name first and the defaults
// after it. The four default work types therefore become five entries, which is why the counts in
// the sample file are 5 and 7.
QStringList withBlank(const QStringList &defaults) {
    QStringList names;
    resetNames(names, defaults);
    return names;
}

// The arguments stand in the same order as the five lines an item takes in the file: name,
// priority, supermarket, tag, done.
ItemList item(const QString &name, Priority priority, const QString &sm, const QString &tag, bool done) {
    ItemList record;
    record.productName = name;
    record.priority = priority;
    record.supermarket = sm;
    record.tag = tag;
    record.bought = done;
    return record;
}

// A file that cannot be opened gives an empty array, the same as an empty file. Comparing the
// result with non-empty expected bytes therefore also proves that the file exists.
QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content. The function must return void because ASSERT_TRUE returns from it on
// failure; that leaves this helper only, and the calling test goes on. The bytes are flushed when
// the QFile goes out of scope, so the file is complete once the call returns.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The worked example: one open item Pipe, High, OpenTrench, Engineer; both name lists at their
// defaults. 20 lines, each ended by a line feed.
const QByteArray kPipe = "1\nPipe\n2\nOpenTrench\nEngineer\nFalse\n"
                         "7\n\nEngineer\nForman\nLabours\nSurveyor\nElectric\nMechanical\n"
                         "5\n\nOpenTrench\nTunnel\nWorkShop\nOffice\n";

// Bundles the output of one parse, so that a test can look at the result, the error and whatever
// was read before a failure.
struct Read {
    ReadResult result;
    std::vector<ItemList> items;
    QStringList workTypes;
    QStringList tags;
    ReadError error;
};

// The two lists passed in are what the parser finds already present. They are moved into the
// returned struct before the call, so the test can see whether the parser kept or extended them.
Read parse(const QByteArray &utf8, QStringList workTypes = {}, QStringList tags = {}) {
    Read r;
    r.workTypes = std::move(workTypes);
    r.tags = std::move(tags);
    r.result = DataManager::Parse(QString::fromUtf8(utf8), r.items, r.workTypes, r.tags, &r.error);
    return r;
}

// GoogleTest builds a new fixture object for each test, so no test sees another's files, and
// QTemporaryDir removes the folder at the end. The function path() only forms a name; the file
// does not exist until a test writes it.
class ItemsFile : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("Data.txt")) const { return dir.filePath(name); }
    QTemporaryDir dir;
    DataManager data;
};

} // namespace

TEST_F(ItemsFile, WorkedExampleIsWrittenByteForByteAndReadBack) {
    const std::vector<ItemList> items{item("Pipe", Priority::High, "OpenTrench", "Engineer", false)};
    // Mind the order: the call takes work types before tags, but the file holds the tags first
    // (the count 7) and the work types second (the count 5). Both are plain string lists, so
    // swapping them would compile.
    ASSERT_TRUE(data.SerializeData(path(), items, withBlank(defaultWorkTypes()), withBlank(defaultTags())));
    EXPECT_EQ(bytesOf(path()), kPipe);
    EXPECT_EQ(kPipe.count('\n'), 20);

    std::vector<ItemList> read;
    QStringList workTypes, tags;
    ASSERT_EQ(data.DeserializeData(path(), read, workTypes, tags), ReadResult::Ok);
    // This has to be a fatal check, since the lines below index read[0].
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].productName, "Pipe");
    EXPECT_EQ(read[0].priority, Priority::High);
    EXPECT_EQ(read[0].supermarket, "OpenTrench");
    EXPECT_EQ(read[0].tag, "Engineer");
    EXPECT_FALSE(read[0].bought);
    EXPECT_EQ(workTypes, withBlank(defaultWorkTypes()));
    EXPECT_EQ(tags, withBlank(defaultTags()));
}

TEST_F(ItemsFile, LineEndsAndByteOrderMarkAreAcceptedOnReading) {
    QByteArray crlf = kPipe;
    crlf.replace("\n", "\r\n");
    QByteArray cr = kPipe;
    cr.replace("\n", "\r");
    // Without its final line feed the text ends in "Office", and that last name must still count
    // as a full line.
    QByteArray noFinalEnd = kPipe;
    noFinalEnd.chop(1);
    for (const QByteArray &variant : {crlf, cr, QByteArray("\xEF\xBB\xBF") + kPipe, noFinalEnd}) {
        // The variants differ mostly in bytes that do not show, so the trace prints the start of
        // the one that failed.
        SCOPED_TRACE(variant.left(12).toStdString());
        writeBytes(path(), variant);
        std::vector<ItemList> read;
        QStringList workTypes, tags;
        ASSERT_EQ(data.DeserializeData(path(), read, workTypes, tags), ReadResult::Ok);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].productName, "Pipe");
        EXPECT_EQ(read[0].tag, "Engineer");
        EXPECT_EQ(workTypes, withBlank(defaultWorkTypes()));
        EXPECT_EQ(tags, withBlank(defaultTags()));
    }
}

TEST_F(ItemsFile, EmptyListWithDefaultsRoundTrips) {
    ASSERT_TRUE(data.SerializeData(path(), {}, withBlank(defaultWorkTypes()), withBlank(defaultTags())));
    std::vector<ItemList> read;
    QStringList workTypes, tags;
    ASSERT_EQ(data.DeserializeData(path(), read, workTypes, tags), ReadResult::Ok);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(workTypes, withBlank(defaultWorkTypes()));
    EXPECT_EQ(tags, withBlank(defaultTags()));
    // The blank first entry is stored as an empty line and counted in the 7, so it has to come
    // back as a name and not be skipped.
    EXPECT_EQ(tags.first(), QString());
}

TEST(ItemsFileParse, ValidShapes) {
    // A file of the single line "0": no items, and the lists the caller passed in stay as they were.
    Read zero = parse("0\n", {"Kept"}, {"Also kept"});
    EXPECT_EQ(zero.result, ReadResult::Ok);
    EXPECT_TRUE(zero.items.empty());
    EXPECT_EQ(zero.workTypes, QStringList{"Kept"});
    EXPECT_EQ(zero.tags, QStringList{"Also kept"});

    // Counts take blanks and a sign; a negative name count reads no names; the file may end after
    // its items or after its tags.
    Read signs = parse(" +1 \nA\n-0\n\n\nFalse\n-2\n");
    // Line by line: " +1 " is one item, "A" its name, "-0" its priority, two empty lines its
    // supermarket and tag, "False" its done mark. Then -2 is the tag count, and the text ends
    // without a work-type count.
    ASSERT_EQ(signs.result, ReadResult::Ok);
    ASSERT_EQ(signs.items.size(), 1u);
    EXPECT_TRUE(signs.tags.isEmpty());
    // The first count after the items belongs to the tags, so with a single list present A and B
    // land there and the work types stay empty.
    Read tagsOnly = parse("0\n2\nA\nB\n");
    EXPECT_EQ(tagsOnly.result, ReadResult::Ok);
    EXPECT_EQ(tagsOnly.tags, (QStringList{"A", "B"}));
    EXPECT_TRUE(tagsOnly.workTypes.isEmpty());

    // Priorities outside 0..2 are kept as read.
    Read odd = parse("2\nA\n7\n\n\nFalse\nB\n-3\n\n\nFalse\n");
    // The numbers are cast into the enum without a range check, so code that switches on a
    // priority can meet a value that has no enumerator. The file also stops right after its items,
    // which is valid.
    ASSERT_EQ(odd.items.size(), 2u);
    EXPECT_EQ(static_cast<int>(odd.items[0].priority), 7);
    EXPECT_EQ(static_cast<int>(odd.items[1].priority), -3);
}

TEST(ItemsFileParse, OnlyExactTrueMarksDone) {
    // Unlike the counts, this line is not trimmed: "True " with a trailing blank means not done.
    // Any other text is accepted as false and does not fail the read.
    const std::vector<std::pair<QByteArray, bool>> cases{{"True", true},  {"true", false},  {"1", false},
                                                         {"TRUE", false}, {"True ", false}, {"False", false},
                                                         {"", false}};
    for (const auto &[line, done] : cases) {
        SCOPED_TRACE(line.toStdString());
        // The line feed after the tested text matters for the empty case: it makes the done mark
        // an empty line that exists, where a missing line would be a truncated item.
        Read r = parse("1\nA\n0\n\n\n" + line + "\n");
        ASSERT_EQ(r.result, ReadResult::Ok);
        ASSERT_EQ(r.items.size(), 1u);
        EXPECT_EQ(r.items[0].bought, done);
    }
}

TEST(ItemsFileParse, FailuresNameTheLineAndKeepWhatCameBefore) {
    struct Case {
        QByteArray text;
        int line;
        std::size_t items;
        QStringList tags;
    };
    const std::vector<Case> cases{
        {"abc\n", 1, 0, {}},                                        // a count that is not a number
        {"1x\n", 1, 0, {}},                                         // trailing junk
        {"99999999999\n", 1, 0, {}},                                // beyond 32 bits
        {"", 1, 0, {}},                                             // empty file: no count at all
        {"2\nA\n1\nTunnel\nEngineer\nTrue\nB\nHigh\n", 8, 1, {}},   // a priority that is not a number
        {"2\nA\n1\nTunnel\nEngineer\nTrue\nB\n2\n", 9, 1, {}},      // truncated inside the second item
        {"0\n3\nEngineer\nForman\n", 5, 0, {"Engineer", "Forman"}}, // truncated inside the tag list
        {"0\n0\nmany\n", 3, 0, {}},                                 // a work-type count that is not a number
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Read r = parse(c.text);
        EXPECT_EQ(r.result, ReadResult::Failed);
        EXPECT_EQ(r.error.line, c.line) << r.error.text().toStdString();
        EXPECT_FALSE(r.error.message.isEmpty());
        // Partial results stay in the caller's containers after a failure; a caller that wants all
        // or nothing has to clear them itself.
        EXPECT_EQ(r.items.size(), c.items);
        EXPECT_EQ(r.tags, c.tags);
    }
}

TEST_F(ItemsFile, MissingFileAddsNothingAndSaysSo) {
    testing_support::LogRecorder log;
    std::vector<ItemList> read{item("before", Priority::Low, "", "", false)};
    QStringList workTypes{"x"}, tags;
    // Missing is a result of its own, distinct from Failed, so a first start without a file can be
    // told from a damaged one. The item and the work type put in beforehand must survive.
    EXPECT_EQ(data.DeserializeData(path(), read, workTypes, tags), ReadResult::Missing);
    EXPECT_EQ(read.size(), 1u);
    EXPECT_EQ(workTypes, QStringList{"x"});
    EXPECT_TRUE(log.contains("Cannot find file."));
}

TEST_F(ItemsFile, ReadingTwiceAppendsTwice) {
    writeBytes(path(), kPipe);
    std::vector<ItemList> read;
    QStringList workTypes, tags;
    ASSERT_EQ(data.DeserializeData(path(), read, workTypes, tags), ReadResult::Ok);
    ASSERT_EQ(data.DeserializeData(path(), read, workTypes, tags), ReadResult::Ok);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].productName, "Pipe");
    // Nothing is cleared or merged between the reads: 5 + 5 work types and 7 + 7 tags, with the
    // blank entry of the second copy at index 5. Callers that reload must empty their containers
    // first.
    EXPECT_EQ(workTypes.size(), 10);
    EXPECT_EQ(tags.size(), 14);
    EXPECT_EQ(workTypes.mid(5), withBlank(defaultWorkTypes()));
}

TEST_F(ItemsFile, BlanksRightToLeftAndLineBreaksInNames) {
    // Covers outer blanks and a tab, which must not be trimmed, right-to-left text, and four kinds
    // of line break. Written raw, the break in "first\nsecond" would put "second" on the line
    // where the priority belongs and make the file unreadable. The pair "\r\n" must give one
    // space, not two.
    const std::vector<ItemList> items{
        item("  Pipe  ", Priority::Med, " Open Trench ", "\tSurveyor", true),
        item(QString::fromUtf8("أنبوب المياه ٣"), Priority::Low, QString::fromUtf8("נפט"),
             QString::fromUtf8("מהנדס"), false),
        item("first\nsecond\r\nthird\rfourth", Priority::High, "a\u2028b", "", false),
    };
    const QStringList workTypes{"", " Open Trench ", QString::fromUtf8("נפט")};
    const QStringList tags{"", "\tSurveyor", "multi\nline"};
    ASSERT_TRUE(data.SerializeData(path(), items, workTypes, tags));

    std::vector<ItemList> read;
    QStringList readTypes, readTags;
    ASSERT_EQ(data.DeserializeData(path(), read, readTypes, readTags), ReadResult::Ok);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].productName, "  Pipe  ");
    EXPECT_EQ(read[0].supermarket, " Open Trench ");
    EXPECT_EQ(read[0].tag, "\tSurveyor");
    EXPECT_TRUE(read[0].bought);
    EXPECT_EQ(read[1].productName, items[1].productName);
    EXPECT_EQ(read[1].supermarket, items[1].supermarket);
    EXPECT_EQ(read[1].tag, items[1].tag);
    // A line break cannot stand in the format: each becomes one space, and the file stays readable.
    EXPECT_EQ(read[2].productName, "first second third fourth");
    EXPECT_EQ(read[2].supermarket, "a b");
    EXPECT_EQ(read[2].priority, Priority::High);
    EXPECT_EQ(readTypes, workTypes);
    EXPECT_EQ(readTags, (QStringList{"", "\tSurveyor", "multi line"}));
}

TEST_F(ItemsFile, ResetDeletesTheFileAndItsMetaFile) {
    writeBytes(path(), kPipe);
    writeBytes(path() + ".meta", "guid");
    data.ResetDataFile(path());
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_FALSE(QFile::exists(path() + ".meta"));
    // A second call finds neither file, so resetting can be repeated without checking first.
    data.ResetDataFile(path()); // nothing there: no error
}

TEST_F(ItemsFile, WriteFailureIsReportedNotSwallowed) {
    // A regular file where the folder should be: no user, root included, can write below it.
    writeBytes(path("blocker"), "x");
    const QString target = path("blocker") + "/Data.txt";
    testing_support::LogRecorder log;
    QString why;
    // The failure reaches the caller three ways: the return value, the text in why, and a log
    // entry.
    EXPECT_FALSE(data.SerializeData(target, {item("Pipe", Priority::Low, "", "", false)}, {}, {}, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(log.contains("Cannot write"));
    EXPECT_EQ(bytesOf(path("blocker")), "x");
}

TEST_F(ItemsFile, UnreadableFileIsMovedAsideBeforeTheNextSave) {
    const QByteArray broken = "2\nPipe\n2\nOpenTrench\nEngineer\nFalse\nValve\nurgent\n";
    writeBytes(path(), broken);
    ListFile file(path());
    std::vector<ItemList> read;
    QStringList workTypes, tags;
    ASSERT_EQ(file.read(data, read, workTypes, tags), ReadResult::Failed);
    EXPECT_EQ(file.lastError.line, 8);
    EXPECT_EQ(read.size(), 1u); // Pipe, read before the failing line

    // The same ListFile must do the read and the write, because the failed read is what makes this
    // save rename the old file first. The name it was given is then in keptAs.
    ASSERT_TRUE(file.write(data, read, withBlank(defaultWorkTypes()), withBlank(defaultTags())));
    ASSERT_FALSE(file.keptAs.isEmpty());
    EXPECT_TRUE(QFileInfo(file.keptAs).fileName().startsWith("Data.txt.unreadable-"));
    EXPECT_EQ(bytesOf(file.keptAs), broken);
    std::vector<ItemList> again;
    EXPECT_EQ(file.read(data, again, workTypes, tags), ReadResult::Ok);
    EXPECT_EQ(again.size(), 1u);

    // Once a read succeeded, saving replaces the file in place again.
    ASSERT_TRUE(file.write(data, again, {}, {}));
    // keptAs speaks of the latest save only and is empty when nothing was moved. The copy from the
    // earlier save is still on disk, hence two files below.
    EXPECT_TRUE(file.keptAs.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(NameLists, UniqueAndPlainAdds) {
    QStringList names;
    resetNames(names, defaultWorkTypes());
    EXPECT_EQ(names, (QStringList{"", "OpenTrench", "Tunnel", "WorkShop", "Office"}));
    // The blank entry counts as a name already present, so adding an empty name is refused like
    // any duplicate.
    EXPECT_FALSE(addUnique(names, "Tunnel"));
    EXPECT_FALSE(addUnique(names, ""));
    EXPECT_TRUE(addUnique(names, "tunnel")); // case-sensitive
    addPlain(names, {"Office", "Office"});
    // Five names after the reset, one more for "tunnel", and two for "Office" twice: addPlain does
    // not look for duplicates.
    EXPECT_EQ(names.size(), 8);
    QStringList tags;
    resetNames(tags, defaultTags());
    EXPECT_EQ(tags, (QStringList{"", "Engineer", "Forman", "Labours", "Surveyor", "Electric", "Mechanical"}));
}

TEST(ItemsFileParse, BytesThatAreNotUtf8AreReadWithReplacementsAndFlagged) {
    struct Case {
        QByteArray bytes;
        bool valid;
        QString name;
    };
    // Bad bytes do not fail the read; they become U+FFFD and clear the flag. The bytes ED A0 80
    // would encode a surrogate, which UTF-8 forbids, and give one replacement per byte. In the
    // last case the damage is in a tag, so the item's name is intact but the flag is still false.
    // The byte-order mark is a separate literal because "\xBF1" would be read as one longer hex
    // escape.
    const std::vector<Case> cases{
        {"1\nCaf\xC3\xA9\n0\n\n\nFalse\n", true, QStringLiteral("Caf\u00E9")},
        {"\xEF\xBB\xBF"
         "1\nPipe\n0\n\n\nFalse\n",
         true, "Pipe"},                                                     // a byte-order mark is no fault
        {"1\nCaf\xE9\n0\n\n\nFalse\n", false, QStringLiteral("Caf\uFFFD")}, // Latin-1
        {"1\nA\xED\xA0\x80\n0\n\n\nFalse\n", false, QStringLiteral("A\uFFFD\uFFFD\uFFFD")}, // a surrogate
        {"1\nPipe\n0\n\n\nFalse\n1\n\xC3", false, "Pipe"}, // cut inside the last character
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        std::vector<ItemList> items;
        QStringList workTypes, tags;
        // Starts at the opposite of the expected value, so a parser that never sets the flag fails
        // the test.
        bool valid = !c.valid;
        ASSERT_EQ(DataManager::ParseBytes(c.bytes, items, workTypes, tags, nullptr, &valid), ReadResult::Ok);
        EXPECT_EQ(valid, c.valid);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].productName, c.name);
    }
}

TEST(ItemsFileParse, ItemCountBeyondTheLimitIsRefusedBeforeAnyItemIsRead) {
    // Both counts fit in an int, so they parse as numbers and are refused for size, which tooLarge
    // tells apart from a count that is not a number. Refusal comes before item A is read, although
    // A is complete.
    for (const int count : {kMaxListItems + 1, std::numeric_limits<int>::max()}) {
        Read r = parse(QByteArray::number(count) + "\nA\n0\n\n\nFalse\n");
        EXPECT_EQ(r.result, ReadResult::Failed);
        EXPECT_TRUE(r.error.tooLarge);
        EXPECT_EQ(r.error.line, 1);
        EXPECT_TRUE(r.items.empty());
    }
    // At the limit the count is taken; this file then ends early, an ordinary damage.
    Read atLimit = parse(QByteArray::number(kMaxListItems) + "\nA\n0\n\n\nFalse\n");
    EXPECT_EQ(atLimit.result, ReadResult::Failed);
    EXPECT_FALSE(atLimit.error.tooLarge);
    // Item A is read, then the second item's name is missing. The flag stays false because the
    // count itself was acceptable.
    EXPECT_EQ(atLimit.items.size(), 1u);
}

TEST_F(ItemsFile, UnchangedSinceReadLooksAtTheBytesOnlyWhenTheStampMoved) {
    writeBytes(path(), kPipe);
    ListFile file(path());
    std::vector<ItemList> read;
    QStringList workTypes, tags;
    ASSERT_EQ(file.read(data, read, workTypes, tags), ReadResult::Ok);
    EXPECT_TRUE(file.unchangedSinceRead());
    {
        QFile touched(path());
        // ReadWrite opens without truncating, where WriteOnly alone would empty the file. The
        // enclosing block closes the file before the next check.
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(file.unchangedSinceRead()); // touched, same bytes
    QByteArray sameSize = kPipe;
    // Both words have four letters, so the size stays equal and only the bytes can reveal the
    // change.
    sameSize.replace("Pipe", "Pump");
    writeBytes(path(), sameSize);
    EXPECT_FALSE(file.unchangedSinceRead());
    ASSERT_TRUE(QFile::remove(path()));
    // A file that has gone counts as changed, not as an error.
    EXPECT_FALSE(file.unchangedSinceRead());
}

TEST_F(ItemsFile, SaveThatRunsOutOfRoomReturnsFalseAndLeavesTheOldFileWhole) {
    auto many = [](int n, const QString &prefix) {
        std::vector<ItemList> items;
        for (int i = 0; i < n; ++i)
            items.push_back(
                item(QStringLiteral("%1 %2").arg(prefix).arg(i), Priority::Med, "Tunnel", "Engineer", false));
        return items;
    };
    ASSERT_TRUE(data.SerializeData(path(), many(2000, "Old item"), {}, {}));
    const QByteArray before = bytesOf(path());
    // Guards the setup: the 1000 new items come to about 37,000 bytes, so the old file must be
    // larger than that for the new list to be the smaller one.
    ASSERT_GT(before.size(), 40'000);

    // The new list is smaller than the old file, yet larger than the room there is: written past
    // the write buffer in one go, or small enough to wait in the buffer until the file is closed.
    struct Case {
        int items;
        rlim_t room;
    };
    // About 37,000 bytes meet a room of 16,384, and about 11,000 bytes meet a room of 4,096. In
    // the second case the error can appear as late as the final flush, so a save that checks only
    // its write calls would report success.
    for (const Case c : {Case{1000, 16 * 1024}, Case{300, 4 * 1024}}) {
        SCOPED_TRACE(c.items);
        ListFile file(path());
        bool saved = true;
        {
            // The limit lives only inside this block, so the checks below, and any output they
            // print, run after it has ended.
            workitems_test::FileSizeLimit limit(c.room);
            ASSERT_TRUE(limit.ok());
            saved = file.write(data, many(c.items, "New item"), {}, {});
        }
        EXPECT_FALSE(saved);
        // The old content can only survive if the new bytes are not written straight over it.
        EXPECT_EQ(bytesOf(path()), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Data.txt"}); // no temporary file left
    }
}

// A file read a share at a time reads as the whole file does, whatever falls on a share's edge.
TEST_F(ItemsFile, ReadInSharesEqualsReadAtOnce) {
    constexpr qsizetype kShare = 4096; // the smallest share a read takes
    auto build = [](const QByteArray &nl, const QByteArray &firstName) {
        // The items vary by index so that a shifted line shows up: priority i % 3, an empty tag
        // for even i, done when i is a multiple of 5. After them come two tags, blank and
        // "Engineer", and one work type. The text is several shares long.
        QByteArray text = "600" + nl;
        for (int i = 0; i < 600; ++i)
            text += (i == 0 ? firstName : "Item " + QByteArray::number(i)) + nl + QByteArray::number(i % 3) +
                    nl + "Tunnel" + nl + (i % 2 ? "Engineer" : "") + nl + (i % 5 ? "False" : "True") + nl;
        return text + "2" + nl + nl + "Engineer" + nl + "1" + nl + "Tunnel" + nl;
    };
    // Pads the first name so that byte `at` of the file is `what`, the first byte of a line end or
    // of a two-byte character; the share's edge falls right after it.
    auto placed = [&](const QByteArray &nl, const QByteArray &what) {
        const QByteArray plain = build(nl, "First");
        // Finds the last such byte at or before offset 4095 and lengthens the first name by the
        // distance. If it sits at 4090, five x's move it to 4095, the last byte of the first
        // share. The name comes before it, so everything behind moves by the same amount.
        const qsizetype k = plain.lastIndexOf(what.left(1), kShare - 1);
        return build(nl, "First" + QByteArray(kShare - 1 - k, 'x'));
    };
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const std::vector<Case> cases{
        {"LF", build("\n", "First")},
        {"CR LF split by the edge", placed("\r\n", "\r")},
        {"CR alone at the edge", placed("\r", "\r")},
        {"a byte-order mark", "\xEF\xBB\xBF" + build("\n", "First")},
        {"no line end at the very end", build("\n", "First").chopped(1)},
        // "600\n" and then a first name whose "é" starts at the share's last byte
        {"a two-byte character on the edge", build("\n", QByteArray(kShare - 1 - 4, 'x') + "\xC3\xA9")},
        {"damaged past the first share", build("\n", "First").replace("Item 500\n2\n", "Item 500\nhigh\n")},
        {"cut inside an item", build("\n", "First").left(3 * kShare + 7)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path(), c.bytes);
        std::vector<ItemList> whole, shares;
        QStringList wholeTypes, wholeTags, shareTypes, shareTags;
        ReadError wholeError;
        // The reference result comes from decoding and parsing the whole text in one call, with
        // the three bytes of the byte-order mark cut off first.
        const ReadResult expected = DataManager::Parse(
            QString::fromUtf8(c.bytes.startsWith("\xEF\xBB\xBF") ? c.bytes.mid(3) : c.bytes), whole,
            wholeTypes, wholeTags, &wholeError);

        ListFile file(path());
        // Only hands over the containers; the continueRead calls fill them, so they must outlive
        // the read.
        file.beginRead(shares, shareTypes, shareTags);
        int steps = 0;
        // Asking for 1 byte gets the smallest share. The call returns true once the read is over,
        // whether it succeeded or failed, and the outcome is looked up afterwards.
        while (!file.continueRead(1))
            ++steps;
        // Proves that the text really was split; a reader that took it all in one call would pass
        // the comparisons without testing an edge.
        EXPECT_GT(steps, 1);
        EXPECT_EQ(file.result(), expected);
        // A character split between two shares must be joined before it is judged, or valid text
        // would be flagged.
        EXPECT_FALSE(file.notUtf8);
        if (expected == ReadResult::Failed) {
            EXPECT_EQ(file.lastError.text(), wholeError.text());
        }
        // Fatal, since the loop indexes both vectors. It also runs for the failing cases, where
        // both ways must have kept the same items before the damage.
        ASSERT_EQ(shares.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(shares[i].productName, whole[i].productName);
            EXPECT_EQ(shares[i].priority, whole[i].priority);
            EXPECT_EQ(shares[i].supermarket, whole[i].supermarket);
            EXPECT_EQ(shares[i].tag, whole[i].tag);
            EXPECT_EQ(shares[i].bought, whole[i].bought);
        }
        EXPECT_EQ(shareTypes, wholeTypes);
        EXPECT_EQ(shareTags, wholeTags);
    }
}
