#include "estimates_record.h"

#include "estimates/independent.h"
#include "inference/input_check.h"
#include "estimates/report.h"
#include "test_result_json.h"

namespace corrcompare_cli {
namespace {

using Json = nlohmann::ordered_json;
using cc::est::IndependentEstimates;

IndependentEstimates estimatesOf(const cc::ComputeFigures& f, const EstimatesOptions& options) {
    return cc::est::estimateIndependent({f.r1, f.n1, f.r2, f.n2, options.level, options.alternative, options.null});
}

Json interval(const cc::inf::Interval& ci) { return Json::array({ci.lower, ci.upper}); }

}  // namespace

Json estimatesObject(const cc::ComputeFigures& figures, const EstimatesOptions& options, char decimalSeparator) {
    Json object;
    try {
        const IndependentEstimates e = estimatesOf(figures, options);
        object["level"] = options.level;
        object["alternative"] = cc::inf::alternativeKey(options.alternative);
        object["r1_ci"] = interval(e.sample1.ci);
        object["r2_ci"] = interval(e.sample2.ci);
        object["diff"] = e.diff;
        object["diff_ci"] = interval(e.diffCi);
        object["q"] = e.q;
        object["q_ci"] = interval(e.qCi);
        object["p_two_sided"] = e.pTwoSided;
        object["p_greater"] = e.pGreater;
        object["p_less"] = e.pLess;
        object["null"] = options.null;
        object["z1_null"] = e.sample1.againstNull.statistic;
        object["p1_null"] = e.sample1.againstNull.p;
        object["z2_null"] = e.sample2.againstNull.statistic;
        object["p2_null"] = e.sample2.againstNull.p;
        object["report"] = cc::est::independentReport(e, decimalSeparator);
        object["tests"] = {{e.difference.key, testResultJson(e.difference)},
                           {e.sample1.againstNull.key + "_r1", testResultJson(e.sample1.againstNull)},
                           {e.sample2.againstNull.key + "_r2", testResultJson(e.sample2.againstNull)}};
    } catch (const cc::inf::InputError& error) {
        object = Json{{"error", error.what()}};
    }
    return object;
}

std::vector<std::string> reportLines(const cc::ComputeFigures& figures, const EstimatesOptions& options,
                                     char decimalSeparator) {
    try {
        const IndependentEstimates e = estimatesOf(figures, options);
        return {cc::est::independentReport(e, decimalSeparator), cc::est::independentRCall(e)};
    } catch (const cc::inf::InputError& error) {
        return {std::string("No estimates: ") + error.what()};
    }
}

}  // namespace corrcompare_cli
