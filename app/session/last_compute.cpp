#include "last_compute.h"

void LastCompute::recordRanToEnd(const cc::ComputeFigures& figures, std::int32_t runNumber) {
    m_state = State::RanToEnd;
    m_figures = figures;
    m_runNumber = runNumber;
    emit changed();
}

void LastCompute::recordFailed(std::int32_t runNumber) {
    m_state = State::Failed;
    m_figures.reset();
    m_runNumber = runNumber;
    emit changed();
}

LastCompute& lastCompute() {
    static LastCompute record;
    return record;
}
