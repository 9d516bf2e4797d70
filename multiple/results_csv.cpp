#include "results_csv.h"

#include "inference/number_text.h"

namespace cc::multi {

const std::array<const char*, kResultColumnCount>& resultColumnKeys() {
    static const std::array<const char*, kResultColumnCount> keys{
        "label", "r1", "n1", "r2", "n2", "z", "p", "p_adjusted", "diff", "diff_lower", "diff_upper", "q", "error"};
    return keys;
}

std::string resultCell(const ComparisonResult& result, ResultColumn column, char decimalSeparator) {
    const auto number = [decimalSeparator](double value) {
        return inf::numberText(value, inf::Quantity::Statistic, inf::Voice::Data, decimalSeparator);
    };
    const ComparisonInput& input = result.input;
    switch (column) {
    case ResultColumn::Label: return input.label;
    case ResultColumn::R1:
    case ResultColumn::N1:
    case ResultColumn::R2:
    case ResultColumn::N2: {
        const auto entry = static_cast<std::size_t>(column) - static_cast<std::size_t>(ResultColumn::R1);
        return input.ok() ? number(input.values[entry]) : input.texts[entry];
    }
    case ResultColumn::Error: return result.error;
    default: break;
    }
    if (!result.ok()) return {};
    switch (column) {
    case ResultColumn::Z: return number(result.test.statistic);
    case ResultColumn::P: return number(result.test.p);
    case ResultColumn::PAdjusted: return number(result.pAdjusted);
    case ResultColumn::Diff: return number(result.diff);
    case ResultColumn::DiffLower: return number(result.diffCi.lower);
    case ResultColumn::DiffUpper: return number(result.diffCi.upper);
    case ResultColumn::Q: return number(result.q);
    default: break;
    }
    return {};
}

Delimiter resultsDelimiter(char decimalSeparator) {
    return decimalSeparator == ',' ? Delimiter::Semicolon : Delimiter::Comma;
}

std::string resultsCsv(const std::vector<ComparisonResult>& results, char decimalSeparator) {
    std::string text = resultsCsvHeader(decimalSeparator);
    for (const ComparisonResult& result : results) text += resultsCsvLine(result, decimalSeparator);
    return text;
}

std::string resultsCsvHeader(char decimalSeparator) {
    const auto& keys = resultColumnKeys();
    return delimitedLine(std::vector<std::string>(keys.begin(), keys.end()), resultsDelimiter(decimalSeparator)) + "\n";
}

std::string resultsCsvLine(const ComparisonResult& result, char decimalSeparator) {
    std::vector<std::string> fields(kResultColumnCount);
    for (std::size_t c = 0; c < kResultColumnCount; ++c)
        fields[c] = resultCell(result, static_cast<ResultColumn>(c), decimalSeparator);
    return delimitedLine(fields, resultsDelimiter(decimalSeparator)) + "\n";
}

}  // namespace cc::multi
