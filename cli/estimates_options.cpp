#include "estimates_options.h"

#include <algorithm>
#include <charconv>

#include "estimates/input_check.h"
#include "options.h"

namespace corrcompare_cli {
namespace {

double numberValue(std::string text, const std::string& option) {
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw UsageError("option '" + option + "' needs a number, not '" + text + "'");
    return value;
}

// The estimates' own check, as a usage error that names the option.
template <class Check>
double checked(double value, const std::string& option, Check check) {
    try {
        check(value);
    } catch (const cc::est::InputError& e) {
        throw UsageError("option '" + option + "': " + e.what());
    }
    return value;
}

}  // namespace

bool parseEstimatesOption(const std::vector<std::string>& arguments, std::size_t& index, EstimatesOptions& options) {
    const std::string& argument = arguments[index];
    if (isOption(argument, "--level")) {
        options.level = checked(numberValue(optionValue(arguments, index, "--level"), "--level"), "--level",
                                [](double v) { cc::est::requireLevel(v, "the level"); });
    } else if (isOption(argument, "--null")) {
        options.null = checked(numberValue(optionValue(arguments, index, "--null"), "--null"), "--null",
                               [](double v) { cc::est::requireCorrelation(v, "the null value"); });
    } else if (isOption(argument, "--alternative")) {
        const std::string key = optionValue(arguments, index, "--alternative");
        const auto alternative = cc::est::parseAlternative(key);
        if (!alternative) throw UsageError("unknown alternative '" + key + "' (use two-sided, greater or less)");
        options.alternative = *alternative;
    } else {
        return false;
    }
    return true;
}

}  // namespace corrcompare_cli
