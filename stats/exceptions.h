#pragma once

#include <exception>
#include <string>
#include <utility>

namespace cc {

// Base of every failure the user can see in the application's error box.
// The message is shown as it stands, with the period rule applied by the box.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& message() const noexcept { return m_message; }

private:
    std::string m_message;
};

// An entry text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The three trapped floating-point conditions; each carries its fixed message.
inline constexpr const char* kInvalidOpMessage = "Invalid floating point operation";
inline constexpr const char* kZeroDivideMessage = "Floating point division by zero";
inline constexpr const char* kOverflowMessage = "Floating point overflow";

class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception(kInvalidOpMessage) {}
};

class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception(kZeroDivideMessage) {}
};

class EOverflow : public Exception {
public:
    EOverflow() : Exception(kOverflowMessage) {}
};

}  // namespace cc
