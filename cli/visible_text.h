#pragma once

#include <string>
#include <string_view>

namespace corrcompare_cli {

// The text with every control character but the tab written as "\xNN" (NUL
// as "\x00", ESC as "\x1b"), so that a message quoting the input shows all
// of it and nothing from the input can steer the terminal.
std::string visibleText(std::string_view text);

}  // namespace corrcompare_cli
