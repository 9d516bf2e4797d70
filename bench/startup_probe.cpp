// Linked into a Qt program for the start-up benchmark: when the first window
// is exposed, writes how long that took since STARTUP_PROBE_T0_NS (the
// CLOCK_MONOTONIC time at which startup_bench launched the process) and the
// peak resident memory so far, then lets the program quit normally.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// VmHWM of /proc/self/status: the peak resident set size in kB.
long peakResidentKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(status);
    return kb;
}

class FirstExposeProbe : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_reported && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window != nullptr && window->isExposed()) {
                m_reported = true;
                const char* t0 = std::getenv("STARTUP_PROBE_T0_NS");
                const long long elapsed = t0 != nullptr ? monotonicNs() - std::atoll(t0) : -1;
                std::printf("startup_ns %lld peak_kb %ld\n", elapsed, peakResidentKb());
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_reported = false;
};

void installProbe() { qApp->installEventFilter(new FirstExposeProbe); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
