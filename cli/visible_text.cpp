#include "visible_text.h"

namespace corrcompare_cli {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7f;

bool isHidden(unsigned char c) { return (c < kFirstPrintable && c != '\t') || c == kDelete; }

}  // namespace

std::string visibleText(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string visible;
    visible.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!isHidden(byte)) {
            visible += c;
            continue;
        }
        visible += "\\x";
        visible += kHexDigits[byte >> 4];
        visible += kHexDigits[byte & 0xf];
    }
    return visible;
}

}  // namespace corrcompare_cli
