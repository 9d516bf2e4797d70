#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "options.h"

namespace corrcompare_cli {

// The options of many comparisons at once, --table, --adjust METHOD and
// --matrices FILE1 N1 FILE2 N2, are rows of the option table (options.cpp).

// The keys --adjust takes, "none|bonferroni|...".
std::string adjustKeys();

// True when the options ask for a table of comparisons; checks that they
// fit together and takes a lone entry after --table as its file.
// Throws UsageError otherwise, and for csv or --adjust without a table.
bool checkTableOptions(CliOptions& options);

// The lines of the usage text and of the options' help.
std::string tableUsageLines(const std::string& programName);
std::string tableOptionsHelp();

}  // namespace corrcompare_cli
