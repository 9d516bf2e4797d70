#pragma once

#include <exception>
#include <string>
#include <utility>

namespace cc {

// The root of every failure shown to the user: the error boxes, a window's
// message line, the command line's standard error. The message is shown as
// it stands, with the period rule applied by the box. An input error also
// carries the id of the field it concerns ("r_jk", "n", "level"; empty when
// it concerns no single field), so a window focuses that field without
// reading the message.
class Exception : public std::exception {
public:
    explicit Exception(std::string message, std::string field = {})
        : m_message(std::move(message)), m_field(std::move(field)) {}
    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& message() const noexcept { return m_message; }
    const std::string& field() const noexcept { return m_field; }

private:
    std::string m_message;
    std::string m_field;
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
