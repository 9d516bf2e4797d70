#include "table_mode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "estimates/input_check.h"
#include "multiple/comparison_table.h"
#include "multiple/correlation_matrix.h"
#include "multiple/results_csv.h"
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

// A folder opens as a stream that reads nothing; it is named for what it is.
void requireNoFolder(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw TableInputError("'" + path + "' is a folder, not a file");
}

std::string readWhole(const std::string& path) {
    if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    requireNoFolder(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TableInputError("cannot open '" + path + "': " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw TableInputError("cannot read '" + path + "'");
    return text.str();
}

// Nothing read is no success: an empty file, a header alone, a text that
// is no table.
std::vector<cc::multi::ComparisonInput> readTable(const std::string& path) {
    try {
        cc::multi::ComparisonTable table = cc::multi::readComparisonTable(readWhole(path));
        cc::multi::requireComparisons(table);
        return std::move(table.rows);
    } catch (const cc::est::InputError& e) {
        throw TableInputError((path == "-" ? std::string("standard input") : "'" + path + "'") + ": " + e.what());
    }
}

cc::multi::CorrelationMatrix readMatrix(const std::string& path) {
    try {
        return cc::multi::readCorrelationMatrix(readWhole(path));
    } catch (const cc::est::InputError& e) {
        throw TableInputError("'" + path + "': " + e.what());
    }
}

std::vector<cc::multi::ComparisonInput> readRows(const CliOptions& options) {
    if (options.table) return readTable(*options.batchFile);
    const auto& m = options.matrices;
    const cc::multi::CorrelationMatrix first = readMatrix(m[0]);
    const cc::multi::CorrelationMatrix second = readMatrix(m[2]);
    try {
        return cc::multi::matrixPairs(first, m[1], second, m[3]);
    } catch (const cc::est::InputError& e) {
        throw TableInputError(e.what());
    }
}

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
    std::vector<cc::multi::ComparisonResult> results;
    try {
        results = cc::multi::computeComparisons(readRows(options), settings);
    } catch (const std::exception& e) {
        std::fflush(out);
        std::fprintf(stderr, "corrcompare-cli: %s\n", visibleText(e.what()).c_str());
        return kExitUsageOrIo;
    }
    std::string text;
    switch (options.format) {
    case OutputFormat::Csv: text = cc::multi::resultsCsv(results, decimalSeparator); break;
    case OutputFormat::Json: text = resultsJsonLines(results, settings); break;
    case OutputFormat::Text:
    case OutputFormat::Report:  // refused with a table by the options
        text = resultsText(results, settings, decimalSeparator);
        break;
    }
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
        const int reason = errno;
        std::fprintf(stderr, "corrcompare-cli: write error on standard output%s\n",
                     reason != 0 ? (": " + std::string(std::strerror(reason))).c_str() : "");
        return kExitUsageOrIo;
    }
    if (std::none_of(results.begin(), results.end(), [](const auto& r) { return r.ok(); })) {
        std::fflush(out);
        std::fputs("corrcompare-cli: no comparison could be computed; each row says why\n", stderr);
    }
    const bool allComputed = std::all_of(results.begin(), results.end(), [](const auto& r) { return r.ok(); });
    return allComputed ? kExitSuccess : kExitSomeRowFailed;
}

}  // namespace corrcompare_cli
