// The "Many comparisons" window opening a big table file, on the offscreen
// platform unless told otherwise:
//   table_loading_bench FILE
// A timer asks the window's event loop to run every 10 ms while the file
// is read and computed; printed: the rows, the seconds until the table is
// shown, the longest wait between two runs of the timer in milliseconds
// (what a user feels as a frozen window) and the peak memory in kB.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "many_comparisons_window.h"

constexpr qint64 kAfterMs = 500;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const QString fileName = QString::fromLocal8Bit(argv[1]);
    ManyComparisonsWindow window;
    window.resize(1100, 700);
    window.show();
    QApplication::processEvents();

    qint64 longestGapMs = 0;
    QElapsedTimer sinceLast, whole;
    QTimer probe;
    qint64 shownAfterMs = -1;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestGapMs = std::max(longestGapMs, sinceLast.restart());
        if (window.isLoading()) return;
        // Half a second more for what follows the table: widths, repaints.
        if (shownAfterMs < 0) shownAfterMs = whole.elapsed();
        if (whole.elapsed() > shownAfterMs + kAfterMs) application.quit();
    });
    window.setAskOpenFileName([fileName] { return fileName; });
    whole.start();
    sinceLast.start();
    probe.start(10);
    QTimer::singleShot(0, &window, &ManyComparisonsWindow::openTable);
    application.exec();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%d %.2f %lld %ld\n", window.model().rowCount(), static_cast<double>(shownAfterMs) / 1000,
                static_cast<long long>(longestGapMs), usage.ru_maxrss);
    return 0;
}
