#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace corrcompare_cli {

// One line of a batch, split into its fields.
struct BatchLine {
    enum class Kind { Skipped, Compute, Malformed };
    Kind kind = Kind::Skipped;
    std::array<std::string, 4> entries;  // R1 N1 R2 N2, as written
    std::optional<bool> rhoZero;         // the fifth field, when given
};

// Splits a line (without its line end) into fields separated by blanks or
// tabs.  Empty lines, lines of blanks only and lines starting with '#' are
// skipped; a compute line holds four entries and optionally "on" or "off".
BatchLine parseBatchLine(std::string_view line);

// Reads a batch line by line in bounded memory: a line longer than
// kMaxLineLength is cut there and flagged, the rest of it is dropped.
// A "\r" before the "\n" is dropped too, so files with CRLF line ends read
// the same as others, and so is a UTF-8 byte order mark at the very start;
// neither counts towards the length.
class LineReader {
public:
    static constexpr std::size_t kMaxLineLength = 65536;

    explicit LineReader(std::FILE* file) : m_file(file) {}

    // The next line, or false at the end of the input or on a read error.
    bool next(std::string& line, bool& tooLong);
    bool failed() const { return m_readErrno != 0; }
    // The reason of a read error, as errno gave it (EISDIR for a directory).
    int readErrno() const { return m_readErrno; }

private:
    std::FILE* m_file = nullptr;
    bool m_atStart = true;
    int m_readErrno = 0;
};

}  // namespace corrcompare_cli
