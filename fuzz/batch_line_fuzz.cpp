// The command-line companion's batch reader on any file: LineReader splits
// it into the same lines as a plain reading of the rules (at "\n", one "\r"
// before it dropped, a byte order mark at the start dropped, lines cut at
// the length limit and flagged, neither the mark nor the "\r" counting), and
// parseBatchLine gives each line the kind its fields call for, with the
// entries exactly as written.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "batch_input.h"
#include "fuzz_check.h"

namespace {

using corrcompare_cli::BatchLine;
using corrcompare_cli::LineReader;

struct ExpectedLine {
    std::string text;
    bool tooLong = false;
};

std::vector<ExpectedLine> linesByTheRules(std::string_view input) {
    std::vector<ExpectedLine> lines;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (input.starts_with(kByteOrderMark)) {
        if (input.size() == kByteOrderMark.size()) return {ExpectedLine{}};
        input.remove_prefix(kByteOrderMark.size());
    }
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        std::string_view line = input.substr(start, end - start);
        ExpectedLine expected;
        if (!line.empty() && line.back() == '\r' && line.size() <= LineReader::kMaxLineLength + 1) {
            line.remove_suffix(1);
        } else if (line.size() > LineReader::kMaxLineLength) {
            expected.tooLong = true;
            line = line.substr(0, LineReader::kMaxLineLength);
        }
        expected.text = line;
        lines.push_back(expected);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (true) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string_view::npos) return fields;
        const std::size_t end = std::min(line.find_first_of(" \t", pos), line.size());
        fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
}

void checkParsed(std::string_view line) {
    const BatchLine parsed = corrcompare_cli::parseBatchLine(line);
    const std::vector<std::string_view> fields = fieldsOf(line);
    if (line.empty() || line.front() == '#' || fields.empty()) {
        fuzz::require(parsed.kind == BatchLine::Kind::Skipped, "empty, blank and comment lines are skipped", line);
        return;
    }
    const bool switchField = fields.size() == 5 && (fields[4] == "on" || fields[4] == "off");
    if (fields.size() != 4 && !switchField) {
        fuzz::require(parsed.kind == BatchLine::Kind::Malformed, "other lines are malformed", line);
        return;
    }
    fuzz::require(parsed.kind == BatchLine::Kind::Compute, "four entries, maybe a switch, make a Compute", line);
    for (std::size_t i = 0; i < 4; ++i)
        fuzz::require(parsed.entries[i] == fields[i], "entries are taken as written", line, parsed.entries[i]);
    fuzz::require(parsed.rhoZero.has_value() == switchField, "the switch is given only by a fifth field", line);
    if (switchField) fuzz::require(*parsed.rhoZero == (fields[4] == "on"), "on and off set the switch", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (size == 0) return 0;  // fmemopen needs a buffer
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (file == nullptr) return 0;

    const std::vector<ExpectedLine> expected = linesByTheRules(input);
    LineReader reader(file);
    std::string line;
    bool tooLong = false;
    std::size_t count = 0;
    while (reader.next(line, tooLong)) {
        fuzz::require(count < expected.size(), "no more lines than the input holds", input, line);
        fuzz::require(line == expected[count].text, "each line as the rules read it", input, line);
        fuzz::require(tooLong == expected[count].tooLong, "only lines beyond the limit are flagged", input, line);
        checkParsed(line);
        ++count;
    }
    fuzz::require(count == expected.size(), "every line of the input is read", input);
    fuzz::require(!reader.failed(), "reading a file does not fail", input);
    std::fclose(file);
    return 0;
}
