#include "rtf_writer.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr const char* kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
    "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}\n"
    "\\pard\\plain\\f0\\fs18\n";

std::string body(const std::vector<std::u16string>& lines) {
    const std::string document = cc::writeRtf(lines);
    const std::string header = kHeader;
    EXPECT_EQ(document.substr(0, header.size()), header);
    EXPECT_EQ(document.substr(document.size() - 2), "}\n");
    return document.substr(header.size(), document.size() - header.size() - 2);
}

TEST(RtfWriter, EmptyLogIsADocumentWithoutText) { EXPECT_EQ(body({}), ""); }

TEST(RtfWriter, EachLineIsOneParagraphWithItsSpacesKept) {
    EXPECT_EQ(body({u" nr     z       p12", u"  1    1.22    .2236", u""}),
              " nr     z       p12\\par\n  1    1.22    .2236\\par\n\\par\n");
}

struct EscapeCase {
    const char* name;
    std::u16string text;
    std::string markup;
};

void PrintTo(const EscapeCase& escapeCase, std::ostream* out) { *out << escapeCase.name; }

class RtfEscapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(RtfEscapes, WritesTheMarkup) {
    EXPECT_EQ(body({GetParam().text}), GetParam().markup + "\\par\n");
}

INSTANTIATE_TEST_SUITE_P(
    RtfWriter, RtfEscapes,
    testing::Values(
        EscapeCase{"RtfSpecials", u"a\\b{c}d", "a\\\\b\\{c\\}d"},
        EscapeCase{"Tab", u"x\ty", "x\\tab y"},
        EscapeCase{"LineSeparator", u"x\u2028y", "x\\line y"},
        EscapeCase{"ControlCharacter", u"x\u0001y", "x\\'01y"},
        EscapeCase{"Latin1HasItsByteAsFallback", u"Gr\u00f6\u00dfe", "Gr\\u246\\'f6\\u223\\'dfe"},
        EscapeCase{"Cp1252ExtraHasItsByteAsFallback", u"\u20ac5", "\\u8364\\'805"},
        EscapeCase{"NoCp1252ByteFallsBackToQuestionMark", u"\u03b1", "\\u945?"},
        EscapeCase{"AboveInt16IsNegative", u"\uffe5", "\\u-27?"},
        EscapeCase{"SurrogatesOneByOne", u"\U0001F600", "\\u-10179?\\u-8704?"},
        EscapeCase{"DigitsAfterEscapeStayText", u"\u00e91", "\\u233\\'e91"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

TEST(RtfWriter, OutputIsSevenBitAscii) {
    std::u16string every;
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) every += static_cast<char16_t>(unit);
    for (const unsigned char byte : cc::writeRtf({every})) ASSERT_LT(byte, 0x80);
}

}  // namespace
