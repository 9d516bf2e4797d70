#include "json_record.h"

#include <nlohmann/json.hpp>

#include "estimates_record.h"

namespace corrcompare_cli {
namespace {

using Json = nlohmann::ordered_json;

// Entry texts echoed in messages need not be valid UTF-8.
std::string dump(const Json& record) { return record.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::string successRecord(std::int32_t nr, const cc::ComputeFigures& f, const CliView& view,
                          const EstimatesOptions& estimates, char decimalSeparator) {
    Json record;
    record["nr"] = nr;
    record["r1"] = f.r1;
    record["n1"] = f.n1;
    record["r2"] = f.r2;
    record["n2"] = f.n2;
    record["t1"] = f.t1;
    record["df1"] = f.df1;
    record["p1"] = f.p1;
    record["t2"] = f.t2;
    record["df2"] = f.df2;
    record["p2"] = f.p2;
    record["z"] = f.z;
    record["p12"] = f.p12;
    record["fields"] = {{"Edit5", view.output(cc::OutputField::Edit5)},
                        {"Edit6", view.output(cc::OutputField::Edit6)},
                        {"Edit7", view.output(cc::OutputField::Edit7)},
                        {"Edit8", view.output(cc::OutputField::Edit8)}};
    record["line"] = view.lastLine();
    record["estimates"] = estimatesObject(f, estimates, decimalSeparator);
    return dump(record);
}

std::string failureRecord(std::int32_t nr, const std::string& errorText) {
    Json record;
    record["nr"] = nr;
    record["error"] = errorText;
    return dump(record);
}

}  // namespace corrcompare_cli
