#pragma once

// The last Compute of the main window, for the analysis windows that follow
// it: its entries and figures when it ran to its end, or the fact that it
// failed, so that no window goes on showing figures of an earlier one.

#include <QObject>
#include <cstdint>
#include <optional>

#include "compare/compute.h"

class LastCompute : public QObject {
    Q_OBJECT
public:
    enum class State { NoneYet, RanToEnd, Failed };

    State state() const { return m_state; }
    // The figures of the last Compute if it ran to its end.
    const std::optional<cc::ComputeFigures>& figures() const { return m_figures; }
    // Its number in the log (RunCount after it).
    std::int32_t runNumber() const { return m_runNumber; }

    void recordRanToEnd(const cc::ComputeFigures& figures, std::int32_t runNumber);
    void recordFailed(std::int32_t runNumber);

signals:
    void changed();

private:
    State m_state = State::NoneYet;
    std::optional<cc::ComputeFigures> m_figures;
    std::int32_t m_runNumber = 0;
};

// The application's one record, fed by the main window's Compute.
LastCompute& lastCompute();
