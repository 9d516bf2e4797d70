#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cc {

// A digit mask ("0", "#", "." and literal characters), read once: where its
// placeholders stand.  The masks of the Compute action are constants, so
// this is done at compile time there.
class DigitMask {
public:
    constexpr explicit DigitMask(std::string_view text) : m_text(text) {
        m_pointIndex = text.find('.');
        m_literalPrefix = std::min(text.find_first_of("0#."), text.size());
        m_plain = text.find_first_not_of("0#.", m_literalPrefix) == std::string_view::npos &&
                  (m_pointIndex == std::string_view::npos || text.find('.', m_pointIndex + 1) == std::string_view::npos);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '0' && text[i] != '#') continue;
            if (i < m_pointIndex) {
                if (text[i] == '0' && m_firstForcedInteger < 0) m_firstForcedInteger = m_integerPlaceholders;
                ++m_integerPlaceholders;
            } else {
                ++m_decimalPlaceholders;
                if (text[i] == '0') m_lastForcedDecimal = m_decimalPlaceholders;
            }
        }
    }

    constexpr std::string_view text() const { return m_text; }
    constexpr int integerPlaceholders() const { return m_integerPlaceholders; }
    constexpr int decimalPlaceholders() const { return m_decimalPlaceholders; }
    // Index among the integer placeholders of the first "0", or -1.
    constexpr int firstForcedInteger() const { return m_firstForcedInteger; }
    // Number of decimals up to and including the last "0".
    constexpr int lastForcedDecimal() const { return m_lastForcedDecimal; }
    constexpr std::size_t pointIndex() const { return m_pointIndex; }
    // Literal characters only in front, then placeholders with at most one
    // point (every mask of the Compute action): written in one pass.
    constexpr bool plain() const { return m_plain; }
    constexpr std::size_t literalPrefix() const { return m_literalPrefix; }

private:
    std::string_view m_text;
    bool m_plain = false;
    std::size_t m_literalPrefix = 0;
    int m_integerPlaceholders = 0;
    int m_decimalPlaceholders = 0;
    int m_firstForcedInteger = -1;
    int m_lastForcedDecimal = 0;
    std::size_t m_pointIndex = std::string_view::npos;
};

// The decimal digits of one value, found once and then formatted by as many
// masks as need them (the significance of a sample goes to its output field
// and to its log column).
class MaskedNumber {
public:
    explicit MaskedNumber(double value);

    // The most characters the mask gives for any value: each mask character
    // gives at most one, but the point and the first integer placeholder,
    // which may take every digit of the integer part; a scientific form
    // takes fewer.
    static constexpr std::size_t maxLength(const DigitMask& mask) {
        return mask.text().size() + kSignificantDigits + kExtraCharacters;
    }
    // Writes the value formatted by the mask, with the given separator, to
    // out, which has room for maxLength(mask) characters; returns the end.
    char* writeTo(char* out, const DigitMask& mask, char decimalSeparator = '.') const;
    // Appends the value formatted by the mask, with the given separator.
    void appendTo(std::string& text, const DigitMask& mask, char decimalSeparator = '.') const;
    std::string format(const DigitMask& mask, char decimalSeparator = '.') const {
        std::string text;
        appendTo(text, mask, decimalSeparator);
        return text;
    }

    // Values print through their nearest decimal of this many significant digits.
    static constexpr int kSignificantDigits = 18;

private:
    // Beyond the mask's characters and the significant digits: the sign, the
    // separator, a digit carried in front, and one to spare.
    static constexpr std::size_t kExtraCharacters = 4;

    enum class Kind { Masked, Scientific, NotANumber, Infinite };
    Kind m_kind = Kind::Masked;
    bool m_negative = false;  // the sign bit
    // The digits as a whole number of kSignificantDigits digits (0 for zero),
    // with the point after m_pointPosition of them.
    std::uint64_t m_significand = 0;
    int m_pointPosition = 0;
    // A magnitude so small that most masks round it to zero; its digits are
    // found only for a mask that shows them.  0 otherwise.
    double m_tinyMagnitude = 0;
};

// Formats a value by a digit mask, with the given decimal separator.
std::string FormatByMask(std::string_view mask, double value, char decimalSeparator = '.');

// Reads an entry text as a number, with the given decimal separator.
// Throws EConvertError "'%s' is not a valid floating point value" for an
// invalid text, and EOverflow for a value beyond the double range.
double ParseReal(std::string_view text, char decimalSeparator = '.');

}  // namespace cc
