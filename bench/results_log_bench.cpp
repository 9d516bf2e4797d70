// The results window's log at scale, on the offscreen platform unless told
// otherwise: the cost of appending one line to a log that already holds
// N - 1 lines (the window shown, as during a session, with and without the
// repaint that follows), and saving a log of N lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <chrono>
#include <memory>

#include "uresults.h"

namespace {

// The widest result line, with the Rho = 0 columns.
const QString kLine = QStringLiteral("  2    .75    .4553    0.250   40    0.120-   0.100    8    0.814");

std::unique_ptr<TResults> resultsWithLines(long count) {
    auto results = std::make_unique<TResults>();
    for (long i = 0; i < count; ++i) results->AddLogLine(kLine);
    results->ShowResults();
    QApplication::processEvents();
    return results;
}

// Takes the last line off again, so that every iteration appends the same Nth line.
void removeLastLine(TResults& results) {
    QTextCursor cursor(results.RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::PreviousBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void appendNthLine(benchmark::State& state, bool repaint) {
    const auto results = resultsWithLines(state.range(0) - 1);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        results->AddLogLine(kLine);
        if (repaint) QApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        removeLastLine(*results);
        QApplication::processEvents();
    }
}

void BM_AddLogLine(benchmark::State& state) { appendNthLine(state, false); }
void BM_AddLogLine_Repainted(benchmark::State& state) { appendNthLine(state, true); }
BENCHMARK(BM_AddLogLine)->Arg(100)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddLogLine_Repainted)->Arg(100)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SaveLog(benchmark::State& state) {
    const auto results = resultsWithLines(state.range(0));
    QTemporaryDir folder;
    const QString fileName = QDir(folder.path()).filePath(QStringLiteral("log.txt"));
    results->m_askSaveFileName = [fileName] { return fileName; };
    for (auto _ : state) results->Savetofile1Click();
}
BENCHMARK(BM_SaveLog)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
