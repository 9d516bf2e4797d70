// The table written row by row, as the command line writes it, against the
// same table computed and formatted whole: every format, with and without a
// correction, under both decimal separators, from a file and from a small
// table with failing rows among the computed ones.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "multiple/comparison_table.h"
#include "multiple/results_csv.h"
#include "table_mode.h"
#include "table_output.h"

namespace corrcompare_cli {
namespace {

using cc::multi::AdjustMethod;

// Failing rows before, between and after the computed ones, a quoted label
// and a row of the wrong length.
constexpr const char* kMixedTable =
    "label,r1,n1,r2,n2\n"
    "unread,x,50,0.3,60\n"
    "first,0.5,50,0.3,60\n"
    "\"a, b\",0.8,100,0.2,100\n"
    "too small,0.5,2,0.3,60\n"
    "short,0.5,50\n"
    "third,0.49,145,0.36,87\n"
    "last bad,0.5,50,1.5,60\n";

struct Output {
    int status = -1;
    std::string text;
};

Output streamed(const CliOptions& options, char separator) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    Output output;
    output.status = runTableMode(options, separator, out);
    std::fclose(out);
    output.text.assign(buffer, size);
    std::free(buffer);
    return output;
}

std::string whole(const CliOptions& options, char separator) {
    const auto settings = tableSettings(options);
    const auto results = cc::multi::computeComparisons(cc::multi::readComparisonTable(kMixedTable).rows, settings);
    switch (options.format) {
    case OutputFormat::Csv: return cc::multi::resultsCsv(results, separator);
    case OutputFormat::Json: return resultsJsonLines(results, settings);
    default: return resultsText(results, settings, separator);
    }
}

TEST(TableStreaming, RowByRowEqualsTheWholeTable) {
    const std::string path = testing::TempDir() + "table_streaming_" + std::to_string(getpid()) + ".csv";
    std::ofstream(path, std::ios::binary) << kMixedTable;
    for (const OutputFormat format : {OutputFormat::Text, OutputFormat::Csv, OutputFormat::Json}) {
        for (const AdjustMethod adjust : {AdjustMethod::None, AdjustMethod::Holm, AdjustMethod::BenjaminiHochberg}) {
            for (const char separator : {'.', ','}) {
                CliOptions options;
                options.table = true;
                options.batchFile = path;
                options.format = format;
                options.adjust = adjust;
                SCOPED_TRACE(std::to_string(static_cast<int>(format)) + " " +
                             std::string(cc::multi::adjustMethodKey(adjust)) + " " + separator);
                const Output output = streamed(options, separator);
                EXPECT_EQ(output.status, 3);
                EXPECT_EQ(output.text, whole(options, separator));
            }
        }
    }
    std::remove(path.c_str());
}

}  // namespace
}  // namespace corrcompare_cli
