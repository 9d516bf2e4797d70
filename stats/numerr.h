#pragma once

#include <functional>
#include <string>
#include <utility>

namespace cc {

// Shows a statistical routine's failure message in a box captioned "Error"
// and ends the process with exit status 1 through std::exit, so that exit
// handlers run and open streams are flushed.  Never returns.
[[noreturn]] void NUMERR(const char* message);

// The box NUMERR shows before it ends the process, one for each thread.  The
// default writes the message to standard error; the application installs
// its message box.
using NumErrBox = std::function<void(const std::string& message)>;
void setNumErrBox(NumErrBox box);
void resetNumErrBox();

inline constexpr const char* kNumErrCaption = "Error";

// A box may throw this instead of returning, to hand the failure back to the
// code that ran the computation; that code must then end the process with
// status 1 itself, once it is safe to (the command line's batch does so when
// every line before the failed one is written and its other threads have
// stopped).  NUMERR lets it through; anything else a box throws is ignored.
class NumErrHandOff {
public:
    explicit NumErrHandOff(std::string message) : m_message(std::move(message)) {}
    const std::string& message() const noexcept { return m_message; }

private:
    std::string m_message;
};

}  // namespace cc
