// Many comparisons at scale, on the offscreen platform unless told
// otherwise: a table of 10,000 comparisons read and computed without
// windows, then pasted into the "Many comparisons" window and shown (the
// whole user action: clipboard, reading, estimates, correction, model,
// column widths and the repaint), and the changes a user makes on it:
// another correction, another level (every row computed again), a sort.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <chrono>
#include <memory>
#include <string>

#include "many_comparisons_window.h"
#include "multiple/comparison_results.h"
#include "multiple/comparison_table.h"

namespace {

constexpr int kRows = 10000;

std::string tableText(int rows) {
    std::string text = "label\tr1\tn1\tr2\tn2\n";
    for (int i = 1; i <= rows; ++i)
        text += "row " + std::to_string(i) + "\t0," + std::to_string(i % 97) + "\t" + std::to_string(20 + i % 300) +
                "\t0," + std::to_string(i % 89) + "\t" + std::to_string(30 + i % 200) + "\n";
    return text;
}

double secondsOf(const auto& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReadAndCompute(benchmark::State& state) {
    const std::string text = tableText(static_cast<int>(state.range(0)));
    cc::multi::ComparisonSettings settings;
    settings.adjust = cc::multi::AdjustMethod::Holm;
    for (auto _ : state)
        benchmark::DoNotOptimize(cc::multi::computeComparisons(cc::multi::readComparisonTable(text).rows, settings));
}
BENCHMARK(BM_ReadAndCompute)->Arg(kRows)->Unit(benchmark::kMillisecond);

std::unique_ptr<ManyComparisonsWindow> shownWindow() {
    auto window = std::make_unique<ManyComparisonsWindow>();
    window->resize(1100, 700);
    window->show();
    QApplication::processEvents();
    return window;
}

void BM_PasteAndShow(benchmark::State& state) {
    const auto window = shownWindow();
    QGuiApplication::clipboard()->setText(QString::fromStdString(tableText(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        state.SetIterationTime(secondsOf([&] {
            window->pasteFromClipboard();
            QApplication::processEvents();
        }));
    }
}
BENCHMARK(BM_PasteAndShow)->Arg(kRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One change of a control on a table of 10,000 rows, until it is shown.
void changeOnTable(benchmark::State& state, const char* control, const auto& change) {
    const auto window = shownWindow();
    window->loadTable(QString::fromStdString(tableText(kRows)), QStringLiteral("bench"));
    QApplication::processEvents();
    auto* widget = window->findChild<QWidget*>(QString::fromLatin1(control));
    int step = 0;
    for (auto _ : state) {
        state.SetIterationTime(secondsOf([&] {
            change(widget, ++step);
            QApplication::processEvents();
        }));
    }
}

void BM_ChangeCorrection(benchmark::State& state) {
    changeOnTable(state, "CorrectionCombo",
                  [](QWidget* w, int step) { static_cast<QComboBox*>(w)->setCurrentIndex(1 + step % 4); });
}
void BM_ChangeLevel(benchmark::State& state) {
    changeOnTable(state, "LevelSpin",
                  [](QWidget* w, int step) { static_cast<QDoubleSpinBox*>(w)->setValue(step % 2 ? 99 : 95); });
}
void BM_SortByAdjustedP(benchmark::State& state) {
    changeOnTable(state, "SortCombo", [](QWidget* w, int step) { static_cast<QComboBox*>(w)->setCurrentIndex(step % 2 ? 8 : 0); });
}
BENCHMARK(BM_ChangeCorrection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ChangeLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SortByAdjustedP)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
