// Bad input through the command-line companion, as a user runs it: each
// class once as the four arguments of a single Compute and once inside a
// batch between two good lines, where the session must go on and keep
// every line it has written.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bad_input_cases.h"

extern char** environ;

namespace {

using namespace bad_input;

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string temporaryFile(const std::string& content) {
    char name[] = "/tmp/bad_input_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    if (!content.empty() && write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
        throw std::runtime_error("write failed");
    close(fd);
    return name;
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The test's environment with the locale set to one whose separator is ".".
std::vector<std::string> pointLocaleEnvironment() {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (text.rfind("LC_", 0) != 0 && text.rfind("LANG=", 0) != 0) variables.push_back(text);
    }
    variables.emplace_back("LC_ALL=C.UTF-8");
    return variables;
}

// Runs the program with these arguments and this standard input.
CliRun runCli(const std::vector<std::string>& arguments, const std::string& input = "") {
    const std::string inPath = temporaryFile(input);
    const std::string outPath = temporaryFile("");
    const std::string errPath = temporaryFile("");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_TRUNC, 0);
    std::vector<char*> argv{const_cast<char*>(CORRCOMPARE_CLI)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables = pointLocaleEnvironment();
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    pid_t pid = 0;
    CliRun run;
    if (posix_spawn(&pid, CORRCOMPARE_CLI, &actions, nullptr, argv.data(), environment.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = contentOf(outPath);
    run.err = contentOf(errPath);
    for (const std::string& path : {inPath, outPath, errPath}) std::remove(path.c_str());
    return run;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string joined(const std::array<std::string, 4>& entries) {
    return entries[0] + " " + entries[1] + " " + entries[2] + " " + entries[3];
}

// What standard error holds for the case's messages, each after the prefix.
std::string expectedErrors(const BadInputCase& badInput, const std::string& prefix) {
    std::string text;
    for (const Message& message : badInput.messages) text += prefix + message.text + "\n";
    return text;
}

class BadInputCli : public testing::TestWithParam<BadInputCase> {};

TEST_P(BadInputCli, AsArgumentsGetsItsMessage) {
    const BadInputCase& badInput = GetParam();
    const CliRun run = runCli({badInput.entries.begin(), badInput.entries.end()});
    EXPECT_EQ(run.err, expectedErrors(badInput, ""));
    const std::vector<std::string> out = linesOf(run.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], kShortHeader);  // written before the entries are read
    if (badInput.messages.empty()) {
        EXPECT_EQ(run.status, 0);
        ASSERT_EQ(out.size(), 2U);
        EXPECT_EQ(out[1].substr(0, 3), "  1");
    } else {
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(out.size(), 1U);
    }
}

class BadInputCliBatchLine : public testing::TestWithParam<BadInputCase> {};

TEST_P(BadInputCliBatchLine, TheSessionGoesOn) {
    const BadInputCase& badInput = GetParam();
    const std::string good = joined(kGoodEntries) + "\n";
    const CliRun run = runCli({"--batch", "-"}, good + joined(badInput.entries) + "\n" + good);
    EXPECT_EQ(run.err, expectedErrors(badInput, "line 2: "));
    const std::vector<std::string> out = linesOf(run.out);
    ASSERT_EQ(out.size(), badInput.messages.empty() ? 4U : 3U);
    EXPECT_EQ(out.front(), kShortHeader);
    EXPECT_EQ(out[1], goodLine(1));
    EXPECT_EQ(out.back(), goodLine(3));  // the failed Compute used up its number
    EXPECT_EQ(run.status, badInput.messages.empty() ? 0 : 3);
}

std::string caseName(const testing::TestParamInfo<BadInputCase>& info) {
    std::string name;
    for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Blanks separate the fields of a batch line: empty entries and entries with
// blanks inside come only as arguments.
std::vector<BadInputCase> batchLineCases() {
    std::vector<BadInputCase> fitting;
    for (const BadInputCase& badInput : cases())
        if (badInput.fitsBatchLine) fitting.push_back(badInput);
    return fitting;
}

INSTANTIATE_TEST_SUITE_P(EachClass, BadInputCli, testing::ValuesIn(cases()), caseName);
INSTANTIATE_TEST_SUITE_P(EachClass, BadInputCliBatchLine, testing::ValuesIn(batchLineCases()), caseName);

// Lines the batch cannot take are reported and skipped without a Compute.
TEST(BadInputCliBatch, OverlongAndMalformedLinesAreReportedAndSkipped) {
    const std::string good = joined(kGoodEntries) + "\n";
    const std::string overlong = std::string(70000, '1') + " 50 0.3 60\n";
    const CliRun run = runCli({"--batch", "-"}, good + overlong + "0.5 50 0.3\n0.5 50 0.3 60 maybe\n" + good);
    const std::vector<std::string> errors = linesOf(run.err);
    ASSERT_EQ(errors.size(), 3U);
    EXPECT_EQ(errors[0].rfind("line 2: line ", 0), 0U) << errors[0];  // too long
    EXPECT_EQ(errors[1], "line 3: expected R1 N1 R2 N2, optionally followed by on or off");
    EXPECT_EQ(errors[2], "line 4: expected R1 N1 R2 N2, optionally followed by on or off");
    EXPECT_EQ(linesOf(run.out), (std::vector<std::string>{kShortHeader, goodLine(1), goodLine(2)}));
    EXPECT_EQ(run.status, 3);
}

// |r| > 1 with n <= 1 fails inside a statistical routine, which ends the
// process with status 1; every line written before it is still there.
TEST(BadInputCliBatch, FailedStatisticalRoutineEndsTheRunKeepingTheLog) {
    const std::string good = joined(kGoodEntries) + "\n";
    const CliRun run = runCli({"--batch", "-"}, good + "1.5 1 0.3 60\n" + good);
    EXPECT_EQ(run.err, "line 2: Error: Bad argument in routine BETAI\n");
    EXPECT_EQ(linesOf(run.out), (std::vector<std::string>{kShortHeader, goodLine(1)}));
    EXPECT_EQ(run.status, 1);
}

// Control characters in an entry are quoted in full and written visibly, so
// that the message neither ends early (NUL) nor steers the terminal (ESC).
TEST(BadInputCliBatch, ControlCharactersAreShownVisibly) {
    const std::string good = joined(kGoodEntries) + "\n";
    using namespace std::string_literals;
    const std::string bad = "0.5\0 50 0.3 60\n"s + "\x1b[2J0.5 50 0.3 60\n" + "0.5 50\r1 0.3 60\n" +
                            "0.5 50 0.3 6\x7f\n";
    const CliRun run = runCli({"--batch", "-"}, good + bad + good);
    EXPECT_EQ(run.err,
              "line 2: '0.5\\x00' is not a valid floating point value.\n"
              "line 3: '\\x1b[2J0.5' is not a valid floating point value.\n"
              "line 4: '50\\x0d1' is not a valid floating point value.\n"
              "line 5: '6\\x7f' is not a valid floating point value.\n");
    EXPECT_EQ(linesOf(run.out), (std::vector<std::string>{kShortHeader, goodLine(1), goodLine(6)}));

    const CliRun arguments = runCli({"\x1b]0;title\x07", "50", "0.3", "60"});
    EXPECT_EQ(arguments.err, "'\\x1b]0;title\\x07' is not a valid floating point value.\n");
}

}  // namespace
