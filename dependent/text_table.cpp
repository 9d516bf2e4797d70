#include "text_table.h"

#include "inference/apa_format.h"
#include "estimates/report.h"

namespace cc::dep {
namespace {

constexpr std::size_t kNameWidth = 42;  // the longest method name and a blank
constexpr std::size_t kStatisticWidth = 9;
constexpr std::size_t kDfWidth = 6;
constexpr std::size_t kPWidth = 14;
constexpr int kDecimals = 4;

std::string fixed(double value, char sep) { return inf::plainFixed(value, kDecimals, sep); }

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string assignment(const std::string& name, double value, char sep) { return name + " = " + shortestText(value, sep); }

}  // namespace

std::string shortestText(double value, char sep) { return inf::shortestText(value, sep); }

std::string inputsHeading(const OverlapInput& in, const OverlapNames& v, char sep) {
    return "Overlapping correlations of one sample: " + assignment(correlationName(v[0], v[1]), in.rjk, sep) + " vs " +
           assignment(correlationName(v[0], v[2]), in.rjh, sep) + ", " +
           assignment(correlationName(v[1], v[2]), in.rkh, sep) + ", " + assignment("n", in.n, sep);
}

std::string inputsHeading(const NonOverlapInput& in, const NonOverlapNames& v, char sep) {
    return "Nonoverlapping correlations of one sample: " + assignment(correlationName(v[0], v[1]), in.rjk, sep) +
           " vs " + assignment(correlationName(v[2], v[3]), in.rhm, sep) + ", " +
           assignment(correlationName(v[0], v[2]), in.rjh, sep) + ", " +
           assignment(correlationName(v[0], v[3]), in.rjm, sep) + ", " +
           assignment(correlationName(v[1], v[2]), in.rkh, sep) + ", " +
           assignment(correlationName(v[1], v[3]), in.rkm, sep) + ", " + assignment("n", in.n, sep);
}

std::string resultsTable(const std::vector<inf::TestResult>& results, const TestSettings& settings,
                         const std::string& firstPair, const std::string& secondPair, char sep) {
    const std::string pLabel = "p (" + std::string(inf::tailLabel(settings.alternative)) + ")";
    std::string text = padded("Method", kNameWidth) + rightAligned("statistic", kStatisticWidth) +
                       rightAligned("df", kDfWidth + 1) + "  " + padded(pLabel, kPWidth) + "  " +
                       est::levelPercent(settings.level, sep) + " CI\n";
    for (const inf::TestResult& r : results) {
        std::string row = padded(r.name, kNameWidth);
        if (!r.ok()) {
            row += "cannot be computed: " + r.error;
        } else {
            if (r.intervalOnly) {
                row += std::string(kStatisticWidth + 1 + kDfWidth + 2 + kPWidth, ' ');
            } else {
                row += rightAligned(fixed(r.statistic, sep), kStatisticWidth) + " " +
                       rightAligned(r.df ? shortestText(*r.df, sep) : "", kDfWidth) + "  " +
                       padded(fixed(r.p, sep), kPWidth);
            }
            if (r.ci) {
                row += "  [" + fixed(r.ci->lower, sep) + ", " + fixed(r.ci->upper, sep) + "]";
                if (r.key == "meng1992") row += " for Z(" + firstPair + ") - Z(" + secondPair + ")";
            }
            while (!row.empty() && row.back() == ' ') row.pop_back();
        }
        text += row + "\n";
    }
    return text;
}

}  // namespace cc::dep
