#include "rtf_writer.h"

#include <array>
#include <cstdint>

namespace cc {
namespace {

// The font table names the log's one font; \fs18 is 9 points in half-points.
constexpr const char* kDocumentStart =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
    "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}\n"
    "\\pard\\plain\\f0\\fs18\n";
constexpr const char* kDocumentEnd = "}\n";

// Windows-1252 bytes 0x80..0x9F and the code points they stand for
// (0 where the byte is undefined).
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte for a code unit, or 0 when it has none.
unsigned cp1252Byte(char16_t unit) {
    if (unit >= 0xA0 && unit <= 0xFF) return unit;
    for (unsigned i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == unit) return 0x80 + i;
    return 0;
}

void appendHexByte(std::string& out, unsigned byte) {
    constexpr const char* kDigits = "0123456789abcdef";
    out += "\\'";
    out += kDigits[(byte >> 4) & 0xF];
    out += kDigits[byte & 0xF];
}

void appendUnit(std::string& out, char16_t unit) {
    switch (unit) {
    case u'\\': out += "\\\\"; return;
    case u'{': out += "\\{"; return;
    case u'}': out += "\\}"; return;
    case u'\t': out += "\\tab "; return;
    case u'\u2028': out += "\\line "; return;
    default: break;
    }
    if (unit >= 0x20 && unit < 0x7F) {
        out += static_cast<char>(unit);
    } else if (unit < 0x20 || unit == 0x7F) {
        appendHexByte(out, unit);  // control characters keep their code
    } else {
        // \uN takes a signed 16-bit number; surrogates are written one by one.
        out += "\\u" + std::to_string(static_cast<std::int16_t>(unit));
        if (const unsigned byte = cp1252Byte(unit)) appendHexByte(out, byte);
        else out += '?';
    }
}

}  // namespace

std::string writeRtf(const std::vector<std::u16string>& lines) {
    std::string out = kDocumentStart;
    for (const std::u16string& line : lines) {
        for (const char16_t unit : line) appendUnit(out, unit);
        out += "\\par\n";
    }
    out += kDocumentEnd;
    return out;
}

}  // namespace cc
