// corrcompare-cli: the Compute action of the desktop tool, from the command
// line or a batch of lines, with the result log (or JSON Lines) on standard
// output and the error box texts on standard error.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "batch_input.h"
#include "locale_separator.h"
#include "options.h"
#include "power_mode.h"
#include "session.h"
#include "stats/numerr.h"
#include "stats/numeric_environment.h"

namespace {

using namespace corrcompare_cli;

constexpr int kExitSuccess = 0;
constexpr int kExitComputeFailed = 3;
constexpr int kExitUsageOrIo = 2;
constexpr const char* kProgramName = "corrcompare-cli";

int failWith(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", kProgramName, message.c_str());
    return kExitUsageOrIo;
}

// Every line is a Compute of the same session; a failure does not end the batch.
int runBatch(const std::string& path, Session& session, bool rhoZero, bool& allSucceeded) {
    const bool standardInput = path == "-";
    std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "r");
    if (file == nullptr) return failWith("cannot open '" + path + "': " + std::strerror(errno));

    LineReader reader(file);
    std::string text;
    bool tooLong = false;
    for (long lineNumber = 1; reader.next(text, tooLong); ++lineNumber) {
        const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
        const BatchLine line = parseBatchLine(text);
        if (tooLong || line.kind == BatchLine::Kind::Malformed) {
            session.reportError(prefix + (tooLong ? "line longer than " + std::to_string(LineReader::kMaxLineLength) + " characters"
                                                  : "expected R1 N1 R2 N2, optionally followed by on or off"));
            allSucceeded = false;
        } else if (line.kind == BatchLine::Kind::Compute) {
            allSucceeded &= session.compute(line.entries, line.rhoZero.value_or(rhoZero), prefix);
        }
    }
    const bool readFailed = reader.failed();
    if (!standardInput) std::fclose(file);
    if (readFailed) return failWith("cannot read '" + path + "'");
    return kExitSuccess;
}

int run(const std::vector<std::string>& arguments) {
    if (isPowerRequest(arguments))
        return runPowerMode(arguments, kProgramName, stdout, stderr, userDecimalSeparator());
    CliOptions options;
    try {
        options = parseOptions(arguments);
    } catch (const UsageError& e) {
        failWith(e.what());
        std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgramName);
        return kExitUsageOrIo;
    }
    if (options.help) {
        std::fputs(usageText(kProgramName).c_str(), stdout);
        return kExitSuccess;
    }
    if (options.version) {
        std::printf("%s %s\n", kProgramName, CORRCOMPARE_VERSION);
        return kExitSuccess;
    }

    cc::InitNumericEnvironment();
    // A failure inside a statistical routine ends the process with status 1.
    cc::setNumErrBox([](const std::string& message) {
        std::fflush(stdout);
        std::fprintf(stderr, "Error: %s\n", message.c_str());
    });

    Session session(stdout, userDecimalSeparator(), options.format);
    bool allSucceeded = true;
    if (options.batchFile) {
        if (const int status = runBatch(*options.batchFile, session, options.rhoZero, allSucceeded); status != 0)
            return status;
    } else {
        allSucceeded = session.compute({options.entries[0], options.entries[1], options.entries[2],
                                        options.entries[3]},
                                       options.rhoZero, "");
    }

    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return failWith("write error on standard output");
    return allSucceeded ? kExitSuccess : kExitComputeFailed;
}

}  // namespace

int main(int argc, char** argv) {
    return run(std::vector<std::string>(argv + 1, argv + argc));
}
