// The results window's RTF writer on any log text: the document is valid
// 7-bit RTF, names Courier New at 9 points, and its text read back through
// the test reader is the log's lines, one paragraph each, unit for unit.
//
// Input: lines of UTF-16 code units separated by "\n".  A byte is a code
// unit of its own, except that 0xFF takes the next two bytes (high, low) as
// one unit, so any unit, lone surrogates included, can appear.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "rtf_text_reader.h"
#include "rtf_writer.h"

namespace {

std::vector<std::u16string> linesOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        char16_t unit = data[i];
        if (data[i] == 0xFF && i + 2 < size) {
            unit = static_cast<char16_t>((data[i + 1] << 8) | data[i + 2]);
            i += 2;
        }
        if (unit == u'\n') lines.emplace_back();
        else lines.back() += unit;
    }
    if (lines.back().empty()) lines.pop_back();  // a final "\n" ends the last line
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::u16string> lines = linesOf(data, size);
    const std::string document = cc::writeRtf(lines);
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const rtf_test::RtfText text = rtf_test::readRtf(document);
    fuzz::require(text.valid, ("valid RTF: " + text.error).c_str(), input, document);
    fuzz::require(text.fonts == std::vector<std::string>{"Courier New"}, "the one font is Courier New", input,
                  document);
    fuzz::require(text.fontSizeHalfPoints == 18, "9 points", input, document);
    fuzz::require(text.trailing.empty(), "no text after the last paragraph", input, document);
    fuzz::require(text.paragraphs == lines, "each line reads back as one paragraph", input, document);
    return 0;
}
