// The planning questions of the command-line companion, answered in process:
// the JSON keys of each question, the text for people in either decimal
// separator, and the exit status with its message for each kind of mistake.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "power_mode.h"

namespace corrcompare_cli {
namespace {

struct PowerRun {
    int status = -1;
    std::string out;
    std::string err;
};

PowerRun runPower(const std::vector<std::string>& arguments, char decimalSeparator = '.') {
    char* outText = nullptr;
    char* errText = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    PowerRun run;
    // As the program runs them: the one option parser, then the mode.
    try {
        const CliOptions options = parseOptions(arguments);
        if (options.help) {
            std::fputs("the help\n", out);
            run.status = 0;
        } else {
            EXPECT_EQ(options.mode, CliMode::Plan);
            run.status = runPlanMode(options, "corrcompare-cli", out, err, decimalSeparator);
        }
    } catch (const UsageError& e) {
        std::fputs(usageErrorText("corrcompare-cli", e.what()).c_str(), err);
        run.status = 2;
    }
    std::fclose(out);
    std::fclose(err);
    run.out.assign(outText, outSize);
    run.err.assign(errText, errSize);
    std::free(outText);
    std::free(errText);
    return run;
}

std::vector<std::string> keysOf(const nlohmann::ordered_json& record) {
    std::vector<std::string> keys;
    for (const auto& item : record.items()) keys.push_back(item.key());
    return keys;
}

// The manual's example, its equal-group sample size and the smallest
// detectable difference, each as one JSON object with the keys in order.
TEST(CliPower, AllThreeQuestionsInJson) {
    const PowerRun power = runPower({"--power", "--rho1", "0.75", "--rho2", "0.88", "--n1", "51", "--n2", "260",
                                     "--format", "json"});
    ASSERT_EQ(power.status, 0) << power.err;
    const auto p = nlohmann::ordered_json::parse(power.out);
    EXPECT_EQ(keysOf(p), (std::vector<std::string>{"rho1", "rho2", "q", "alpha", "alternative", "n1", "n2", "power"}));
    EXPECT_NEAR(p["q"].get<double>(), -0.4028126, 5e-8);
    EXPECT_NEAR(p["power"].get<double>(), 0.726352, 5e-7);
    EXPECT_EQ(p["alternative"], "two-sided");
    EXPECT_EQ(p["n2"], 260);

    const PowerRun size = runPower({"--power", "--rho1=0.3", "--rho2=0.2", "--target-power=0.8", "--ratio=0.5",
                                    "--format=json"});
    ASSERT_EQ(size.status, 0) << size.err;
    const auto s = nlohmann::ordered_json::parse(size.out);
    EXPECT_EQ(keysOf(s), (std::vector<std::string>{"rho1", "rho2", "q", "alpha", "alternative", "target_power", "ratio",
                                                   "n1", "n2", "power"}));
    EXPECT_EQ(s["n1"], 2070);
    EXPECT_EQ(s["n2"], 1035);
    EXPECT_NEAR(s["power"].get<double>(), 0.800026336, 5e-10);

    const PowerRun detectable = runPower({"--detectable", "--rho1", "0.2", "--n1", "1088", "--n2", "1088",
                                          "--target-power", "0.8", "--alternative", "less", "--format", "json"});
    ASSERT_EQ(detectable.status, 0) << detectable.err;
    const auto d = nlohmann::ordered_json::parse(detectable.out);
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"rho1", "n1", "n2", "alpha", "alternative", "target_power",
                                                   "rho2_lower", "rho2_upper", "q"}));
    EXPECT_TRUE(d["rho2_lower"].is_null());
    EXPECT_NEAR(d["rho2_upper"].get<double>(), 0.299969934, 5e-9);
    EXPECT_NEAR(d["q"].get<double>(), 0.106754011, 5e-9);
}

TEST(CliPower, TextForPeopleInTheLocalesSeparator) {
    const PowerRun run = runPower({"--power", "--rho1", "0,5", "--rho2", "0.3", "--n1", "50", "--n2", "60"}, ',');
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Power of the z test of \u03c11 = \u03c12 (Fisher z, normal approximation)\n"
              "\u03c11 = ,50, \u03c12 = ,30, q = 0,2398\n"
              "n1 = 50, n2 = 60, \u03b1 = ,05, two-tailed\n"
              "Power = ,2295\n"
              "With n = 50 and 60, the study had 23% power to detect q = 0,24 at \u03b1 = ,05, two-tailed.\n");

    const PowerRun detectable = runPower({"--detectable", "--rho1", ".3", "--n1", "1380", "--n2", "1380",
                                          "--target-power", ".8", "--alpha", ".01", "--alternative", "greater"});
    ASSERT_EQ(detectable.status, 0) << detectable.err;
    EXPECT_NE(detectable.out.find("\u03b1 = .01, one-tailed (\u03c11 > \u03c12)\n"), std::string::npos) << detectable.out;
    EXPECT_NE(detectable.out.find("\u03c12 = .18"), std::string::npos) << detectable.out;
    EXPECT_EQ(detectable.out.find("or above"), std::string::npos) << detectable.out;

    const PowerRun size = runPower({"--power", "--rho1", ".75", "--rho2", ".88", "--target-power", ".95"});
    ASSERT_EQ(size.status, 0) << size.err;
    EXPECT_NE(size.out.find("equal groups\nn1 = "), std::string::npos) << size.out;
}

// Figures strictly between 0 and 1 never read as either: an α of 1e-320 and
// the power it leaves, a power reached just short of 1.
TEST(CliPower, EdgeFiguresKeepTheDigitsThatTellThemApart) {
    const PowerRun tiny = runPower({"--power", "--rho1", ".5", "--rho2", ".3", "--n1", "50", "--n2", "60", "--alpha", "1e-320"});
    ASSERT_EQ(tiny.status, 0) << tiny.err;
    EXPECT_NE(tiny.out.find("n1 = 50, n2 = 60, \u03b1 = 1e-320, two-tailed\nPower = 4.244e-301\n"), std::string::npos)
        << tiny.out;
    EXPECT_NE(tiny.out.find("at \u03b1 = 1e-320, two-tailed."), std::string::npos) << tiny.out;

    const PowerRun nearlyCertain = runPower({"--power", "--rho1", ".5", "--rho2", ".3", "--target-power", ".9999"});
    ASSERT_EQ(nearlyCertain.status, 0) << nearlyCertain.err;
    EXPECT_NE(nearlyCertain.out.find("Target power = .9999, \u03b1 = .05"), std::string::npos) << nearlyCertain.out;
    EXPECT_NE(nearlyCertain.out.find("power reached = .9999\n"), std::string::npos) << nearlyCertain.out;
}

// Usage mistakes, option values out of range among them, end with status 2
// before anything is computed; questions without an answer end with status
// 3, in JSON also as an "error" record.
TEST(CliPower, MistakesAndTheirStatus) {
    struct Row { std::vector<std::string> arguments; int status; std::string err; std::string out; };
    const Row rows[] = {
        {{"--power", "--rho1", ".3", "--n1", "50"}, 2,
         "corrcompare-cli: --power needs --rho1 and --rho2\nTry 'corrcompare-cli --help' for more information.\n", ""},
        {{"--power", "--rho1", ".3", "--rho2", ".2", "--n1", "50"}, 2,
         "corrcompare-cli: --power needs either --n1 and --n2 (the power of that design) or --target-power (the group "
         "sizes that reach it)\nTry 'corrcompare-cli --help' for more information.\n", ""},
        {{"--power", "--detectable"}, 2,
         "corrcompare-cli: --power and --detectable cannot be given together\nTry 'corrcompare-cli --help' for more "
         "information.\n", ""},
        {{"--detectable", "--rho1", ".3", "--n1", "50.5"}, 2,
         "corrcompare-cli: option '--n1' needs a whole number of people (got '50.5')\nTry 'corrcompare-cli --help' for "
         "more information.\n", ""},
        {{"--detectable", "--n1", "fifty"}, 2,
         "corrcompare-cli: --n1: 'fifty' is not a number\nTry 'corrcompare-cli --help' for more information.\n", ""},
        {{"--power", "--alpha", "five"}, 2,
         "corrcompare-cli: --alpha: 'five' is not a number\nTry 'corrcompare-cli --help' for more information.\n", ""},
        {{"--power", "--alpha", ".05", "--rho1", ".5", "--alpha=.01"}, 2,
         "corrcompare-cli: option '--alpha' given twice\nTry 'corrcompare-cli --help' for more information.\n", ""},
        {{"--power", "--alternative", "two.sided"}, 2,
         "corrcompare-cli: unknown alternative 'two.sided' (use two-sided, greater or less)\nTry 'corrcompare-cli "
         "--help' for more information.\n", ""},
        {{"--power", "--rho0"}, 2,
         "corrcompare-cli: option '--rho0' does not go with --power or --detectable\nTry 'corrcompare-cli --help' for "
         "more information.\n", ""},
        // Values out of range are mistakes in the command line, as --level's are.
        {{"--power", "--rho1", "1", "--rho2", ".2", "--n1", "50", "--n2", "50"}, 2,
         "corrcompare-cli: option '--rho1': rho1 must lie strictly between -1 and 1 (it is 1)\nTry 'corrcompare-cli "
         "--help' for more information.\n", ""},
        {{"--power", "--rho1", ".5", "--rho2", ".3", "--target-power", "1.5"}, 2,
         "corrcompare-cli: option '--target-power': the target power must lie strictly between 0 and 1 (it is 1.5)\n"
         "Try 'corrcompare-cli --help' for more information.\n", ""},
        {{"--power", "--rho1", ".5", "--rho2", ".3", "--n1", "50", "--n2", "50", "--alpha", "0"}, 2,
         "corrcompare-cli: option '--alpha': alpha must lie strictly between 0 and 1 (it is 0)\nTry "
         "'corrcompare-cli --help' for more information.\n", ""},
        {{"--power", "--rho1", ".5", "--rho2", ".3", "--target-power", ".8", "--ratio", "1e300"}, 2,
         "corrcompare-cli: option '--ratio': the ratio n2/n1 must lie between 4e-09 and 2.5e+08, or one group would "
         "be below 4 or above 1000000000 (it is 1e+300)\nTry 'corrcompare-cli --help' for more information.\n", ""},
        {{"--power", "--rho1", ".2", "--rho2", ".2", "--target-power", ".8", "--format", "json"}, 3,
         "corrcompare-cli: rho1 and rho2 are equal (q = 0): there is no difference to detect, and no sample size "
         "reaches the target power\n",
         "{\"error\":\"rho1 and rho2 are equal (q = 0): there is no difference to detect, and no sample size reaches "
         "the target power\"}\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.front() + " ... " + row.arguments.back());
        const PowerRun run = runPower(row.arguments);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.err, row.err);
        EXPECT_EQ(run.out, row.out);
    }
}

// Numbers take '.' or ',' whatever the locale, as --level always has.
TEST(CliPower, DecimalCommaUnderAPointLocale) {
    const PowerRun comma = runPower({"--power", "--rho1", "0,5", "--rho2=.3", "--target-power", "0,8"}, '.');
    EXPECT_EQ(comma.status, 0) << comma.err;
    EXPECT_EQ(comma.out, runPower({"--power", "--rho1", ".5", "--rho2", ".3", "--target-power", ".8"}, '.').out);
}

TEST(CliPower, OnlyThePlanningSwitchesSelectThisMode) {
    EXPECT_EQ(runPower({"--power", "--help"}).out, "the help\n");
    EXPECT_TRUE(isPowerRequest({"--rho1", ".3", "--detectable"}));
    EXPECT_FALSE(isPowerRequest({"0.5", "50", "0.3", "60"}));
    EXPECT_FALSE(isPowerRequest({"--", "--power"}));
}

}  // namespace
}  // namespace corrcompare_cli
