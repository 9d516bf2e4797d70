#include "compare/compute.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "compare/number_text.h"
#include "compare/statistics.h"
#include "stats/real.h"

namespace cc {

const char* const NoticeText =
    "All significances are two-tailed; that of z is approximate (normal distribution).";

namespace {

constexpr DigitMask kLineNumberMask{"  0"};
constexpr DigitMask kWideLineNumberMask{" 00"};
constexpr DigitMask kSignificanceMask{"#.0000"};      // Edit7, Edit8
constexpr DigitMask kZMask{"###.00"};                  // Edit5 and the z column
constexpr DigitMask kDiffSignificanceMask{"##.0000"};  // Edit6 and the p12 column
constexpr DigitMask kColumnMask{"    0.000"};          // r1, p1, p2 columns
constexpr DigitMask kR2ColumnMask{"   0.000"};
constexpr DigitMask kSmallNColumnMask{"    0"};
constexpr DigitMask kNColumnMask{"   00"};
constexpr std::string_view kSeparatorText = kSeparator;

// A log line written in place, with room for the longest line any entries
// give (each mask's longest text, the separators), so that its pieces are
// not appended one by one to a string.
class LineText {
public:
    static constexpr std::size_t kRoom =
        std::max(MaskedNumber::maxLength(kLineNumberMask), MaskedNumber::maxLength(kWideLineNumberMask)) +
        2 * kSeparatorText.size() + MaskedNumber::maxLength(kZMask) + MaskedNumber::maxLength(kDiffSignificanceMask) +
        3 * MaskedNumber::maxLength(kColumnMask) + MaskedNumber::maxLength(kR2ColumnMask) +
        2 * std::max(MaskedNumber::maxLength(kSmallNColumnMask), MaskedNumber::maxLength(kNColumnMask));

    void add(const MaskedNumber& number, const DigitMask& mask, char decimalSeparator) {
        m_end = number.writeTo(m_end, mask, decimalSeparator);
    }
    void add(std::string_view text) { m_end = std::copy(text.begin(), text.end(), m_end); }
    // The text from `start` on, where start is an earlier end().
    std::string textFrom(const char* start) const {
        return std::string(start, static_cast<std::size_t>(m_end - start));
    }
    const char* end() const { return m_end; }
    std::string_view text() const { return {m_chars.data(), static_cast<std::size_t>(m_end - m_chars.data())}; }

private:
    std::array<char, kRoom> m_chars;
    char* m_end = m_chars.data();
};

// The line string of the last Compute on this thread, kept for the next one
// so that a Compute allocates nothing.  A Compute takes it out and puts it
// back, so one that runs inside another (from a view call) finds none and
// makes its own.
std::string& spareLine() {
    thread_local std::string spare;
    return spare;
}

// The n columns switch to the two-digit mask from this sample size on.
constexpr double kTwoDigitN = 10;
constexpr std::int32_t kTwoDigitRunCount = 10;

// The switch is asked only when the count alone does not decide.
template <typename Switch>
bool headerDue(const ComputeState& state, Switch rhoZeroChecked) {
    return state.RunCount == 0 || (state.HeaderState == 1 && rhoZeroChecked());
}

// RunCount + 1 as a 32-bit counter: it wraps instead of overflowing, as the
// counter of the windows does.
std::int32_t nextRunCount(std::int32_t runCount) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(runCount) + 1U);
}

// The header line if one is due, with the HeaderState it moves to.
void writeHeaderIfDue(ComputeState& state, ComputeView& view) {
    if (!headerDue(state, [&view] { return view.RhoZeroChecked(); })) {
        view.SetStatusText("");
        return;
    }
    std::string header = kShortHeader;
    state.HeaderState = 1;
    if (view.RhoZeroChecked()) {
        header += kColumnHeader;
        state.HeaderState = 2;
    }
    view.AddLogLine(header);
    view.SetStatusText(NoticeText);
}

double readEntry(ComputeView& view, EntryField entry, char decimalSeparator) {
    return ParseReal(view.EntryText(entry), decimalSeparator);
}

const DigitMask& nColumnMask(Real n) { return n >= kTwoDigitN ? kNColumnMask : kSmallNColumnMask; }

}  // namespace

ComputeState NextComputeState(ComputeState state, bool rhoZeroChecked) {
    if (headerDue(state, [rhoZeroChecked] { return rhoZeroChecked; })) state.HeaderState = rhoZeroChecked ? 2 : 1;
    state.RunCount = nextRunCount(state.RunCount);
    return state;
}

void RunCompute(ComputeState& state, ComputeView& view, char decimalSeparator, ComputeFigures* figures) {
    // Steps 1-3: header, status text, line number.
    writeHeaderIfDue(state, view);
    state.RunCount = nextRunCount(state.RunCount);
    LineText line;
    line.add(MaskedNumber(state.RunCount), state.RunCount < kTwoDigitRunCount ? kLineNumberMask : kWideLineNumberMask,
             decimalSeparator);

    // Step 4: each entry is read just before it is parsed.
    const double r1 = readEntry(view, EntryField::Edit1, decimalSeparator);
    const double r2 = readEntry(view, EntryField::Edit3, decimalSeparator);
    const double n1 = readEntry(view, EntryField::Edit2, decimalSeparator);
    const double n2 = readEntry(view, EntryField::Edit4, decimalSeparator);

    // Steps 5-7: the two tests of Rho = 0, computed whether shown or not.
    // Each significance is turned into digits once, for its field and its column.
    const double t1 = RhoZeroT(r1, n1).toDouble();
    const double t2 = RhoZeroT(r2, n2).toDouble();
    const std::int32_t df1 = RhoZeroDf(n1);
    const double p1 = RhoZeroSig(t1, df1).toDouble();
    const MaskedNumber p1Digits(p1);
    view.SetOutput(OutputField::Edit7, p1Digits.format(kSignificanceMask, decimalSeparator));
    const std::int32_t df2 = RhoZeroDf(n2);
    const double p2 = RhoZeroSig(t2, df2).toDouble();
    const MaskedNumber p2Digits(p2);
    view.SetOutput(OutputField::Edit8, p2Digits.format(kSignificanceMask, decimalSeparator));

    // Steps 8-9: the test Rho1 = Rho2; the field texts are the line's columns.
    const double z = RhoDiffZ(r1, n1, r2, n2).toDouble();
    line.add(kSeparatorText);
    const char* const zColumn = line.end();
    line.add(MaskedNumber(z), kZMask, decimalSeparator);
    view.SetOutput(OutputField::Edit5, line.textFrom(zColumn));
    const double p12 = RhoDiffSig(z).toDouble();
    line.add(kSeparatorText);
    const char* const p12Column = line.end();
    line.add(MaskedNumber(p12), kDiffSignificanceMask, decimalSeparator);
    view.SetOutput(OutputField::Edit6, line.textFrom(p12Column));

    // Step 10: the Rho = 0 columns; each mask carries its own leading spaces.
    if (view.RhoZeroChecked()) {
        line.add(MaskedNumber(r1), kColumnMask, decimalSeparator);
        line.add(MaskedNumber(n1), nColumnMask(n1), decimalSeparator);
        line.add(p1Digits, kColumnMask, decimalSeparator);
        line.add(MaskedNumber(r2), kR2ColumnMask, decimalSeparator);
        line.add(MaskedNumber(n2), nColumnMask(n2), decimalSeparator);
        line.add(p2Digits, kColumnMask, decimalSeparator);
    }

    // Steps 11-13.
    std::string lineString = std::move(spareLine());
    lineString.assign(line.text());
    view.AddLogLine(lineString);
    spareLine() = std::move(lineString);
    view.ShowResults();
    view.ReturnToEntry();

    if (figures != nullptr) *figures = {r1, n1, r2, n2, t1, t2, df1, df2, p1, p2, z, p12};
}

}  // namespace cc
