#include "table_options.h"

namespace corrcompare_cli {

std::string adjustKeys() {
    std::string keys;
    for (const auto method : {cc::multi::AdjustMethod::None, cc::multi::AdjustMethod::Bonferroni,
                              cc::multi::AdjustMethod::Holm, cc::multi::AdjustMethod::Hochberg,
                              cc::multi::AdjustMethod::BenjaminiHochberg})
        keys += (keys.empty() ? "" : "|") + std::string(cc::multi::adjustMethodKey(method));
    return keys;
}

bool checkTableOptions(CliOptions& options) {
    const bool matrices = !options.matrices.empty();
    if (!options.table && !matrices) {
        if (options.format == OutputFormat::Csv) throw UsageError("--format csv needs --table or --matrices");
        if (options.adjust) throw UsageError("--adjust needs --table or --matrices");
        return false;
    }
    if (options.table && matrices) throw UsageError("--table and --matrices cannot be given together");
    if (options.rhoZero) throw UsageError("--rho0 cannot be given with --table or --matrices");
    // Each row tests r1 = r2 only, in one thread.
    for (const char* unused : {"--null", "--jobs"})
        if (options.given.contains(unused))
            throw UsageError(std::string(unused) + " cannot be given with --table or --matrices");
    if (options.format == OutputFormat::Report)
        throw UsageError("--format report cannot be given with --table or --matrices (use text, json or csv)");
    if (matrices) {
        if (options.batchFile || !options.entries.empty())
            throw UsageError("--matrices takes no --batch and no entries");
        return true;
    }
    if (!options.batchFile && options.entries.size() == 1) {
        options.batchFile = options.entries.front();
        options.entries.clear();
    }
    if (!options.batchFile) throw UsageError("--table needs a file: --batch FILE --table, or --table FILE");
    if (!options.entries.empty()) throw UsageError("entries and --table cannot be given together");
    return true;
}

std::string tableUsageLines(const std::string& programName) {
    return "  or:  " + programName + " [OPTION]... --table FILE\n"
           "  or:  " + programName + " [OPTION]... --matrices FILE1 N1 FILE2 N2\n";
}

std::string tableOptionsHelp() {
    return "  --table            read FILE (or --batch FILE) as a table of comparisons, one per\n"
           "                     row: r1 n1 r2 n2, optionally after a label, with an optional\n"
           "                     header; comma-separated, semicolon-separated with decimal\n"
           "                     commas, tab-separated, or separated by blanks where there is\n"
           "                     no comma, semicolon or tab; then write the table of results\n"
           "  --matrices FILE1 N1 FILE2 N2\n"
           "                     compare every pair of variables of two correlation matrices\n"
           "                     (names in the header) of samples of sizes N1 and N2\n"
           "  --adjust METHOD    correct the p's of all comparisons that computed for multiple\n"
           "                     testing: " + adjustKeys() + " (default none);\n"
           "                     --level and --alternative apply to every comparison\n"
           "                     (--null, --jobs and --rho0 do not go with a table)\n";
}

}  // namespace corrcompare_cli
