#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "compare/number_text.h"
#include "stats/exceptions.h"

namespace {

struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << '"' << c.mask << "\" with " << c.value << " -> \"" << c.expected << '"';
}

class NumberMask : public testing::TestWithParam<MaskCase> {};

// The same text with every "." in place of the separator replaced by the given one.
std::string withSeparator(std::string text, char separator) {
    for (char& c : text)
        if (c == '.') c = separator;
    return text;
}

TEST_P(NumberMask, FormatsAsStated) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(cc::FormatByMask(c.mask, c.value), c.expected);
    EXPECT_EQ(cc::FormatByMask(c.mask, c.value, ','), withSeparator(c.expected, ','));
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Examples, NumberMask, testing::Values(
    // Line numbers; the text grows when the number has more digits.
    MaskCase{"  0", 5, "  5"}, MaskCase{" 00", 10, " 10"}, MaskCase{" 00", 9, " 09"},
    MaskCase{" 00", 123, " 123"}, MaskCase{"   00", 150, "   150"},
    // Output fields.
    MaskCase{"#.0000", 1, "1.0000"}, MaskCase{"#.0000", 0, ".0000"},
    MaskCase{"#.0000", 0.05, ".0500"}, MaskCase{"#.0000", 0.00004, ".0000"},
    MaskCase{"#.0000", 0.00005, ".0001"}, MaskCase{"###.00", 0.25, ".25"},
    MaskCase{"##.0000", 0.223600, ".2236"},
    // Rounding: the nearest 18-digit decimal, then half away from zero.
    MaskCase{"###.00", 0.125, ".13"}, MaskCase{"###.00", 2.675, "2.67"},
    MaskCase{"###.00", -0.125, "-.13"}, MaskCase{"###.00", 999.995, "1000.00"},
    MaskCase{"    0", 7.5, "    8"}, MaskCase{"    0", 9.6, "    10"},
    MaskCase{"   00", 12.5, "   13"},
    // Log columns.
    MaskCase{"    0.000", 0.5, "    0.500"}, MaskCase{"   0.000", 0.1, "   0.100"},
    // Minus sign in front of the mask's literals; no sign on a zero result.
    MaskCase{"###.00", -1.5, "-1.50"}, MaskCase{"###.00", -0.25, "-.25"},
    MaskCase{"   0.000", -0.1, "-   0.100"}, MaskCase{"    0.000", -0.5, "-    0.500"},
    MaskCase{"###.00", -0.004, ".00"}, MaskCase{"#.0000", -0.0, ".0000"},
    MaskCase{"    0", -0.0, "    0"},
    // Beyond the masks: scientific form, infinities and not-a-number.
    MaskCase{"###.00", 1e20, "1E20"}, MaskCase{"###.00", 1.5e19, "1.5E19"},
    MaskCase{"###.00", -1e20, "-1E20"}, MaskCase{"  0", 1e18, "1E18"},
    MaskCase{"###.00", 123456789012345678901.0, "1.23456789012346E20"},
    MaskCase{"###.00", 999999999999999872.0, "999999999999999872.00"},
    // Tiny magnitudes: zero under the usual masks, their digits under long ones.
    MaskCase{"#.0000", 1e-200, ".0000"}, MaskCase{"0.000000000000", -3e-11, "-0.000000000030"},
    MaskCase{"0.000000000000", 5.5e-12, "0.000000000006"}, MaskCase{"#.##########", 6.7e-11, ".0000000001"},
    MaskCase{"#.##########", 5.5e-12, ""},
    // Whole numbers, written out digit by digit.
    MaskCase{"   00", 1e17, "   100000000000000000"}, MaskCase{"  0", 0, "  0"},
    MaskCase{"    0", 99999999999999984.0, "    99999999999999984"}, MaskCase{"#.0000", 5e-324, ".0000"},
    MaskCase{"#.0000", kInf, "INF"}, MaskCase{"#.0000", -kInf, "-INF"},
    MaskCase{"#.0000", std::numeric_limits<double>::quiet_NaN(), "NAN"}));

struct ParseCase {
    const char* text;
    double expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << "\" -> " << c.expected; }

class ReadEntry : public testing::TestWithParam<ParseCase> {};

TEST_P(ReadEntry, ReadsTheNumber) {
    const ParseCase& c = GetParam();
    const double value = cc::ParseReal(c.text);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(std::signbit(value), std::signbit(c.expected));
    EXPECT_EQ(cc::ParseReal(withSeparator(c.text, ','), ','), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Valid, ReadEntry, testing::Values(
    ParseCase{"0.5", 0.5}, ParseCase{" 0.5 ", 0.5}, ParseCase{"   -0.1", -0.1},
    ParseCase{"+12", 12}, ParseCase{".", 0}, ParseCase{"-.", -0.0},
    ParseCase{"5.", 5}, ParseCase{".5", 0.5}, ParseCase{"+.5", 0.5}, ParseCase{".e3", 0},
    ParseCase{"1e", 1}, ParseCase{"1E+", 1}, ParseCase{"2.5e-3", 2.5e-3}, ParseCase{"007", 7},
    ParseCase{"0.1", 0.1}, ParseCase{"1e0308", 1e308}, ParseCase{"1e-0499", 0},
    // Below the double range: zero, or the nearest denormal.
    ParseCase{"1e-400", 0}, ParseCase{"-1e-400", -0.0}, ParseCase{"1e-4999", 0},
    ParseCase{"4.9406564584124654e-324", 4.9406564584124654e-324},
    ParseCase{"1.7976931348623157e308", 1.7976931348623157e308},
    ParseCase{"0.000000000000000000000000000000000000001e39", 1},
    ParseCase{"123456789012345678901234567890", 123456789012345678901234567890.0}));

class RejectEntry : public testing::TestWithParam<const char*> {};

TEST_P(RejectEntry, NamesTheTextAsItStood) {
    const std::string text = GetParam();
    try {
        cc::ParseReal(text);
        FAIL() << "'" << text << "' was accepted";
    } catch (const cc::EConvertError& e) {
        EXPECT_EQ(e.message(), "'" + text + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(Invalid, RejectEntry, testing::Values(
    "", "   ", "-", "+", "e5", "-e5", "0,5", "\t1", "1\t", "- 1", "1 2", "1. 5", "1e 5",
    "1e5000", "1e-5000", "1e50000", "1e4999", "-1e4933", "0x10", "inf", "-INF", "nan", "1,000",
    "1..2", "1.2.3", "+-1", "1e+-1", "1e5e", "1f", "abc", " abc "));

TEST(ReadEntryRange, BeyondDoubleButWithinExtendedOverflows) {
    for (const char* text : {"1e400", "1e500", "-1e400", "1e0499", "1.8e308"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(
            {
                try {
                    cc::ParseReal(text);
                } catch (const cc::EOverflow& e) {
                    EXPECT_EQ(e.message(), "Floating point overflow");
                    throw;
                }
            },
            cc::EOverflow);
    }
}

// Short numbers are read by one exact multiplication or division; around
// the limits of that (19 digits, 10^27) the reading is still the C
// library's correctly rounded one, rounded to double.
TEST(ReadEntryRounding, AgreesWithTheCorrectlyRoundedReading) {
    for (const char* text :
         {"1234567890123456789", "12345678901234567891", "9007199254740993", "-9007199254740993.0",
          "0.1000000000000000055511151231257827", "9999999999999999999e-27", "9999999999999999999e-28", "1e27",
          "1e28", "1e-27", "1e-28", "3e-26", "0.0000000000000000000000000003", "123.456e-30", "2.2250738585072011e-308",
          "8.988465674311579e307", "0.30000000000000001665", "-0000000000000000000000.5"}) {
        const double expected = static_cast<double>(std::strtold(text, nullptr));
        const double read = cc::ParseReal(text);
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text << ": " << read << " vs " << expected;
    }
}

TEST(ReadEntrySeparator, UsesOnlyTheGivenSeparator) {
    EXPECT_EQ(cc::ParseReal("0,5", ','), 0.5);
    EXPECT_EQ(cc::ParseReal(" -,25e1 ", ','), -2.5);
    EXPECT_EQ(cc::ParseReal(",", ','), 0);
    EXPECT_THROW(cc::ParseReal("0.5", ','), cc::EConvertError);
    EXPECT_THROW(cc::ParseReal("1.000,5", ','), cc::EConvertError);
}

}  // namespace
