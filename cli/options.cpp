#include "options.h"

#include <cmath>

#include "option_number.h"
#include "table_options.h"
#include "power_mode.h"

namespace corrcompare_cli {
namespace {

constexpr std::size_t kEntryCount = 4;
constexpr std::size_t kOverlapEntryCount = 4;
constexpr std::size_t kNonOverlapEntryCount = 7;

void setDesign(CliOptions& options, cc::dep::Design design) {
    if (options.design && *options.design != design) throw UsageError("--overlap and --nonoverlap cannot be given together");
    options.design = design;
}

std::string expectedEntries(const CliOptions& options) {
    if (!options.design) return "four entries R1 N1 R2 N2";
    return *options.design == cc::dep::Design::Overlapping ? "four entries RJK RJH RKH N"
                                                            : "seven entries RJK RHM RJH RJM RKH RKM N";
}

}  // namespace

std::string optionValue(const std::vector<std::string>& arguments, std::size_t& index, const std::string& name) {
    const std::string& argument = arguments[index];
    if (argument.size() > name.size() && argument[name.size()] == '=') return argument.substr(name.size() + 1);
    if (index + 1 >= arguments.size()) throw UsageError("option '" + name + "' needs a value");
    return arguments[++index];
}

constexpr unsigned kMaxJobs = 1024;

unsigned jobCount(const std::string& text) {
    const double jobs = optionNumber(text, "--jobs");
    if (jobs != std::floor(jobs) || jobs < 1 || jobs > kMaxJobs)
        throw UsageError("--jobs needs a whole number from 1 to " + std::to_string(kMaxJobs) + ", not '" + text + "'");
    return static_cast<unsigned>(jobs);
}

bool isOption(const std::string& argument, const std::string& name) {
    return argument == name || argument.starts_with(name + "=");
}

CliOptions parseOptions(const std::vector<std::string>& arguments) {
    CliOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !argument.starts_with("-") || (!argument.starts_with("--") && argument != "-h")) {
            options.entries.push_back(argument);
            continue;
        }
        if (argument != "--") requireOnce(options.given, argument == "-h" ? "--help" : argument);
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--rho0") {
            options.rhoZero = true;
        } else if (isOption(argument, "--batch")) {
            options.batchFile = optionValue(arguments, i, "--batch");
        } else if (isOption(argument, "--jobs")) {
            options.jobs = jobCount(optionValue(arguments, i, "--jobs"));
        } else if (isOption(argument, "--format")) {
            const std::string format = optionValue(arguments, i, "--format");
            if (format == "text") options.format = OutputFormat::Text;
            else if (format == "json") options.format = OutputFormat::Json;
            else if (format == "report") options.format = OutputFormat::Report;
            else if (format == "csv") options.format = OutputFormat::Csv;
            else throw UsageError("unknown format '" + format + "' (use text, json, report or csv)");
        } else if (argument == "--overlap") {
            setDesign(options, cc::dep::Design::Overlapping);
        } else if (argument == "--nonoverlap") {
            setDesign(options, cc::dep::Design::NonOverlapping);
        } else if (parseEstimatesOption(arguments, i, options.estimates)) {
        } else if (!parseTableOption(arguments, i, options)) {
            throw UsageError("unknown option '" + argument + "'");
        }
    }
    if (options.help || options.version) return options;
    if (options.design && (options.table || !options.matrices.empty()))
        throw UsageError("--table and --matrices compare independent samples only");
    if (checkTableOptions(options)) return options;
    if (options.design && options.rhoZero) throw UsageError("--rho0 applies to two independent samples only");
    if (options.design && options.estimates.null != 0)
        throw UsageError("--null applies to two independent samples only");
    const std::size_t entryCount = !options.design ? kEntryCount
                                   : *options.design == cc::dep::Design::Overlapping ? kOverlapEntryCount
                                                                                     : kNonOverlapEntryCount;
    if (options.batchFile) {
        if (!options.entries.empty()) throw UsageError("entries and --batch cannot be given together");
    } else if (options.entries.size() != entryCount) {
        throw UsageError("expected " + expectedEntries(options) + ", got " + std::to_string(options.entries.size()));
    }
    return options;
}

std::string usageText(const std::string& programName) {
    return "Usage: " + programName + " [OPTION]... R1 N1 R2 N2\n"
           "  or:  " + programName + " [OPTION]... --batch FILE\n"
           + tableUsageLines(programName) +
           powerUsageText(programName) +
           "\n"
           "Compares the correlations R1 and R2 of two independent samples of sizes N1 and N2:\n"
           "z for Rho1 = Rho2 with its two-tailed significance, and for each sample the\n"
           "two-tailed significance of its correlation against zero.  Prints the result log,\n"
           "a header line where one is due and one numbered line per comparison.\n"
           "\n"
           "Options:\n"
           "  --rho0             add the Rho = 0 columns r1 n1 p1 r2 n2 p2 to the result lines\n"
           "  --batch FILE       run one comparison per line of FILE ('-' for standard input),\n"
           "                     all in one session: R1 N1 R2 N2 separated by blanks or tabs,\n"
           "                     optionally followed by 'on' or 'off' to set --rho0 for that\n"
           "                     line; empty lines and lines starting with '#' are skipped\n"
           "  --format FORMAT    'text' (default): the result log; 'json': one JSON object per\n"
           "                     comparison (JSON Lines), with its estimates; 'report': the\n"
           "                     result log with, after each result line, a report sentence\n"
           "                     (APA style) and a base-R call that reproduces its figures\n"
           "                     (with --table or --matrices: 'text', 'json' or 'csv', one row\n"
           "                     per comparison)\n"
           "  --level L          confidence level of the estimates' intervals, 0 < L < 1\n"
           "                     (default 0.95)\n"
           "  --alternative DIR  direction of the estimates' tests: two-sided (default),\n"
           "                     greater (r1 > r2, r > null) or less\n"
           "  --null V           value each r is tested against by Fisher z, |V| < 1\n"
           "                     (default 0)\n"
           "  --jobs N           compute a batch on N threads (default: one per processor);\n"
           "                     the output is the same for every N\n"
           + tableOptionsHelp() +
           "  -h, --help         show this help and exit\n"
           "  --version          show the version and exit\n"
           "\n" +
           powerOptionsText() +
           "Entries and results use the decimal separator of the locale (LC_ALL, LC_NUMERIC,\n"
           "LANG); JSON numbers always use '.'.  A failed comparison is reported on standard\n"
           "error, after 'line N: ' in a batch, and the batch goes on.\n"
           "\n"
           "Exit status: 0 if every comparison succeeded, 3 if at least one failed, 2 for a\n"
           "usage or input/output error, 1 if a statistical routine failed (the run ends there).\n";
}

}  // namespace corrcompare_cli
