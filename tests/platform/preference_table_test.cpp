#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/preference_table.h"
#include "support/qt_printers.h"

using platform::PreferenceTable;

namespace {

std::map<QString, QString> contents(const PreferenceTable &table) {
    std::map<QString, QString> all;
    table.forEach([&](QStringView key, QStringView value) {
        EXPECT_TRUE(all.emplace(key.toString(), value.toString()).second)
            << "listed twice: " << qPrintable(key.toString());
    });
    return all;
}

} // namespace

// Random sets, replacements (longer and shorter) and removals over a few thousand keys, checked
// against std::map: probe runs broken by removals, entries moved into removed places and the text
// buffer compacted many times over must never lose, duplicate or misplace a key.
TEST(PreferenceTable, AgreesWithAMapOverManyRandomChanges) {
    PreferenceTable table;
    std::map<QString, QString> expected;
    std::mt19937 rng(30);
    const auto key = [](unsigned n) { return QStringLiteral("Todo_Title_id%1").arg(n); };
    for (int step = 0; step < 200000; ++step) {
        const QString k = key(rng() % 3000);
        switch (rng() % 4) {
        case 0:
        case 1: {
            const QString v = QString(int(rng() % 40), QChar(u'a' + char16_t(rng() % 26)));
            table.insert(k, v);
            expected[k] = v;
            break;
        }
        case 2:
            EXPECT_EQ(table.remove(k), expected.erase(k) == 1) << qPrintable(k);
            break;
        case 3: {
            const auto found = table.find(k);
            const auto it = expected.find(k);
            ASSERT_EQ(found.has_value(), it != expected.end()) << qPrintable(k);
            if (found) {
                EXPECT_EQ(found->toString(), it->second) << qPrintable(k);
            }
            break;
        }
        }
        if (step % 20000 == 0) {
            ASSERT_EQ(table.size(), qsizetype(expected.size()));
            ASSERT_EQ(contents(table), expected) << "at step " << step;
        }
    }
    EXPECT_EQ(contents(table), expected);
    for (const auto &[k, v] : expected)
        table.remove(k);
    EXPECT_EQ(table.size(), 0);
    EXPECT_FALSE(table.contains(key(1)));
}

// What a load hands over: UTF-8 read as QString::fromUtf8 reads it (broken bytes included), and in
// a damaged file holding a key twice, the later value.
TEST(PreferenceTable, LoadReadsUtf8AndKeepsTheLaterOfTwoEqualKeys) {
    const QByteArray broken("caf\xc3\xa9 \xff\xfe end");
    const QByteArray title = QStringLiteral("測量 مساحة").toUtf8();
    PreferenceTable table;
    table.reserve(4, 64);
    table.appendLoaded("Todo_MaxId", 10, "1", 1);
    table.appendLoaded("Todo_Title_id1", 14, title.constData(), title.size());
    table.appendLoaded("Todo_Note", 9, broken.constData(), broken.size());
    table.appendLoaded("Todo_MaxId", 10, "2", 1);
    table.finishLoading();
    EXPECT_EQ(contents(table), (std::map<QString, QString>{
                                   {QStringLiteral("Todo_MaxId"), QStringLiteral("2")},
                                   {QStringLiteral("Todo_Title_id1"), QStringLiteral("測量 مساحة")},
                                   {QStringLiteral("Todo_Note"), QString::fromUtf8(broken)},
                               }));
    table.insert(QStringLiteral("Todo_IsMemo1"), QStringLiteral("True"));
    EXPECT_EQ(table.find(QStringLiteral("Todo_IsMemo1"))->toString(), QStringLiteral("True"));
}
