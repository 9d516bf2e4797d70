#pragma once

#include <string>

namespace corrcompare_cli {

// The text the application's error box shows for an exception's message: a
// period is appended when the message is not empty and its last character
// has a code above that of the period.
std::string errorBoxText(const std::string& message);

}  // namespace corrcompare_cli
