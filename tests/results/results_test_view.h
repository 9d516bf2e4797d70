#pragma once

// A Compute view for the results-window tests: fixed entry texts and switch
// for the main window's part, the real results window for the rest.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>

#include "compare/compute.h"
#include "stats/exceptions.h"
#include "uresults.h"

class ResultsTestView : public cc::ComputeView {
public:
    explicit ResultsTestView(TResults& results) : m_results(results) {}

    // r1, n1, r2, n2 as typed, and the Rho = 0 switch.
    void setEntries(std::array<std::string, 4> entries, bool rhoZero) {
        m_entries = std::move(entries);
        m_rhoZero = rhoZero;
    }

    std::string EntryText(cc::EntryField entry) override {
        return m_entries[static_cast<std::size_t>(entry)];
    }
    bool RhoZeroChecked() override { return m_rhoZero; }
    void SetOutput(cc::OutputField, const std::string&) override {}
    void ReturnToEntry() override {}
    void AddLogLine(const std::string& line) override { m_results.AddLogLine(QString::fromStdString(line)); }
    void SetStatusText(const std::string& text) override { m_results.SetStatusText(QString::fromStdString(text)); }
    void ShowResults() override { m_results.ShowResults(); }

private:
    TResults& m_results;
    std::array<std::string, 4> m_entries;
    bool m_rhoZero = false;
};

// The worked example's three Computes from start-up, and the five lines they log.
inline void runWorkedExample(cc::ComputeState& state, ResultsTestView& view) {
    view.setEntries({"0.5", "50", "0.3", "60"}, false);
    cc::RunCompute(state, view);
    view.setEntries({"0.25", "40", "-0.1", "8"}, true);
    cc::RunCompute(state, view);
    view.setEntries({"0.62", "25", "0.1", "12"}, true);
    cc::RunCompute(state, view);
}

inline const QStringList kWorkedExampleLog = {
    " nr     z       p12",
    "  1    1.22    .2236",
    " nr     z       p12      r1     n1     p1      r2     n2     p2",
    "  2    .75    .4553    0.250   40    0.120-   0.100    8    0.814",
    "  3    1.58    .1144    0.620   25    0.001   0.100   12    0.757",
};

// The message of the cc::Exception the action raises; empty when it raises none.
inline QString messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const cc::Exception& error) {
        return QString::fromStdString(error.message());
    }
    return {};
}
