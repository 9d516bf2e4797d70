#include "rtf_text_reader.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace rtf_test {
namespace {

// Windows-1252 0x80..0x9F; the five undefined bytes keep their own code.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t fromCp1252(unsigned byte) { return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte); }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class Destination { Text, FontTable, Skipped };

struct GroupState {
    int fallbackLength = 1;  // \ucN
    Destination destination = Destination::Text;
};

class Reader {
public:
    explicit Reader(std::string_view document) : m_in(document) {}

    RtfText read() {
        for (const char c : m_in)
            if (static_cast<unsigned char>(c) >= 0x80) return fail("a byte beyond 7-bit ASCII");
        if (m_in.substr(0, 6) != "{\\rtf1") return fail("the document does not start with {\\rtf1");
        while (m_pos < m_in.size() && m_result.error.empty()) {
            if (m_stack.empty() && m_pos > 0) {
                // After the document's group only line ends may follow.
                if (m_in[m_pos] != '\r' && m_in[m_pos] != '\n') return fail("text after the document's group");
                ++m_pos;
                continue;
            }
            step();
        }
        if (!m_result.error.empty()) return m_result;
        if (!m_stack.empty()) return fail("a group is not closed");
        m_result.valid = true;
        return m_result;
    }

private:
    RtfText fail(std::string why) {
        m_result.valid = false;
        m_result.error = std::move(why);
        return m_result;
    }

    GroupState& state() { return m_stack.back(); }

    void emit(char16_t unit) {
        if (state().destination == Destination::Text) m_result.trailing += unit;
        else if (state().destination == Destination::FontTable) m_fontName += static_cast<char>(unit & 0x7F);
    }

    void step() {
        const char c = m_in[m_pos++];
        switch (c) {
        case '{':
            m_stack.push_back(m_stack.empty() ? GroupState{} : state());
            if (m_in.substr(m_pos, 2) == "\\*") state().destination = Destination::Skipped;
            return;
        case '}':
            if (m_stack.empty()) {
                fail("a group is closed that was not opened");
                return;
            }
            if (state().destination == Destination::FontTable) takeFontName();
            m_stack.pop_back();
            return;
        case '\\': controlSequence(); return;
        case '\r':
        case '\n': return;
        default:
            if (m_stack.empty()) {
                fail("text outside any group");
                return;
            }
            if (c == ';' && state().destination == Destination::FontTable) takeFontName();
            else emit(static_cast<unsigned char>(c));
        }
    }

    void takeFontName() {
        if (!m_fontName.empty()) m_result.fonts.push_back(m_fontName);
        m_fontName.clear();
    }

    void controlSequence() {
        if (m_pos >= m_in.size()) {
            fail("a backslash at the end");
            return;
        }
        const char c = m_in[m_pos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        std::string word;
        while (m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_pos]))) word += m_in[m_pos++];
        bool hasParameter = false;
        long parameter = 0;
        bool negative = false;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_pos]))) {
            hasParameter = true;
            parameter = parameter * 10 + (m_in[m_pos++] - '0');
            if (parameter > 1000000) {
                fail("a control word's number is out of range");
                return;
            }
        }
        if (negative && !hasParameter) {
            fail("a minus sign without a number");
            return;
        }
        if (negative) parameter = -parameter;
        if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;  // the delimiter belongs to the word
        controlWord(word, hasParameter, parameter);
    }

    void controlSymbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}': emit(static_cast<unsigned char>(c)); return;
        case '~': emit(0x00A0); return;
        case '-':
        case '*': return;
        case '\'': {
            const int high = m_pos + 1 < m_in.size() ? hexValue(m_in[m_pos]) : -1;
            const int low = m_pos + 1 < m_in.size() ? hexValue(m_in[m_pos + 1]) : -1;
            if (high < 0 || low < 0) {
                fail("\\' without two hex digits");
                return;
            }
            m_pos += 2;
            emit(fromCp1252(static_cast<unsigned>(high * 16 + low)));
            return;
        }
        case '\r':
        case '\n': endParagraph(); return;
        default: fail(std::string("an unknown control symbol \\") + c);
        }
    }

    void controlWord(const std::string& word, bool hasParameter, long parameter) {
        if (word == "par") endParagraph();
        else if (word == "tab") emit(u'\t');
        else if (word == "line") emit(0x2028);
        else if (word == "uc" && hasParameter) state().fallbackLength = static_cast<int>(parameter);
        else if (word == "u" && hasParameter) unicodeCharacter(parameter);
        else if (word == "fonttbl") state().destination = Destination::FontTable;
        else if (word == "fs" && hasParameter) m_result.fontSizeHalfPoints = static_cast<int>(parameter);
        else if (word == "rtf" && m_pos != 6 && m_pos != 7) fail("\\rtf inside the document");
    }

    // \uN gives the code unit N (signed 16-bit) and is followed by its
    // fallback: as many characters as \ucN says, a \'hh counting as one.
    void unicodeCharacter(long parameter) {
        if (parameter < -32768 || parameter > 65535) {
            fail("\\u out of range");
            return;
        }
        emit(static_cast<char16_t>(static_cast<std::uint16_t>(parameter)));
        for (int i = 0; i < state().fallbackLength && m_pos < m_in.size(); ++i) {
            if (m_in[m_pos] == '\\' && m_in.substr(m_pos, 2) == "\\'") m_pos += 4;
            else if (m_in[m_pos] == '{' || m_in[m_pos] == '}' || m_in[m_pos] == '\\') return;
            else ++m_pos;
        }
    }

    void endParagraph() {
        if (state().destination != Destination::Text) return;
        m_result.paragraphs.push_back(m_result.trailing);
        m_result.trailing.clear();
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
    std::vector<GroupState> m_stack;
    std::string m_fontName;
    RtfText m_result;
};

}  // namespace

RtfText readRtf(std::string_view document) { return Reader(document).read(); }

}  // namespace rtf_test
