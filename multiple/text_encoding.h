#pragma once

#include <string>
#include <string_view>

namespace cc::multi {

// The bytes of a table file as UTF-8 text: UTF-16 with its byte order mark
// (little- or big-endian, as some spreadsheets save "Unicode text") is
// converted, a broken surrogate becoming U+FFFD; anything else is returned
// as it is (a UTF-8 byte order mark stays for the reader to skip).
std::string textAsUtf8(std::string_view bytes);

// Whether the bytes begin with a UTF-16 byte order mark.
bool isUtf16(std::string_view bytes);

}  // namespace cc::multi
