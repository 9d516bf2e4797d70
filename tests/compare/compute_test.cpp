// The Compute action through a recording view: the log lines, field texts,
// status texts and state, and exactly what a failure leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compare/compute.h"
#include "recording_view.h"
#include "stats/exceptions.h"
#include "stats/math_functions.h"

namespace cc {
namespace {

using testing_support::RecordingView;

const std::string kFullHeader = std::string(kShortHeader) + kColumnHeader;

// Records the math-error boxes into the view's event list, so that their
// order against the view's operations shows.
class ComputeTest : public testing::Test {
protected:
    void SetUp() override {
        setMathErrorReporter([this](const MathError& e) { view.events.push_back("box " + mathErrorText(e)); });
    }
    void TearDown() override { resetMathErrorReporter(); }

    void compute(bool checked, std::string r1, std::string n1, std::string r2, std::string n2,
                 char separator = '.') {
        view.checked = checked;
        view.setEntries(std::move(r1), std::move(n1), std::move(r2), std::move(n2));
        view.events.clear();
        RunCompute(state, view, separator);
    }

    ComputeState state;
    RecordingView view;
};

TEST_F(ComputeTest, WorkedExample) {
    compute(false, "0.5", "50", "0.3", "60");
    EXPECT_EQ(view.events, (std::vector<std::string>{
                               "RhoZeroChecked", "AddLogLine " + std::string(kShortHeader),
                               "SetStatusText " + std::string(NoticeText), "EntryText Edit1", "EntryText Edit3",
                               "EntryText Edit2", "EntryText Edit4", "SetOutput Edit7 .0002",
                               "SetOutput Edit8 .0199", "SetOutput Edit5 1.22", "SetOutput Edit6 .2236",
                               "RhoZeroChecked", "AddLogLine   1    1.22    .2236", "ShowResults",
                               "ReturnToEntry"}));
    EXPECT_EQ(state.RunCount, 1);
    EXPECT_EQ(state.HeaderState, 1);

    compute(true, "0.25", "40", "-0.1", "8");
    EXPECT_EQ(view.output(OutputField::Edit7), ".1198");
    EXPECT_EQ(view.output(OutputField::Edit8), ".8137");
    EXPECT_EQ(view.output(OutputField::Edit5), ".75");
    EXPECT_EQ(view.output(OutputField::Edit6), ".4553");
    EXPECT_EQ(view.status, NoticeText);
    EXPECT_EQ(state.RunCount, 2);
    EXPECT_EQ(state.HeaderState, 2);

    compute(true, "0.62", "25", "0.1", "12");
    EXPECT_EQ(view.output(OutputField::Edit7), ".0009");
    EXPECT_EQ(view.output(OutputField::Edit8), ".7572");
    EXPECT_EQ(view.output(OutputField::Edit5), "1.58");
    EXPECT_EQ(view.output(OutputField::Edit6), ".1144");
    EXPECT_EQ(view.status, "");
    EXPECT_EQ(state.RunCount, 3);
    EXPECT_EQ(state.HeaderState, 2);

    EXPECT_EQ(view.log, (std::vector<std::string>{
                            " nr     z       p12",
                            "  1    1.22    .2236",
                            " nr     z       p12      r1     n1     p1      r2     n2     p2",
                            "  2    .75    .4553    0.250   40    0.120-   0.100    8    0.814",
                            "  3    1.58    .1144    0.620   25    0.001   0.100   12    0.757",
                        }));
}

TEST_F(ComputeTest, HeaderRules) {
    // Switch on at the first Compute: the full header, and none ever after.
    compute(true, "0.5", "50", "0.3", "60");
    compute(false, "0.5", "50", "0.3", "60");
    compute(true, "0.5", "50", "0.3", "60");
    EXPECT_EQ(view.log.front(), kFullHeader);
    EXPECT_EQ(view.log.size(), 4U);
    EXPECT_EQ(state.HeaderState, 2);
    EXPECT_EQ(view.log[2], "  2    1.22    .2236");
}

TEST_F(ComputeTest, SwitchOffThenOnWritesTheFullHeaderOnce) {
    for (int i = 0; i < 3; ++i) compute(false, "0.5", "50", "0.3", "60");
    EXPECT_EQ(view.log, (std::vector<std::string>{kShortHeader, "  1    1.22    .2236", "  2    1.22    .2236",
                                                  "  3    1.22    .2236"}));
    // With HeaderState 1 and the switch off no further question is asked but the one for the columns.
    EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "RhoZeroChecked"), 2);
    compute(true, "0.5", "50", "0.3", "60");
    compute(true, "0.5", "50", "0.3", "60");
    EXPECT_EQ(view.log.size(), 7U);
    EXPECT_EQ(view.log[4], kFullHeader);
    EXPECT_EQ(view.log[5].substr(0, 3), "  4");
}

TEST_F(ComputeTest, LineNumbersWiden) {
    for (int i = 0; i < 100; ++i) compute(false, "0.5", "50", "0.3", "60");
    EXPECT_EQ(view.log[9].substr(0, 4), "  9 ");
    EXPECT_EQ(view.log[10].substr(0, 4), " 10 ");
    EXPECT_EQ(view.log[100].substr(0, 5), " 100 ");
}

TEST_F(ComputeTest, Columns) {
    compute(true, "-0.5", "8", "0.3", "150");
    EXPECT_TRUE(view.log.back().ends_with("-    0.500    8    0.207   0.300   150    0.000")) << view.log.back();
    compute(true, "0", "9.6", "0.3", "40");
    // The n mask is chosen by the value before rounding.
    EXPECT_NE(view.log.back().find("    0.000    10    1.000   0.300   40"), std::string::npos) << view.log.back();
    EXPECT_EQ(view.output(OutputField::Edit7), "1.0000");
}

TEST_F(ComputeTest, EqualCorrelationsGiveZero) {
    compute(false, "0.4", "20", "0.4", "300");
    EXPECT_EQ(view.output(OutputField::Edit5), ".00");
    EXPECT_EQ(view.output(OutputField::Edit6), "1.0000");
}

TEST_F(ComputeTest, OutputsAreWrittenWithTheSwitchOff) {
    compute(false, "0.25", "40", "-0.1", "8");
    EXPECT_EQ(view.output(OutputField::Edit7), ".1198");
    EXPECT_EQ(view.output(OutputField::Edit8), ".8137");
}

TEST_F(ComputeTest, EntriesWithSpacesAndLonePoint) {
    compute(true, " 0.5 ", "50", ".", "60");
    EXPECT_EQ(view.output(OutputField::Edit8), "1.0000");
    EXPECT_NE(view.log.back().find("    0.500   50"), std::string::npos);
}

TEST_F(ComputeTest, CommaSeparator) {
    compute(true, "0,25", "40", "-0,1", "8", ',');
    EXPECT_EQ(view.output(OutputField::Edit7), ",1198");
    EXPECT_EQ(view.log.back(), "  1    ,75    ,4553    0,250   40    0,120-   0,100    8    0,814");
    EXPECT_THROW(compute(true, "0.25", "40", "-0,1", "8", ','), EConvertError);
}

TEST_F(ComputeTest, AFailedComputeUsesUpItsLineNumber) {
    EXPECT_THROW(compute(false, "0.5", "50", "", "60"), EConvertError);
    EXPECT_EQ(view.log, std::vector<std::string>{kShortHeader});
    EXPECT_EQ(state.RunCount, 1);
    // A failure after step 3 left the header; the next line is 2, with no further header.
    compute(false, "0.5", "50", "0.3", "60");
    EXPECT_EQ(view.log, (std::vector<std::string>{kShortHeader, "  2    1.22    .2236"}));
    EXPECT_EQ(view.status, "");
}

// One row of the failure table: the entries, where the action ends, with
// which exception and message, and the output fields written by then.
struct FailureRow {
    const char* name;
    std::vector<std::string> entries;  // r1, n1, r2, n2
    bool (*isKind)(const Exception&);
    std::string message;
    std::vector<std::string> lastEvents;  // the operations at the end of the action, boxes included
    std::vector<OutputField> written;
};

void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

template <typename E>
bool is(const Exception& e) {
    return dynamic_cast<const E*>(&e) != nullptr;
}

class FailureTable : public ComputeTest, public testing::WithParamInterface<FailureRow> {};

TEST_P(FailureTable, LeavesWhatWasDone) {
    const FailureRow& row = GetParam();
    // A second Compute, with the switch off: no header is due, the status text empties.
    compute(false, "0.5", "50", "0.3", "60");
    view.outputs = {"old5", "old6", "old7", "old8"};
    const std::vector<std::string> logBefore = view.log;
    try {
        compute(false, row.entries[0], row.entries[1], row.entries[2], row.entries[3]);
        FAIL() << "no failure";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), row.message);
        EXPECT_TRUE(row.isKind(e)) << "wrong exception class";
    }
    EXPECT_EQ(state.RunCount, 2);
    EXPECT_EQ(state.HeaderState, 1);
    EXPECT_EQ(view.log, logBefore);
    EXPECT_EQ(view.status, "");
    ASSERT_GE(view.events.size(), row.lastEvents.size());
    EXPECT_EQ(std::vector<std::string>(view.events.end() - static_cast<std::ptrdiff_t>(row.lastEvents.size()),
                                       view.events.end()),
              row.lastEvents);
    for (const OutputField field : {OutputField::Edit5, OutputField::Edit6, OutputField::Edit7, OutputField::Edit8}) {
        const bool written = std::find(row.written.begin(), row.written.end(), field) != row.written.end();
        EXPECT_EQ(view.output(field).rfind("old", 0) != 0, written) << testing_support::fieldName(field);
    }
}

const std::string kSqrtBox = "box sqrt: DOMAIN error";
using OF = OutputField;

INSTANTIATE_TEST_SUITE_P(
    Rows, FailureTable,
    testing::Values(
        FailureRow{"r1_not_a_number", {"abc", "50", "", "60"}, is<EConvertError>,
                   "'abc' is not a valid floating point value", {"SetStatusText ", "EntryText Edit1"}, {}},
        FailureRow{"r2_empty", {"0.5", "50", "", "60"}, is<EConvertError>,
                   "'' is not a valid floating point value", {"EntryText Edit1", "EntryText Edit3"}, {}},
        FailureRow{"n1_with_spaces", {"0.5", " 5 0 ", "0.3", "60"}, is<EConvertError>,
                   "' 5 0 ' is not a valid floating point value", {"EntryText Edit3", "EntryText Edit2"}, {}},
        FailureRow{"n2_beyond_double", {"0.5", "50", "0.3", "1e400"}, is<EOverflow>,
                   "Floating point overflow", {"EntryText Edit2", "EntryText Edit4"}, {}},
        FailureRow{"r1_one", {"1", "50", "0.3", "60"}, is<EZeroDivide>, "Floating point division by zero",
                   {"EntryText Edit4"}, {}},
        FailureRow{"r2_minus_one", {"0.5", "50", "-1", "60"}, is<EZeroDivide>,
                   "Floating point division by zero", {"EntryText Edit4"}, {}},
        FailureRow{"r1_one_n1_two", {"1", "2", "0.3", "60"}, is<EInvalidOp>, "Invalid floating point operation",
                   {"EntryText Edit4"}, {}},
        FailureRow{"r1_beyond_one", {"1.5", "50", "0.3", "60"}, is<EInvalidOp>,
                   "Invalid floating point operation", {"EntryText Edit4", kSqrtBox}, {}},
        FailureRow{"n1_below_two", {"0.5", "1.5", "0.3", "60"}, is<EInvalidOp>,
                   "Invalid floating point operation", {"EntryText Edit4", kSqrtBox}, {}},
        FailureRow{"r2_beyond_one", {"0.5", "50", "-1.5", "60"}, is<EInvalidOp>,
                   "Invalid floating point operation", {kSqrtBox, "SetOutput Edit7 .0002"}, {OF::Edit7}},
        FailureRow{"n1_no_freedom", {"0.5", "2.5", "0.3", "60"}, is<EInvalidOp>,
                   "Invalid floating point operation", {"EntryText Edit4"}, {}},
        FailureRow{"n2_no_freedom", {"0.5", "50", "0.3", "2.9"}, is<EInvalidOp>,
                   "Invalid floating point operation", {"SetOutput Edit7 .0002"}, {OF::Edit7}},
        FailureRow{"n1_three", {"0.5", "3", "0.3", "60"}, is<EZeroDivide>, "Floating point division by zero",
                   {"SetOutput Edit7 .6667", "SetOutput Edit8 .0199"}, {OF::Edit7, OF::Edit8}},
        FailureRow{"n2_three", {"0.5", "50", "0.3", "3"}, is<EZeroDivide>, "Floating point division by zero",
                   {"SetOutput Edit7 .0002", "SetOutput Edit8 .8060"}, {OF::Edit7, OF::Edit8}},
        FailureRow{"n1_too_large_for_freedom", {"0.5", "3e9", "0.3", "60"}, is<EInvalidOp>,
                   "Invalid floating point operation", {"EntryText Edit4"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The state a batch assigns ahead, from the switches alone, is the state
// the Computes leave, failed ones included.
TEST_F(ComputeTest, NextStateFollowsFromTheSwitchAlone) {
    struct Step {
        bool checked;
        const char* r1;
    };
    const std::vector<Step> steps{{false, "0.5"}, {false, "x"}, {true, "1"},  {true, "0.5"},
                                  {false, "0.5"}, {true, "x"},  {true, "0.2"}};
    for (const bool firstChecked : {false, true}) {
        state = {};
        ComputeState ahead;
        std::vector<Step> run = steps;
        run[0].checked = firstChecked;
        for (const Step& step : run) {
            ahead = NextComputeState(ahead, step.checked);
            try {
                compute(step.checked, step.r1, "50", "0.3", "60");
            } catch (const Exception&) {
            }
            EXPECT_EQ(state.RunCount, ahead.RunCount);
            EXPECT_EQ(state.HeaderState, ahead.HeaderState) << "after Compute " << state.RunCount;
        }
    }
}

TEST_F(ComputeTest, FirstFailureSetsHeaderStatusAndCount) {
    view.checked = true;
    view.setEntries("abc", "50", "0.3", "60");
    EXPECT_THROW(RunCompute(state, view), EConvertError);
    EXPECT_EQ(view.log, std::vector<std::string>{kFullHeader});
    EXPECT_EQ(view.status, NoticeText);
    EXPECT_EQ(state.RunCount, 1);
    EXPECT_EQ(state.HeaderState, 2);
}

using ComputeDeathTest = ComputeTest;

// A sample size of at most 1 with |r| > 1 reaches the incomplete beta function
// with an argument outside its domain; the process ends with status 1.
TEST_F(ComputeDeathTest, BadArgumentEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& entries : std::vector<std::vector<std::string>>{{"2", "1", "0.3", "60"},
                                                                     {"0.5", "50", "-1.5", "0.5"}}) {
        view.setEntries(entries[0], entries[1], entries[2], entries[3]);
        EXPECT_EXIT(RunCompute(state, view), testing::ExitedWithCode(1), "Bad argument in routine BETAI");
    }
}

}  // namespace
}  // namespace cc
