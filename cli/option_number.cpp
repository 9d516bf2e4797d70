#include "option_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "options.h"

namespace corrcompare_cli {

double optionNumber(const std::string& text, const std::string& option) {
    std::string plain = text;
    std::replace(plain.begin(), plain.end(), ',', '.');
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (plain.empty() || error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        throw UsageError(cc::inf::notANumberMessage(option, text));
    return value;
}

void requireOnce(std::set<std::string>& given, const std::string& argument) {
    const std::string name = argument.substr(0, argument.find('='));
    if (!given.insert(name).second) throw UsageError("option '" + name + "' given twice");
}

}  // namespace corrcompare_cli
