#include "results_display.h"

#include "inference/number_text.h"

namespace cc::multi {
namespace {

using inf::Quantity;
using inf::Voice;

std::string alphaText(double level, char separator) { return inf::settingText(1 - level, separator); }

std::string pText(double p, char separator) { return inf::pText(p, Voice::Cell, separator); }

std::string cell(double value, Quantity quantity, char separator) {
    return inf::numberText(value, quantity, Voice::Cell, separator);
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
    case ResultColumn::DiffLower: return inf::levelText(settings.level, separator) + " CI lower";
    case ResultColumn::DiffUpper: return inf::levelText(settings.level, separator) + " CI upper";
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
    case ResultColumn::Z: return cell(result.test.statistic, Quantity::Statistic, separator);
    case ResultColumn::P: return pText(result.test.p, separator);
    case ResultColumn::PAdjusted: return pText(result.pAdjusted, separator);
    case ResultColumn::Diff: return cell(result.diff, Quantity::Correlation, separator);
    case ResultColumn::DiffLower: return cell(result.diffCi.lower, Quantity::Correlation, separator);
    case ResultColumn::DiffUpper: return cell(result.diffCi.upper, Quantity::Correlation, separator);
    case ResultColumn::Q: return cell(result.q, Quantity::Statistic, separator);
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
           alphaText(settings.level, separator) + "; " + inf::levelText(settings.level, separator) +
           " CI of r1 \u2212 r2";
}

}  // namespace cc::multi
