#include "batch_chunk.h"

#include "batch_input.h"
#include "cli_view.h"
#include "compute_records.h"
#include "error_box_text.h"
#include "stats/exceptions.h"
#include "stats/math_functions.h"
#include "stats/numerr.h"

namespace corrcompare_cli {
namespace {

const std::string kMalformedText = "expected R1 N1 R2 N2, optionally followed by on or off";
const std::string kTooLongText = "line longer than " + std::to_string(LineReader::kMaxLineLength) + " characters";

}  // namespace

void runChunk(Chunk& chunk, const BatchSettings& settings, const std::atomic<bool>& cancelled) {
    ChunkResult& result = chunk.result;
    result.output.clear();
    result.messages.clear();
    result.allSucceeded = true;
    result.routineFailed = false;

    const OutputFormat format = settings.format;
    auto writeLine = [&result](const std::string& line) {
        result.output += line;
        result.output += '\n';
    };
    std::string prefix;  // "line N: " of the line being run
    auto report = [&result, &prefix](const std::string& text) {
        result.messages.push_back({result.output.size(), prefix + text});
    };
    CliView view([&](const std::string& line) {
        if (writesLogLines(format)) writeLine(line);
    });
    // A declined math error is reported and the computation goes on with its
    // fallback; a statistical routine's failure comes back here instead of
    // ending the process from this thread.
    cc::setMathErrorReporter([&report](const cc::MathError& error) { report(cc::mathErrorText(error)); });
    cc::setNumErrBox([](const std::string& message) { throw cc::NumErrHandOff(message); });

    for (std::size_t i = 0; i < chunk.count && !cancelled.load(std::memory_order_relaxed); ++i) {
        const BatchItem& item = chunk.items[i];
        prefix = "line " + std::to_string(item.lineNumber) + ": ";
        if (item.kind != BatchItem::Kind::Compute) {
            report(item.kind == BatchItem::Kind::TooLong ? kTooLongText : kMalformedText);
            result.allSucceeded = false;
            continue;
        }
        cc::ComputeState state = item.state;
        view.setEntries(item.entries, item.rhoZero);
        cc::ComputeFigures figures;
        try {
            cc::RunCompute(state, view, settings.decimalSeparator, &figures);
            writeSuccessRecords(format, state.RunCount, figures, view, settings.estimates, settings.decimalSeparator,
                                writeLine);
        } catch (const cc::Exception& e) {
            const std::string text = errorBoxText(e.message());
            writeFailureRecord(format, state.RunCount, text, writeLine);
            report(text);
            result.allSucceeded = false;
        } catch (const cc::NumErrHandOff& failure) {
            writeFailureRecord(format, state.RunCount, failure.message(), writeLine);
            report(std::string(cc::kNumErrCaption) + ": " + failure.message());
            result.routineFailed = true;
            break;
        }
    }
    cc::resetNumErrBox();
    cc::resetMathErrorReporter();
}

}  // namespace corrcompare_cli
