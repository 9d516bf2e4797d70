#pragma once

// Every class of bad input a user can type, with what the user must see.
// Both end-to-end tests run this table: the command-line companion (as
// arguments and inside a batch) and the main window.

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace bad_input {

enum class Box { Error, MathError };  // the application's error box, the math-error box

struct Message {
    Box box;
    std::string text;  // as shown, the error box's closing period included
};

struct BadInputCase {
    const char* name;
    std::array<std::string, 4> entries;  // r1, n1, r2, n2 (Edit1..Edit4)
    std::vector<Message> messages;       // in the order shown; none: the Compute succeeds
    bool fitsBatchLine = true;           // no entry is empty or holds a blank
};

// GoogleTest names a case by this rather than by its bytes.
inline void PrintTo(const BadInputCase& badInput, std::ostream* os) { *os << badInput.name; }

inline Message error(const std::string& text) { return {Box::Error, text}; }
inline Message notANumber(const std::string& text) {
    return error("'" + text + "' is not a valid floating point value.");
}
inline const Message kSqrtDomain{Box::MathError, "sqrt: DOMAIN error"};
inline const Message kOverflow = error("Floating point overflow.");
inline const Message kZeroDivide = error("Floating point division by zero.");
inline const Message kInvalidOp = error("Invalid floating point operation.");

inline const std::string kLongDigits(20000, '9');
inline const std::string kLongJunk(20000, 'x');
inline const std::string kLongTinyFraction = "0." + std::string(20000, '0') + "5";

inline std::vector<BadInputCase> cases() {
    return {
        {"empty", {"0.5", "50", "", "60"}, {notANumber("")}, false},
        {"spaces alone", {"0.5", "   ", "0.3", "60"}, {notANumber("   ")}, false},
        {"tab before the number", {"\t0.5", "50", "0.3", "60"}, {notANumber("\t0.5")}, false},
        {"tab inside the number", {"0.5", "5\t0", "0.3", "60"}, {notANumber("5\t0")}, false},
        {"space after the sign", {"0.5", "50", "- 0.3", "60"}, {notANumber("- 0.3")}, false},
        {"minus alone", {"-", "50", "0.3", "60"}, {notANumber("-")}},
        {"plus alone", {"0.5", "50", "+", "60"}, {notANumber("+")}},
        {"exponent past the reading limit", {"1e5000", "50", "0.3", "60"}, {notANumber("1e5000")}},
        {"huge exponent beyond the double range", {"0.5", "50", "0.3", "1e400"}, {kOverflow}},
        {"beyond the extended range", {"1e4933", "50", "0.3", "60"}, {notANumber("1e4933")}},
        {"just beyond the largest double", {"0.5", "1.8e308", "0.3", "60"}, {kOverflow}},
        {"negative beyond the double range", {"-1e309", "50", "0.3", "60"}, {kOverflow}},
        {"tiny exponent reads as zero", {"1e-400", "50", "0.3", "60"}, {}},
        {"tiny exponent past the reading limit", {"1e-5000", "50", "0.3", "60"}, {notANumber("1e-5000")}},
        {"full-width digits", {"\uFF10.\uFF15", "50", "0.3", "60"}, {notANumber("\uFF10.\uFF15")}},
        {"vulgar fraction", {"0.5", "50", "\u00BD", "60"}, {notANumber("\u00BD")}},
        {"currency sign", {"0.5", "50\u20AC", "0.3", "60"}, {notANumber("50\u20AC")}},
        {"comma while the separator is a point", {"0,5", "50", "0.3", "60"}, {notANumber("0,5")}},
        {"very long digits", {kLongDigits, "50", "0.3", "60"}, {notANumber(kLongDigits)}},
        {"very long junk", {"0.5", "50", "0.3", kLongJunk}, {notANumber(kLongJunk)}},
        {"very long fraction reads as zero", {kLongTinyFraction, "50", "0.3", "60"}, {}},
        {"r = 1", {"1", "50", "0.3", "60"}, {kZeroDivide}},
        {"r = -1 with n = 2", {"-1", "2", "0.3", "60"}, {kInvalidOp}},
        {"r beyond 1", {"1.5", "50", "0.3", "60"}, {kSqrtDomain, kInvalidOp}},
        {"r below -1 in sample 2", {"0.5", "50", "-2", "60"}, {kSqrtDomain, kInvalidOp}},
        {"n = 3", {"0.5", "3", "0.3", "60"}, {kZeroDivide}},
        {"n = 2.5", {"0.5", "2.5", "0.3", "60"}, {kInvalidOp}},
        {"n = 2", {"0.5", "2", "0.3", "60"}, {kInvalidOp}},
        {"n = 1", {"0.5", "1", "0.3", "60"}, {kSqrtDomain, kInvalidOp}},
        {"n = 0", {"0.5", "50", "0.3", "0"}, {kSqrtDomain, kInvalidOp}},
        {"n negative", {"0.5", "-5", "0.3", "60"}, {kSqrtDomain, kInvalidOp}},
        {"n beyond a 32-bit count", {"0.5", "1e10", "0.3", "60"}, {kInvalidOp}},
    };
}

// A good Compute before and after each bad one: the session goes on.
inline const std::array<std::string, 4> kGoodEntries{"0.5", "50", "0.3", "60"};
inline const char* const kShortHeader = " nr     z       p12";
inline std::string goodLine(int number) { return (number < 10 ? "  " : " ") + std::to_string(number) + "    1.22    .2236"; }

}  // namespace bad_input
