#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dependent/designs.h"
#include "estimates_options.h"
#include "multiple/p_adjust.h"
#include "stats/exceptions.h"

namespace corrcompare_cli {

enum class OutputFormat { Text, Json, Report, Csv };

struct CliOptions {
    bool rhoZero = false;
    OutputFormat format = OutputFormat::Text;
    std::optional<std::string> batchFile;  // "-" for standard input
    std::vector<std::string> entries;      // R1 N1 R2 N2 when there is no batch
    unsigned jobs = 0;                     // threads for a batch; 0: one per processor
    EstimatesOptions estimates;
    bool help = false;
    bool version = false;
    std::optional<cc::dep::Design> design;  // --overlap / --nonoverlap: two correlations of one sample
    // Many comparisons at once (table_mode.h): a table in the batch file,
    // or two matrices FILE1 N1 FILE2 N2.
    bool table = false;
    std::optional<cc::multi::AdjustMethod> adjust;
    std::vector<std::string> matrices;
    std::set<std::string> given;  // the options on the command line, each once
};

// A command line that names no valid run; the message says why.
class UsageError : public cc::Exception {
public:
    using cc::Exception::Exception;
};

// Reads the arguments after the program name.  Arguments that do not begin
// with "--" are entries, so negative numbers need no "--" in front.
CliOptions parseOptions(const std::vector<std::string>& arguments);

std::string usageText(const std::string& programName);

// For the readers of further options: "--name=value" or "--name value"
// (advancing index past the value), and whether an argument is that option.
std::string optionValue(const std::vector<std::string>& arguments, std::size_t& index, const std::string& name);
bool isOption(const std::string& argument, const std::string& name);

}  // namespace corrcompare_cli
