#include "results_display.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "inference/apa_format.h"

namespace cc::multi {
namespace {

constexpr double kSmallestShownP = 0.0001;

// A setting for people: ten significant digits at most, so 0.95 gives
// "95%" and its alpha ".05" although neither is a double; all the digits of
// a value strictly between its bounds where ten would read as a bound (a
// level of 0.99999999999 is not "100%").
std::string settingText(double value, double lowest, double highest, char separator) {
    std::array<char, 32> buffer{};  // "-1.234567891e-308" at most
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::general, 10);
    std::string text = error == std::errc() ? std::string(buffer.data(), end) : inf::shortestText(value);
    double shown = value;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    if (value > lowest && value < highest && (shown <= lowest || shown >= highest)) text = inf::shortestText(value);
    if (text.starts_with("0.")) text.erase(0, 1);
    if (const auto point = text.find('.'); point != std::string::npos) text[point] = separator;
    return text;
}

std::string levelPercent(double level, char separator) {
    constexpr double kWhole = 100;
    // Below 100 even where level * 100 rounds up to it.
    const double percent = level < 1 ? std::min(level * kWhole, std::nextafter(kWhole, 0.0)) : level * kWhole;
    return settingText(percent, 0, kWhole, separator) + "%";
}

std::string alphaText(double level, char separator) { return settingText(1 - level, 0, 1, separator); }

std::string pText(double p, char separator) {
    if (p < kSmallestShownP) return "<" + inf::apaBounded(kSmallestShownP, 4, separator);
    return inf::apaBounded(p, 4, separator);
}

}  // namespace

std::string displayTitle(ResultColumn column, const ComparisonSettings& settings, char separator) {
    switch (column) {
    case ResultColumn::Label: return "Comparison";
    case ResultColumn::R1: return "r1";
    case ResultColumn::N1: return "n1";
    case ResultColumn::R2: return "r2";
    case ResultColumn::N2: return "n2";
    case ResultColumn::Z: return "z";
    case ResultColumn::P: return "p (" + std::string(inf::tailLabel(settings.alternative)) + ")";
    case ResultColumn::PAdjusted:
        return settings.adjust == AdjustMethod::None ? "p unadjusted"
                                                     : "p " + std::string(adjustMethodName(settings.adjust));
    case ResultColumn::Diff: return "r1 \u2212 r2";
    case ResultColumn::DiffLower: return levelPercent(settings.level, separator) + " CI lower";
    case ResultColumn::DiffUpper: return levelPercent(settings.level, separator) + " CI upper";
    case ResultColumn::Q: return "Cohen's q";
    case ResultColumn::Error: return "Message";
    }
    return {};
}

std::string displayCell(const ComparisonResult& result, ResultColumn column, char separator) {
    const ComparisonInput& input = result.input;
    switch (column) {
    case ResultColumn::Label: return input.label;
    case ResultColumn::R1:
    case ResultColumn::N1:
    case ResultColumn::R2:
    case ResultColumn::N2: return resultCell(result, column, separator);
    case ResultColumn::Error: return result.error;
    default: break;
    }
    if (!result.ok()) return {};
    switch (column) {
    case ResultColumn::Z: return inf::apaFixed(result.z, 2, separator);
    case ResultColumn::P: return pText(result.p, separator);
    case ResultColumn::PAdjusted: return pText(result.pAdjusted, separator);
    case ResultColumn::Diff: return inf::apaFixed(result.diff, 3, separator);
    case ResultColumn::DiffLower: return inf::apaFixed(result.diffCi.lower, 3, separator);
    case ResultColumn::DiffUpper: return inf::apaFixed(result.diffCi.upper, 3, separator);
    case ResultColumn::Q: return inf::apaFixed(result.q, 3, separator);
    default: break;
    }
    return {};
}

std::string displaySummary(const std::vector<ComparisonResult>& results, const ComparisonSettings& settings,
                           char separator) {
    ResultCounts counts;
    counts.rows = results.size();
    for (const ComparisonResult& r : results) {
        counts.computed += r.ok() ? 1 : 0;
        counts.significant += r.significant(settings.level) ? 1 : 0;
    }
    return displaySummary(counts, settings, separator);
}

std::string displaySummary(const ResultCounts& counts, const ComparisonSettings& settings, char separator) {
    const std::string rowCounts =
        std::to_string(counts.computed) + " of " + std::to_string(counts.rows) + " comparisons computed";
    const std::string correction = settings.adjust == AdjustMethod::None
                                       ? "no correction for multiple testing"
                                       : std::string(adjustMethodName(settings.adjust)) + " correction";
    return rowCounts + "; p " + std::string(inf::tailLabel(settings.alternative)) + ", " + correction + "; " +
           std::to_string(counts.significant) + " significant at \u03b1 = " +
           alphaText(settings.level, separator) + "; " + levelPercent(settings.level, separator) +
           " CI of r1 \u2212 r2";
}

}  // namespace cc::multi
