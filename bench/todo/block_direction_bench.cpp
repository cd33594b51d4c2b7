// Paragraph directions of a note: the pass over a whole note when it is opened, and the pass over
// the one paragraph an edit touches, for notes of 100 to 10,000 paragraphs in mixed scripts.

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include "todo/block_direction.h"

namespace {

QString note(int paragraphs) {
    const QStringList lines{QStringLiteral("Check the trench depth at chainage 120."),
                            QStringLiteral("مراجعة مخطط الموقع قبل الصب"),
                            QStringLiteral("足場の点検を依頼する"), QStringLiteral("120 / 4417")};
    QStringList out;
    for (int i = 0; i < paragraphs; ++i)
        out << lines[i % lines.size()];
    return out.join(QLatin1Char('\n'));
}

void BM_WholeNoteOpened(benchmark::State &state) {
    const QString text = note(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QTextDocument doc;
        doc.setPlainText(text);
        state.ResumeTiming();
        benchmark::DoNotOptimize(todo::BlockDirection::Apply(&doc, 0, doc.characterCount()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WholeNoteOpened)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A right-to-left word typed at the start of a left-to-right paragraph in the middle of the note,
// then taken away again: two fixes per iteration.
void BM_OneParagraphEdited(benchmark::State &state) {
    QTextDocument doc;
    doc.setPlainText(note(int(state.range(0))));
    todo::BlockDirection::Apply(&doc, 0, doc.characterCount());
    const int at = doc.findBlockByNumber(int(state.range(0)) / 2 / 4 * 4).position();
    const QString word = QStringLiteral("שלום ");
    for (auto _ : state) {
        QTextCursor c(&doc);
        c.setPosition(at);
        c.insertText(word);
        benchmark::DoNotOptimize(todo::BlockDirection::Apply(&doc, at, at + int(word.size())));
        c.setPosition(at);
        c.setPosition(at + int(word.size()), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        benchmark::DoNotOptimize(todo::BlockDirection::Apply(&doc, at, at));
    }
}
BENCHMARK(BM_OneParagraphEdited)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
