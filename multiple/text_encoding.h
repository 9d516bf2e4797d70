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

// The same conversion piece by piece, for files too big to hold: the bytes
// after the byte order mark, in pieces cut anywhere (inside a code unit or
// between the halves of a surrogate pair), give the UTF-8 text that the
// whole would.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool littleEndian) : m_littleEndian(littleEndian) {}

    void decode(std::string_view bytes, std::string& out);
    // The end of the text: a high surrogate or a byte left alone is U+FFFD.
    void finish(std::string& out);

private:
    void unit(char32_t unit, std::string& out);

    bool m_littleEndian = true;
    int m_oddByte = -1;             // the first byte of a unit cut in two
    char32_t m_highSurrogate = 0;  // waiting for its low half
};

}  // namespace cc::multi
