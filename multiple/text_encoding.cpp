#include "text_encoding.h"

namespace cc::multi {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool isUtf16(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

std::string textAsUtf8(std::string_view bytes) {
    if (!isUtf16(bytes)) return std::string(bytes);
    Utf16Decoder decoder(bytes[0] == '\xFF');
    std::string out;
    out.reserve(bytes.size());
    decoder.decode(bytes.substr(2), out);  // past the byte order mark
    decoder.finish(out);
    return out;
}

void Utf16Decoder::decode(std::string_view bytes, std::string& out) {
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (m_oddByte < 0) {
            m_oddByte = value;
            continue;
        }
        const auto first = static_cast<char32_t>(m_oddByte), second = static_cast<char32_t>(value);
        m_oddByte = -1;
        unit(m_littleEndian ? first | (second << 8) : (first << 8) | second, out);
    }
}

void Utf16Decoder::unit(char32_t unit, std::string& out) {
    if (m_highSurrogate != 0) {
        const char32_t high = m_highSurrogate;
        m_highSurrogate = 0;
        if (isLowSurrogate(unit)) {
            appendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        appendUtf8(out, kReplacement);
    }
    if (isHighSurrogate(unit)) {
        m_highSurrogate = unit;
        return;
    }
    appendUtf8(out, isLowSurrogate(unit) ? kReplacement : unit);
}

void Utf16Decoder::finish(std::string& out) {
    if (m_highSurrogate != 0) appendUtf8(out, kReplacement);
    if (m_oddByte >= 0) appendUtf8(out, kReplacement);
    m_highSurrogate = 0;
    m_oddByte = -1;
}

}  // namespace cc::multi
