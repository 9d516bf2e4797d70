#include "table_output.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "multiple/results_display.h"
#include "visible_text.h"

namespace corrcompare_cli {
namespace {

using cc::multi::ComparisonResult;
using cc::multi::ResultColumn;
using Json = nlohmann::ordered_json;

constexpr const char* kColumnGap = "  ";
constexpr ResultColumn kTextColumns[] = {ResultColumn::Label, ResultColumn::R1,        ResultColumn::N1,
                                         ResultColumn::R2,    ResultColumn::N2,        ResultColumn::Z,
                                         ResultColumn::P,     ResultColumn::PAdjusted, ResultColumn::Diff,
                                         ResultColumn::DiffLower, ResultColumn::DiffUpper, ResultColumn::Q};

// Characters on the screen: UTF-8 continuation bytes take no room.
std::size_t displayWidth(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string padded(const std::string& text, std::size_t width, bool right) {
    const std::string fill(width - std::min(width, displayWidth(text)), ' ');
    return right ? fill + text : text + fill;
}

}  // namespace

std::string resultsText(const std::vector<ComparisonResult>& results, const cc::multi::ComparisonSettings& settings,
                        char separator) {
    constexpr std::size_t columnCount = std::size(kTextColumns);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header;
    for (const ResultColumn column : kTextColumns) header.push_back(cc::multi::displayTitle(column, settings, separator));
    rows.push_back(header);
    for (const ComparisonResult& result : results) {
        std::vector<std::string> cells;
        // Labels and entries come from the file: nothing in them may steer the terminal.
        for (const ResultColumn column : kTextColumns)
            cells.push_back(visibleText(cc::multi::displayCell(result, column, separator)));
        rows.push_back(cells);
    }
    std::vector<std::size_t> widths(columnCount, 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < columnCount; ++c) widths[c] = std::max(widths[c], displayWidth(row[c]));

    std::string text = cc::multi::displaySummary(results, settings, separator) + "\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string line;
        const bool failed = r > 0 && !results[r - 1].ok();
        for (std::size_t c = 0; c < columnCount; ++c) {
            if (c > 0) line += kColumnGap;
            line += padded(rows[r][c], widths[c], c > 0);
            if (failed && c == 4) {  // the entries, then the message in place of the figures
                line += kColumnGap + visibleText(results[r - 1].error);
                break;
            }
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

std::string resultsJsonLines(const std::vector<ComparisonResult>& results,
                             const cc::multi::ComparisonSettings& settings) {
    std::string text;
    std::int64_t nr = 0;
    for (const ComparisonResult& result : results) {
        const cc::multi::ComparisonInput& input = result.input;
        Json record;
        record["nr"] = ++nr;
        record["label"] = input.label;
        for (std::size_t e = 0; e < cc::multi::kEntryNames.size(); ++e)
            record[cc::multi::kEntryNames[e]] = input.ok() ? Json(input.values[e]) : Json(nullptr);
        if (result.ok()) {
            record["z"] = result.z;
            record["p"] = result.p;
            record["p_adjusted"] = result.pAdjusted;
            record["diff"] = result.diff;
            record["diff_ci"] = {result.diffCi.lower, result.diffCi.upper};
            record["q"] = result.q;
        } else {
            record["error"] = result.error;
        }
        record["level"] = settings.level;
        record["alternative"] = cc::est::alternativeKey(settings.alternative);
        record["adjust"] = cc::multi::adjustMethodKey(settings.adjust);
        text += record.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    }
    return text;
}

}  // namespace corrcompare_cli
