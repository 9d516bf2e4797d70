#pragma once

#include <functional>
#include <string>

namespace cc {

// Shows a statistical routine's failure message in a box captioned "Error"
// and ends the process with exit status 1 through std::exit, so that exit
// handlers run and open streams are flushed.  Never returns.
[[noreturn]] void NUMERR(const char* message);

// The box NUMERR shows before it ends the process.  The default writes the
// message to standard error; the application installs its message box.
using NumErrBox = std::function<void(const std::string& message)>;
void setNumErrBox(NumErrBox box);
void resetNumErrBox();

inline constexpr const char* kNumErrCaption = "Error";

}  // namespace cc
