#include "table_mode.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "estimates/input_check.h"
#include "multiple/comparison_table.h"
#include "multiple/correlation_matrix.h"
#include "multiple/results_csv.h"
#include "multiple/results_display.h"
#include "table_output.h"
#include "visible_text.h"

namespace corrcompare_cli {
namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitSomeRowFailed = 3;
constexpr int kExitUsageOrIo = 2;

// A file that cannot be read or does not hold what it should; the message
// goes to standard error and the run ends with status 2.
class TableInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr std::size_t kReadPiece = std::size_t{1} << 16;

// The rows of the table, handed to a visitor in order, as often as a pass
// over them asks: a file is read again from its start, text that cannot be
// read twice (standard input, a pipe) is kept whole.
using RowVisitor = std::function<void(const cc::multi::ComparisonInput&)>;
using RowSource = std::function<void(const RowVisitor&)>;

std::string readWhole(std::istream& in, const std::string& path) {
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw TableInputError("cannot read '" + path + "'");
    return text.str();
}

std::string readWhole(const std::string& path) {
    if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TableInputError("cannot open '" + path + "': " + std::strerror(errno));
    return readWhole(in, path);
}

void readTable(std::istream& in, const std::string& path, const RowVisitor& visit) {
    cc::multi::ComparisonTableReader reader([&visit](cc::multi::ComparisonInput&& row) { visit(row); });
    std::vector<char> piece(kReadPiece);
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        reader.feed(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad()) throw TableInputError("cannot read '" + path + "'");
    reader.finish();
}

void readTable(std::string_view text, const RowVisitor& visit) {
    cc::multi::ComparisonTableReader reader([&visit](cc::multi::ComparisonInput&& row) { visit(row); });
    reader.feed(text);
    reader.finish();
}

RowSource textSource(std::string text) {
    auto kept = std::make_shared<const std::string>(std::move(text));
    return [kept](const RowVisitor& visit) { readTable(*kept, visit); };
}

RowSource tableSource(const std::string& path, bool twoPasses) {
    if (path == "-") {
        if (twoPasses) return textSource(readWhole(path));
        return [](const RowVisitor& visit) { readTable(std::cin, "-", visit); };
    }
    auto in = std::make_shared<std::ifstream>(path, std::ios::binary);
    if (!*in) throw TableInputError("cannot open '" + path + "': " + std::strerror(errno));
    if (twoPasses && !in->seekg(0)) return textSource(readWhole(*in, path));
    return [in, path, again = false](const RowVisitor& visit) mutable {
        if (again) {
            in->clear();
            if (!in->seekg(0)) throw TableInputError("cannot read '" + path + "'");
        }
        again = true;
        readTable(*in, path, visit);
    };
}

cc::multi::CorrelationMatrix readMatrix(const std::string& path) {
    try {
        return cc::multi::readCorrelationMatrix(readWhole(path));
    } catch (const cc::est::InputError& e) {
        throw TableInputError("'" + path + "': " + e.what());
    }
}

RowSource matricesSource(const CliOptions& options) {
    const auto& m = options.matrices;
    const cc::multi::CorrelationMatrix first = readMatrix(m[0]);
    const cc::multi::CorrelationMatrix second = readMatrix(m[2]);
    try {
        auto rows = std::make_shared<const std::vector<cc::multi::ComparisonInput>>(
            cc::multi::matrixPairs(first, m[1], second, m[3]));
        return [rows](const RowVisitor& visit) { std::for_each(rows->begin(), rows->end(), visit); };
    } catch (const cc::est::InputError& e) {
        throw TableInputError(e.what());
    }
}

// What the output needs before its first line, from a first pass over the
// rows: the corrected p's (NaN for a row that failed), the counts of the
// summary and the widths of the text columns.
struct FirstPass {
    std::vector<double> adjusted;
    cc::multi::ResultCounts counts;
    TextTableLayout layout;
};

FirstPass firstPass(const RowSource& source, const cc::multi::ComparisonSettings& settings, char separator) {
    FirstPass pass{{}, {}, TextTableLayout(settings, separator)};
    std::vector<double> p;
    source([&](const cc::multi::ComparisonInput& row) {
        const cc::multi::ComparisonResult result = cc::multi::computeComparison(row, settings);
        p.push_back(result.ok() ? result.p : NAN);
        pass.counts.computed += result.ok() ? 1 : 0;
        for (std::size_t c = 0; c < cc::multi::kResultColumnCount; ++c)
            if (c != static_cast<std::size_t>(cc::multi::ResultColumn::PAdjusted))
                pass.layout.measure(result, static_cast<cc::multi::ResultColumn>(c));
    });
    pass.counts.rows = p.size();
    pass.adjusted = cc::multi::adjustP(std::move(p), settings.adjust);
    cc::multi::ComparisonResult shownP;  // a computed row with nothing but its adjusted p
    for (const double adjusted : pass.adjusted) {
        if (std::isnan(adjusted)) continue;
        shownP.pAdjusted = adjusted;
        pass.counts.significant += shownP.significant(settings.level) ? 1 : 0;
        pass.layout.measure(shownP, cc::multi::ResultColumn::PAdjusted);
    }
    return pass;
}

void write(const std::string& text, std::FILE* out) { std::fwrite(text.data(), 1, text.size(), out); }

}  // namespace

cc::multi::ComparisonSettings tableSettings(const CliOptions& options) {
    cc::multi::ComparisonSettings settings;
    settings.adjust = options.adjust.value_or(cc::multi::AdjustMethod::None);
    settings.level = options.estimates.level;
    settings.alternative = options.estimates.alternative;
    return settings;
}

int runTableMode(const CliOptions& options, char decimalSeparator, std::FILE* out) {
    const cc::multi::ComparisonSettings settings = tableSettings(options);
    const bool text = options.format != OutputFormat::Csv && options.format != OutputFormat::Json;
    // The text's summary and widths, and a correction, need every row before
    // the first line; without them each row is written as it is computed.
    const bool twoPasses = text || settings.adjust != cc::multi::AdjustMethod::None;
    bool allComputed = true;
    try {
        const RowSource source = options.table ? tableSource(*options.batchFile, twoPasses) : matricesSource(options);
        cc::est::requireOpenUnit(settings.level, "the level");
        std::optional<FirstPass> first;
        if (twoPasses) first = firstPass(source, settings, decimalSeparator);

        if (text) write(cc::multi::displaySummary(first->counts, settings, decimalSeparator) + "\n" +
                        first->layout.headerLine(), out);
        if (options.format == OutputFormat::Csv) write(cc::multi::resultsCsvHeader(decimalSeparator), out);
        std::size_t row = 0;
        bool changed = false;
        source([&](const cc::multi::ComparisonInput& input) {
            // Once a write has failed (a full disk) nothing more is computed;
            // the caller reports the failure.
            if (std::ferror(out) != 0) return;
            if (first && row >= first->adjusted.size()) {
                changed = true;
                return;
            }
            cc::multi::ComparisonResult result = cc::multi::computeComparison(input, settings);
            if (result.ok()) result.pAdjusted = first ? first->adjusted[row] : result.p;
            ++row;
            allComputed = allComputed && result.ok();
            switch (options.format) {
            case OutputFormat::Csv: write(cc::multi::resultsCsvLine(result, decimalSeparator), out); break;
            case OutputFormat::Json: write(resultJsonLine(result, settings, static_cast<std::int64_t>(row)), out); break;
            case OutputFormat::Text:
            case OutputFormat::Report:  // refused with a table by the options
                write(first->layout.line(result), out);
                break;
            }
        });
        if (std::ferror(out) == 0 && (changed || (first && row != first->adjusted.size())))
            throw TableInputError("'" + options.batchFile.value_or("") + "' changed while it was read");
    } catch (const std::exception& e) {
        std::fflush(out);
        std::fprintf(stderr, "corrcompare-cli: %s\n", visibleText(e.what()).c_str());
        return kExitUsageOrIo;
    }
    return allComputed ? kExitSuccess : kExitSomeRowFailed;
}

}  // namespace corrcompare_cli
