// libFuzzer target for the RTF writer: any UTF-16 text, split into lines at
// line feeds, must give a 7-bit document whose groups balance, that closes
// at its very end, and that holds one paragraph mark per line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "rtf_writer.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == u'\n') lines.emplace_back();
        else lines.back() += unit;
    }
    const std::string rtf = cc::writeRtf(lines);

    int depth = 0;
    std::size_t paragraphs = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const auto byte = static_cast<unsigned char>(rtf[i]);
        check(byte < 0x80);
        if (byte == '\\') {
            const char next = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
            if (next == '\\' || next == '{' || next == '}') ++i;  // an escaped character
            else if (rtf.compare(i, 5, "\\par\n") == 0) ++paragraphs;
        } else if (byte == '{') {
            ++depth;
        } else if (byte == '}') {
            --depth;
            check(depth > 0 || (depth == 0 && i + 2 == rtf.size()));
        }
    }
    check(depth == 0);
    check(paragraphs == lines.size());
    return 0;
}
