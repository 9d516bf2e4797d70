#include "batch_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "batch_input.h"
#include "io_error.h"

namespace corrcompare_cli {
namespace {

const std::string kMalformedText = "expected R1 N1 R2 N2, optionally followed by on or off";
const std::string kTooLongText = "line longer than " + std::to_string(LineReader::kMaxLineLength) + " characters";

}  // namespace

bool runBatch(const std::string& path, Session& session, bool rhoZero) {
    const bool standardInput = path == "-";
    std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "r");
    if (file == nullptr) throw IoError("cannot open '" + path + "': " + std::strerror(errno));

    bool allSucceeded = true;
    LineReader reader(file);
    std::string text;
    bool tooLong = false;
    for (long lineNumber = 1; reader.next(text, tooLong); ++lineNumber) {
        const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
        const BatchLine line = parseBatchLine(text);
        if (tooLong || line.kind == BatchLine::Kind::Malformed) {
            session.reportError(prefix + (tooLong ? kTooLongText : kMalformedText));
            allSucceeded = false;
        } else if (line.kind == BatchLine::Kind::Compute) {
            allSucceeded &= session.compute(line.entries, line.rhoZero.value_or(rhoZero), prefix);
        }
    }
    if (!standardInput) std::fclose(file);
    if (reader.failed()) throw IoError("cannot read '" + path + "': " + std::strerror(reader.readErrno()));
    return allSucceeded;
}

}  // namespace corrcompare_cli
