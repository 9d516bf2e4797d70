#pragma once

#include <cstdint>
#include <string>

#include "cli_view.h"
#include "compare/compute.h"

namespace corrcompare_cli {

// One JSON Lines record, without its line end.  Numbers are written in
// their shortest form that reads back to the same double, always with ".".
std::string successRecord(std::int32_t nr, const cc::ComputeFigures& figures, const CliView& view);
std::string failureRecord(std::int32_t nr, const std::string& errorText);

}  // namespace corrcompare_cli
