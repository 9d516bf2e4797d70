#pragma once

#include <set>
#include <string>

#include "inference/input_check.h"
#include "options.h"

namespace corrcompare_cli {

// Every number an option takes is read here, the same way for every mode:
// '.' or ',' as the decimal separator whatever the locale (an option's
// value is typed, not read from a file), finite, nothing around it.
// Throws UsageError "<option>: '<text>' is not a number".
double optionNumber(const std::string& text, const std::string& option);

// An option may be given once: a second one would silently win or be
// taken for something else. Records the option of the argument
// ("--name" or "--name=value") in given; throws UsageError
// "option '--name' given twice" when it was there already.
void requireOnce(std::set<std::string>& given, const std::string& argument);

// A value checked by the computation's own check, refused as a usage error
// that names the option: "option '--level': the level must lie ...".
template <class Check>
double checkedOption(double value, const std::string& option, Check check) {
    try {
        check(value);
    } catch (const cc::inf::InputError& e) {
        throw UsageError("option '" + option + "': " + e.what());
    }
    return value;
}

}  // namespace corrcompare_cli
