#pragma once

#include <cstdint>
#include <string>

#include "cli_view.h"
#include "compare/compute.h"
#include "estimates_options.h"

namespace corrcompare_cli {

// One JSON Lines record, without its line end.  Numbers are written in
// their shortest form that reads back to the same double, always with ".";
// the texts for people (the log line, the report) with the session's
// decimal separator.
std::string successRecord(std::int32_t nr, const cc::ComputeFigures& figures, const CliView& view,
                          const EstimatesOptions& estimates, char decimalSeparator);
std::string failureRecord(std::int32_t nr, const std::string& errorText);

}  // namespace corrcompare_cli
