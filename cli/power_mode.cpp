#include "power_mode.h"

#include <cmath>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "inference/number_text.h"
#include "inference/input_check.h"
#include "option_number.h"
#include "options.h"
#include "power/detectable_difference.h"
#include "power/fisher_z_power.h"
#include "power/power_sentence.h"
#include "power/sample_size.h"

namespace corrcompare_cli {
namespace {

using cc::inf::Alternative;
using Json = nlohmann::ordered_json;

constexpr int kExitSuccess = 0;
constexpr int kExitUsage = 2;
constexpr int kExitInput = 3;
constexpr const char* kMethod = "the z test of \u03c11 = \u03c12 (Fisher z, normal approximation)";

enum class Question { Power, SampleSize, Detectable };

struct PowerRequest {
    std::optional<Question> question;
    std::optional<double> rho1, rho2, targetPower, ratio;
    std::optional<long long> n1, n2;
    double alpha = 0.05;
    Alternative alternative = Alternative::TwoSided;
    OutputFormat format = OutputFormat::Text;
    bool help = false;
};

// A number of people: read as every option number is, then whole.
long long peopleOf(const std::string& text, const std::string& name) {
    constexpr double kMostPeople = 1e15;  // exactly whole as a double, and far beyond any group
    const double value = optionNumber(text, name);
    if (value != std::floor(value) || std::fabs(value) > kMostPeople)
        throw UsageError("option '" + name + "' needs a whole number of people (got '" + text + "')");
    return static_cast<long long>(value);
}

// Values out of range are mistakes in the command line, refused with the
// computation's own words before anything is computed.
void requireValues(const PowerRequest& r) {
    checkedOption(r.alpha, "--alpha", [](double v) { cc::inf::requireOpenUnit(v, "alpha"); });
    if (r.rho1) checkedOption(*r.rho1, "--rho1", [](double v) { cc::inf::requireCorrelation(v, "rho1"); });
    if (r.rho2) checkedOption(*r.rho2, "--rho2", [](double v) { cc::inf::requireCorrelation(v, "rho2"); });
    if (r.n1) checkedOption(double(*r.n1), "--n1", [](double v) { cc::inf::requireSampleSizeAbove(v, 3, "n1"); });
    if (r.n2) checkedOption(double(*r.n2), "--n2", [](double v) { cc::inf::requireSampleSizeAbove(v, 3, "n2"); });
    if (r.targetPower)
        checkedOption(*r.targetPower, "--target-power",
                      [&r](double v) { cc::power::requireTargetPower(v, r.alpha); });
    if (r.ratio) checkedOption(*r.ratio, "--ratio", [](double v) { cc::power::requireRatio(v); });
}

void setQuestion(PowerRequest& request, Question question) {
    if (request.question && *request.question != question)
        throw UsageError("--power and --detectable cannot be given together");
    request.question = question;
}

PowerRequest parseRequest(const std::vector<std::string>& arguments) {
    PowerRequest request;
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a.starts_with("--") || a == "-h") requireOnce(given, a);
        const auto number = [&](const char* name) { return optionNumber(optionValue(arguments, i, name), name); };
        const auto people = [&](const char* name) { return peopleOf(optionValue(arguments, i, name), name); };
        if (a == "--help" || a == "-h") request.help = true;
        else if (a == "--power") setQuestion(request, Question::Power);
        else if (a == "--detectable") setQuestion(request, Question::Detectable);
        else if (isOption(a, "--rho1")) request.rho1 = number("--rho1");
        else if (isOption(a, "--rho2")) request.rho2 = number("--rho2");
        else if (isOption(a, "--n1")) request.n1 = people("--n1");
        else if (isOption(a, "--n2")) request.n2 = people("--n2");
        else if (isOption(a, "--target-power")) request.targetPower = number("--target-power");
        else if (isOption(a, "--ratio")) request.ratio = number("--ratio");
        else if (isOption(a, "--alpha")) request.alpha = number("--alpha");
        else if (isOption(a, "--alternative")) {
            const std::string key = optionValue(arguments, i, "--alternative");
            const auto alternative = cc::inf::parseAlternative(key);
            if (!alternative) throw UsageError("unknown alternative '" + key + "' (use two-sided, greater or less)");
            request.alternative = *alternative;
        } else if (isOption(a, "--format")) {
            const std::string format = optionValue(arguments, i, "--format");
            if (format == "text") request.format = OutputFormat::Text;
            else if (format == "json") request.format = OutputFormat::Json;
            else throw UsageError("unknown format '" + format + "' (use text or json)");
        } else if (a.starts_with("--")) {
            throw UsageError("option '" + a + "' does not go with --power or --detectable");
        } else {
            throw UsageError("unexpected argument '" + a + "' (--power and --detectable take options only)");
        }
    }
    if (request.help) return request;

    const bool groups = request.n1 || request.n2;
    if (request.question == Question::Detectable) {
        if (!request.rho1 || !request.n1 || !request.n2 || !request.targetPower)
            throw UsageError("--detectable needs --rho1, --n1, --n2 and --target-power");
        if (request.rho2 || request.ratio) throw UsageError("--detectable takes no --rho2 and no --ratio");
    } else {
        if (!request.rho1 || !request.rho2) throw UsageError("--power needs --rho1 and --rho2");
        if (groups == bool(request.targetPower) || (groups && !(request.n1 && request.n2)))
            throw UsageError("--power needs either --n1 and --n2 (the power of that design) or --target-power "
                             "(the group sizes that reach it)");
        if (request.ratio && groups) throw UsageError("--ratio goes with --target-power, not with --n1 and --n2");
        request.question = groups ? Question::Power : Question::SampleSize;
    }
    requireValues(request);
    return request;
}

// Numbers for people in the locale's decimal separator: the settings as
// chosen, the answers in the cell voice of inference/number_text (as the
// Power window shows them).
struct Style {
    char separator = '.';
    std::string given(double value) const { return cc::inf::settingText(value, separator); }
    std::string power(double value) const {
        return cc::inf::numberText(value, cc::inf::Quantity::Probability, cc::inf::Voice::Cell, separator);
    }
    std::string rho(double value) const {
        return cc::inf::numberText(value, cc::inf::Quantity::Correlation, cc::inf::Voice::Cell, separator);
    }
    std::string q(double value) const {
        return cc::inf::numberText(value, cc::inf::Quantity::Statistic, cc::inf::Voice::Cell, separator);
    }
    std::string plain(double value) const {
        return cc::inf::numberText(value, cc::inf::Quantity::Count, cc::inf::Voice::Data, separator);
    }
    static std::string tails(Alternative alternative) {
        switch (alternative) {
        case Alternative::Greater: return "one-tailed (\u03c11 > \u03c12)";
        case Alternative::Less: return "one-tailed (\u03c11 < \u03c12)";
        case Alternative::TwoSided: break;
        }
        return "two-tailed";
    }
};

void writeText(std::FILE* out, const std::string& text) { std::fputs(text.c_str(), out); }

void answerPower(const PowerRequest& r, std::FILE* out, const Style& s) {
    const cc::power::Design design{double(*r.n1), double(*r.n2), r.alpha, r.alternative};
    const double q = cc::power::cohensQ(*r.rho1, *r.rho2);
    const double power = cc::power::powerForQ(q, design);
    if (r.format == OutputFormat::Json) {
        Json record;
        record["rho1"] = *r.rho1;
        record["rho2"] = *r.rho2;
        record["q"] = q;
        record["alpha"] = r.alpha;
        record["alternative"] = cc::inf::alternativeKey(r.alternative);
        record["n1"] = *r.n1;
        record["n2"] = *r.n2;
        record["power"] = power;
        writeText(out, record.dump() + "\n");
        return;
    }
    writeText(out, "Power of " + std::string(kMethod) + "\n" +
                   "\u03c11 = " + s.given(*r.rho1) + ", \u03c12 = " + s.given(*r.rho2) + ", q = " + s.q(q) + "\n" +
                   "n1 = " + std::to_string(*r.n1) + ", n2 = " + std::to_string(*r.n2) + ", \u03b1 = " + s.given(r.alpha) +
                   ", " + Style::tails(r.alternative) + "\n" +
                   "Power = " + s.power(power) + "\n" + cc::power::powerSentence(q, design, power, s.separator) + "\n");
}

void answerSampleSize(const PowerRequest& r, std::FILE* out, const Style& s) {
    const double ratio = r.ratio.value_or(1);
    const double q = cc::power::cohensQ(*r.rho1, *r.rho2);
    const cc::power::SampleSize found = cc::power::sampleSizeForQ(q, *r.targetPower, r.alpha, r.alternative, ratio);
    if (r.format == OutputFormat::Json) {
        Json record;
        record["rho1"] = *r.rho1;
        record["rho2"] = *r.rho2;
        record["q"] = q;
        record["alpha"] = r.alpha;
        record["alternative"] = cc::inf::alternativeKey(r.alternative);
        record["target_power"] = *r.targetPower;
        record["ratio"] = ratio;
        record["n1"] = found.n1;
        record["n2"] = found.n2;
        record["power"] = found.power;
        writeText(out, record.dump() + "\n");
        return;
    }
    const std::string groups = ratio == 1 ? "equal groups" : "n2 = " + s.plain(ratio) + " \u00d7 n1";
    writeText(out, "Sample size for " + std::string(kMethod) + "\n" +
                   "\u03c11 = " + s.given(*r.rho1) + ", \u03c12 = " + s.given(*r.rho2) + ", q = " + s.q(q) + "\n" +
                   "Target power = " + s.given(*r.targetPower) + ", \u03b1 = " + s.given(r.alpha) + ", " +
                   Style::tails(r.alternative) + ", " + groups + "\n" +
                   "n1 = " + std::to_string(found.n1) + ", n2 = " + std::to_string(found.n2) + " (" +
                   std::to_string(found.n1 + found.n2) + " in all), power reached = " + s.power(found.power) + "\n");
}

void answerDetectable(const PowerRequest& r, std::FILE* out, const Style& s) {
    const cc::power::Design design{double(*r.n1), double(*r.n2), r.alpha, r.alternative};
    const cc::power::DetectableDifference found = cc::power::detectableDifference(*r.rho1, design, *r.targetPower);
    if (r.format == OutputFormat::Json) {
        Json record;
        record["rho1"] = *r.rho1;
        record["n1"] = *r.n1;
        record["n2"] = *r.n2;
        record["alpha"] = r.alpha;
        record["alternative"] = cc::inf::alternativeKey(r.alternative);
        record["target_power"] = *r.targetPower;
        record["rho2_lower"] = found.rho2Lower ? Json(*found.rho2Lower) : Json(nullptr);
        record["rho2_upper"] = found.rho2Upper ? Json(*found.rho2Upper) : Json(nullptr);
        record["q"] = found.q;
        writeText(out, record.dump() + "\n");
        return;
    }
    std::string sides;
    if (found.rho2Lower) sides += "\u03c12 = " + s.rho(*found.rho2Lower) + " or below";
    if (found.rho2Lower && found.rho2Upper) sides += ", or ";
    if (found.rho2Upper) sides += "\u03c12 = " + s.rho(*found.rho2Upper) + " or above";
    writeText(out, "Smallest detectable difference for " + std::string(kMethod) + "\n" +
                   "\u03c11 = " + s.given(*r.rho1) + ", n1 = " + std::to_string(*r.n1) + ", n2 = " + std::to_string(*r.n2) +
                   "\n" + "Target power = " + s.given(*r.targetPower) + ", \u03b1 = " + s.given(r.alpha) + ", " +
                   Style::tails(r.alternative) + "\n" + "|q| = " + s.q(found.q) + ": " + sides + "\n");
}

}  // namespace

bool isPowerRequest(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") return false;
        if (argument == "--power" || argument == "--detectable") return true;
    }
    return false;
}

int runPowerMode(const std::vector<std::string>& arguments, const char* programName, std::FILE* out, std::FILE* err,
                 char decimalSeparator, const std::string& helpText) {
    PowerRequest request;
    try {
        request = parseRequest(arguments);
    } catch (const UsageError& e) {
        std::fprintf(err, "%s: %s\nTry '%s --help' for more information.\n", programName, e.what(), programName);
        return kExitUsage;
    }
    if (request.help) {
        writeText(out, helpText);
        return kExitSuccess;
    }
    const Style style{decimalSeparator};
    try {
        switch (*request.question) {
        case Question::Power: answerPower(request, out, style); break;
        case Question::SampleSize: answerSampleSize(request, out, style); break;
        case Question::Detectable: answerDetectable(request, out, style); break;
        }
    } catch (const cc::inf::InputError& e) {
        if (request.format == OutputFormat::Json) writeText(out, Json{{"error", e.what()}}.dump() + "\n");
        std::fflush(out);
        std::fprintf(err, "%s: %s\n", programName, e.what());
        return kExitInput;
    }
    return kExitSuccess;
}

std::string powerUsageText(const std::string& programName) {
    return "  or:  " + programName + " --power --rho1 R --rho2 R --n1 N --n2 N [PLAN OPTIONS]\n"
           "  or:  " + programName + " --power --rho1 R --rho2 R --target-power P [--ratio K] [PLAN OPTIONS]\n"
           "  or:  " + programName + " --detectable --rho1 R --n1 N --n2 N --target-power P [PLAN OPTIONS]\n";
}

std::string powerOptionsText() {
    return "Planning a study (the z test of Rho1 = Rho2, Fisher z, normal approximation):\n"
           "  --power            with --n1 and --n2: the power of that design; with\n"
           "                     --target-power: the smallest whole group sizes reaching it\n"
           "  --detectable       the smallest difference --n1 and --n2 detect with\n"
           "                     --target-power: |q| and the rho2 below and above rho1\n"
           "  --rho1 R, --rho2 R the assumed population correlations\n"
           "  --n1 N, --n2 N     the group sizes\n"
           "  --target-power P   the power to reach, above alpha and below 1\n"
           "  --ratio K          n2 = K * n1 when searching group sizes (default 1)\n"
           "PLAN OPTIONS:\n"
           "  --alpha A          the significance level (default 0.05)\n"
           "  --alternative ALT  two-sided (default), greater (rho1 > rho2) or less\n"
           "  --format FORMAT    'text' (default) or 'json': one JSON object\n"
           "\n";
}

}  // namespace corrcompare_cli
