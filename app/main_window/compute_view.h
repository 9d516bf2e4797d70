#pragma once

#include "compare/compute.h"

class TMain;
class TResults;

// The Compute action's view over both windows: the entries, the switch and
// the output fields of the main window, the log, the status line and the
// showing of the results window.
class WindowComputeView final : public cc::ComputeView {
public:
    WindowComputeView(TMain& main, TResults& results);

    std::string EntryText(cc::EntryField entry) override;
    bool RhoZeroChecked() override;
    void SetOutput(cc::OutputField field, const std::string& text) override;
    void ReturnToEntry() override;

    void AddLogLine(const std::string& line) override;
    void SetStatusText(const std::string& text) override;
    void ShowResults() override;

private:
    TMain& m_main;
    TResults& m_results;
};
