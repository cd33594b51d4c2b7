/*
 * Feeds raw bytes to a line splitter in pieces and checks which complete lines come out, and that
 * an over-long line is discarded while its bytes are still counted. A second part checks the
 * device that queues such lines up to a byte limit. The splitter carries unfinished input over to
 * the next feed, so the order of the feeds matters.
 */
#include <gtest/gtest.h>

#include "platform/location/nmea_line_filter.h"
#include "platform/location/nmea_pipe.h"

using platform::NmeaLineFilter;

TEST(NmeaLineFilter, WholeLinesPassAndOverLongOnesAreDroppedOnceEach) {
    const QByteArray longest(NmeaLineFilter::kMaxLine, 'x');
    struct Case {
        const char *what;
        QList<QByteArray> feeds;
        QList<QByteArray> lines;
        // One entry per discarded line: its size without the newline but with a carriage return,
        // so 4096 x's, a y and \r give 4098.
        QList<qint64> dropped;
    };
    const Case cases[] = {
        {"two sentences in one read", {"$A*00\r\n$B*00\r\n"}, {"$A*00\r\n", "$B*00\r\n"}, {}},
        {"a sentence split over reads", {"$GPG", "GA,1*", "00\r\n"}, {"$GPGGA,1*00\r\n"}, {}},
        {"an unfinished line waits", {"$A*00\r\n$B"}, {"$A*00\r\n"}, {}},
        {"a line of the longest length", {longest + "\r\n"}, {longest + "\r\n"}, {}},
        {"one byte longer", {longest + "y\r\n$C\n"}, {"$C\n"}, {4098}},
        {"a long line over many reads", {longest, longest, "\n$D\n"}, {"$D\n"}, {2 * 4096}},
        {"two long lines, two reports", {longest + "a\n" + longest + "b\n"}, {}, {4097, 4097}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NmeaLineFilter f;
        QList<qint64> dropped;
        f.dropped = [&](qint64 n) { dropped << n; };
        QList<QByteArray> lines;
        for (const QByteArray &feed : c.feeds)
            lines += f.feed(feed);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(dropped, c.dropped);
    }
}

// A stream that never ends its line keeps at most one line's worth; cut off, it reports once.
TEST(NmeaLineFilter, AnEndlessLineKeepsTheBufferBounded) {
    NmeaLineFilter f;
    QList<qint64> dropped;
    f.dropped = [&](qint64 n) { dropped << n; };
    const QByteArray chunk(64 * 1024, 'A');
    for (int i = 0; i < 1600; ++i) { // 100 MiB
        EXPECT_TRUE(f.feed(chunk).isEmpty());
        // The extra byte leaves room for a carriage return after a line of full length.
        ASSERT_LE(f.pendingBytes(), NmeaLineFilter::kMaxLine + 1);
    }
    EXPECT_TRUE(dropped.isEmpty());
    f.reset();
    // The reset closes the unfinished line and releases the count held back until now: 1600 ×
    // 65536 = 104857600 bytes.
    EXPECT_EQ(dropped, QList<qint64>{1600LL * 64 * 1024});
    EXPECT_EQ(f.feed("$E\n"), QList<QByteArray>{"$E\n"});
}

// The reader's device: whole lines, the oldest dropped while nobody reads.
TEST(NmeaPipe, GivesLinesAndDropsTheOldestWhenUnread) {
    platform::NmeaPipe pipe;
    pipe.push("$A\r\n");
    EXPECT_TRUE(pipe.canReadLine());
    EXPECT_EQ(pipe.readLine(), QByteArray("$A\r\n"));
    EXPECT_FALSE(pipe.canReadLine());
    const QByteArray line = QByteArray(99, 'x') + "\n";
    for (int i = 0; i < 2000; ++i)
        pipe.push(line);
    EXPECT_LE(pipe.bytesAvailable(), platform::NmeaPipe::kMaxBuffered);
    // The loop pushed 200000 bytes. This lower bound, two lines under the limit, catches a device
    // that empties itself instead of dropping single lines.
    EXPECT_GT(pipe.bytesAvailable(), platform::NmeaPipe::kMaxBuffered - 200);
    EXPECT_EQ(pipe.readLine(), line); // still on a line's start
}
