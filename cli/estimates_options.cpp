#include "estimates_options.h"

#include "inference/input_check.h"
#include "option_number.h"
#include "options.h"

namespace corrcompare_cli {

bool parseEstimatesOption(const std::vector<std::string>& arguments, std::size_t& index, EstimatesOptions& options) {
    const std::string& argument = arguments[index];
    if (isOption(argument, "--level")) {
        options.level = checkedOption(optionNumber(optionValue(arguments, index, "--level"), "--level"), "--level",
                                      [](double v) { cc::inf::requireLevel(v, "the level"); });
    } else if (isOption(argument, "--null")) {
        options.null = checkedOption(optionNumber(optionValue(arguments, index, "--null"), "--null"), "--null",
                                     [](double v) { cc::inf::requireCorrelation(v, "the null value"); });
    } else if (isOption(argument, "--alternative")) {
        const std::string key = optionValue(arguments, index, "--alternative");
        const auto alternative = cc::inf::parseAlternative(key);
        if (!alternative) throw UsageError("unknown alternative '" + key + "' (use two-sided, greater or less)");
        options.alternative = *alternative;
    } else {
        return false;
    }
    return true;
}

}  // namespace corrcompare_cli
