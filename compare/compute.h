#pragma once

#include <cstdint>
#include <string>

namespace cc {

// The Compute action's only state, held by the main window.
struct ComputeState {
    std::int32_t RunCount = 0;     // Computes since start-up, failed ones included
    std::int32_t HeaderState = 0;  // 0: no header yet; 1: short header; 2: full header (final)
};

enum class EntryField { Edit1, Edit2, Edit3, Edit4 };    // r1, n1, r2, n2
enum class OutputField { Edit5, Edit6, Edit7, Edit8 };   // z, p12, p1, p2

// The window operations through which the Compute action reaches the screen.
class ComputeView {
public:
    virtual ~ComputeView() = default;
    // Main window.
    virtual std::string EntryText(EntryField entry) = 0;
    virtual bool RhoZeroChecked() = 0;
    virtual void SetOutput(OutputField field, const std::string& text) = 0;
    virtual void ReturnToEntry() = 0;
    // Results window.
    virtual void AddLogLine(const std::string& line) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void ShowResults() = 0;
};

inline constexpr const char* kShortHeader = " nr     z       p12";
inline constexpr const char* kColumnHeader = "      r1     n1     p1      r2     n2     p2";
inline constexpr const char* kSeparator = "    ";
extern const char* const NoticeText;

// The figures of a Compute that ran to its end, for callers that want the
// numbers behind the texts (the command-line companion's JSON output).
struct ComputeFigures {
    double r1 = 0, n1 = 0, r2 = 0, n2 = 0;
    double t1 = 0, t2 = 0;
    std::int32_t df1 = 0, df2 = 0;
    double p1 = 0, p2 = 0, z = 0, p12 = 0;
};

// The state a Compute leaves behind with the switch as given, whether it
// succeeds or fails: the header is due and the count moves on before any
// entry is read.  RunCompute moves the state by this very rule, so a batch
// can number its lines in order and compute them in any order.
ComputeState NextComputeState(ComputeState state, bool rhoZeroChecked);

// Runs one Compute.  Any failure propagates as an exception from the step at
// which it occurs; what was done before stays done.
void RunCompute(ComputeState& state, ComputeView& view, char decimalSeparator = '.',
                ComputeFigures* figures = nullptr);

}  // namespace cc
