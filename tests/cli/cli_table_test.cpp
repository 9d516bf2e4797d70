// corrcompare-cli with many comparisons at once, run as a user runs it:
// --table, --matrices, --adjust and --format csv, with their exit statuses.
#include <gtest/gtest.h>

#include <locale.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "multiple/delimited_text.h"

namespace {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string tempPath(const std::string& name) {
    return testing::TempDir() + "cli_table_" + std::to_string(getpid()) + "_" + name;
}

std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = tempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program through the shell with only the given locale set.
CliRun runCli(const std::vector<std::string>& arguments, const std::string& locale = "C") {
    const std::string out = tempPath("out"), err = tempPath("err");
    std::string command = "env -u LANG -u LANGUAGE LC_ALL=" + locale + " '" CORRCOMPARE_CLI "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    CliRun run;
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

bool germanLocaleInstalled() {
    const locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    if (german == static_cast<locale_t>(nullptr)) return false;
    freelocale(german);
    return true;
}

// As a spreadsheet under a decimal-comma locale saves it: semicolons,
// decimal commas, a header, labels, CRLF; a row in the middle fails.
const std::string kSpreadsheetTable =
    "Pair;r1;n1;r2;n2\r\n"
    "women\u2013men;0,5;50;0,3;60\r\n"
    "\"B; C\";0,49;145;0,36;87\r\n"
    "unread;0,5;;0,3;60\r\n"
    "E;0,62;25;0,1;12\r\n";

const std::string kCsvHeader = "label;r1;n1;r2;n2;z;p;p_adjusted;diff;diff_lower;diff_upper;q;error\n";

TEST(CliTable, HolmCsvFromASpreadsheetUnderACommaLocale) {
    if (!germanLocaleInstalled()) GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/setup-locale makes it)";
    const std::string path = writeFile("spreadsheet.csv", kSpreadsheetTable);
    const CliRun run = runCli({"--table", "--adjust", "holm", "--format", "csv", path}, "de_DE.UTF-8");
    EXPECT_EQ(run.status, 3);  // one row failed
    EXPECT_EQ(run.err, "");
    // Holm over the three rows that computed: the largest p (.2475) times 1,
    // the next (.2236) times 2, the smallest (.1144) times 3, kept in order.
    EXPECT_EQ(run.out,
              kCsvHeader +
                  "women\u2013men;0,5;50;0,3;60;1,2170109575154873;0,2236000486495282;0,4472000972990564;0,2;"
                  "-0,12390536802231472;0,5100735067700184;0,23978654013094303;\n"
                  "\"B; C\";0,49;145;0,36;87;1,1563862359637367;0,24752321951707312;0,4472000972990564;0,13;"
                  "-0,08718198942788113;0,3591676857346856;0,15917443542237653;\n"
                  "unread;0,5;;0,3;60;;;;;;;;n1 is empty\n"
                  "E;0,62;25;0,1;12;1,5787094796129486;0,11440273875716067;0,343208216271482;0,52;"
                  "-0,10650661139495232;1,153629317441852;0,6246697400219235;\n");
    std::remove(path.c_str());
}

TEST(CliTable, PointLocaleWritesCommasAndBatchFormIsTheSame) {
    const std::string path = writeFile("point.csv", kSpreadsheetTable);
    const CliRun run = runCli({"--batch", path, "--table", "--format", "csv", "--adjust=bonferroni"});
    EXPECT_EQ(run.status, 3);
    std::istringstream lines(run.out);
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_EQ(header, "label,r1,n1,r2,n2,z,p,p_adjusted,diff,diff_lower,diff_upper,q,error");
    EXPECT_EQ(first, "women\u2013men,0.5,50,0.3,60,1.2170109575154873,0.2236000486495282,0.6708001459485846,0.2,"
                     "-0.12390536802231472,0.5100735067700184,0.23978654013094303,");
    const CliRun text = runCli({"--table", path});
    EXPECT_EQ(text.status, 3);
    EXPECT_NE(text.out.find("3 of 4 comparisons computed; p two-tailed, no correction"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("unread       0,5        0,3  60  n1 is empty\n"), std::string::npos) << text.out;
    std::remove(path.c_str());
}

// The level and the direction of the estimates hold for every row, and the
// one-sided p's are what the correction takes.
TEST(CliTable, LevelAndDirection) {
    const std::string path = writeFile("direction.csv", kSpreadsheetTable);
    const CliRun run = runCli({"--table", path, "--format", "json", "--level", "0.9", "--alternative", "greater",
                               "--adjust", "bonferroni"});
    EXPECT_EQ(run.status, 3);
    std::istringstream lines(run.out);
    std::string first;
    std::getline(lines, first);
    EXPECT_NE(first.find("\"p\":0.1118000243247641,\"p_adjusted\":0.3354000729742923,"), std::string::npos) << first;
    EXPECT_NE(first.find("\"level\":0.9,\"alternative\":\"greater\",\"adjust\":\"bonferroni\""), std::string::npos)
        << first;
    const CliRun text = runCli({"--table", path, "--level", "0.9", "--alternative", "less"});
    EXPECT_NE(text.out.find("p one-tailed, no correction for multiple testing; 0 significant at \u03b1 = .10; 90% CI"),
              std::string::npos)
        << text.out;
    const CliRun report = runCli({"--table", path, "--format", "report"});
    EXPECT_EQ(report.status, 2);
    EXPECT_TRUE(report.err.starts_with("corrcompare-cli: --format report cannot be given with --table")) << report.err;
    std::remove(path.c_str());
}

// Two matrices of A, B, C: every pair once, labelled, all computed.
TEST(CliTable, Matrices) {
    const std::string first = writeFile("m1.csv", ",A,B,C\nA,1,.5,.2\nB,.5,1,.4\nC,.2,.4,1\n");
    const std::string second = writeFile("m2.csv", "A\tB\tC\n1\n0,3\t1\n0,1\t0,6\t1\n");
    const CliRun run = runCli({"--matrices", first, "100", second, "80", "--format", "json", "--adjust", "bh"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> records;
    for (std::string line; std::getline(lines, line);) records.push_back(line);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].starts_with("{\"nr\":1,\"label\":\"A\u2013B\",\"r1\":0.5,\"n1\":100.0,\"r2\":0.3,\"n2\":80.0,"))
        << records[0];
    EXPECT_NE(records[2].find("\"label\":\"B\u2013C\""), std::string::npos);
    EXPECT_NE(records[2].find("\"adjust\":\"bh\""), std::string::npos);

    const CliRun mismatch = runCli({"--matrices", first, "100", writeFile("m3.csv", "A,B\n1,.5\n.5,1\n"), "80"});
    EXPECT_EQ(mismatch.status, 2);
    EXPECT_EQ(mismatch.err, "corrcompare-cli: the two matrices must name the same variables in the same order\n");
}

TEST(CliTable, UsageAndInputErrors) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--format", "csv", "0.5", "50", "0.3", "60"}, "--format csv needs --table or --matrices"},
        {{"--adjust", "holm", "0.5", "50", "0.3", "60"}, "--adjust needs --table or --matrices"},
        {{"--table", "--adjust", "BH", "x.csv"}, "unknown adjustment 'BH' (use none|bonferroni|holm|hochberg|bh)"},
        {{"--table"}, "--table needs a file: --batch FILE --table, or --table FILE"},
        {{"--table", "--rho0", "x.csv"}, "--rho0 cannot be given with --table or --matrices"},
        {{"--matrices", "a.csv", "50", "b.csv"}, "option '--matrices' needs FILE1 N1 FILE2 N2"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, "corrcompare-cli: " + c.message + "\nTry 'corrcompare-cli --help' for more information.\n");
    }
    const CliRun missing = runCli({"--table", tempPath("no-such-file.csv")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.starts_with("corrcompare-cli: cannot open '")) << missing.err;
}

const std::string kTryHelp = "\nTry 'corrcompare-cli --help' for more information.\n";

// Matrices that cannot be of correlations are refused with the dependent
// correlations' words, the file named, and nothing compared.
TEST(CliTable, ImpossibleMatricesAreRefused) {
    const std::string good = writeFile("good.csv", "A,B,C\n1,.5,.2\n.5,1,.4\n.2,.4,1\n");
    const std::pair<std::string, std::string> rows[] = {
        {"A,B,C\n1,-.9,-.9\n-.9,1,-.9\n-.9,-.9,1\n",
         "r(A,B), r(A,C) and r(B,C) cannot all hold in one sample: together they give a correlation matrix that is "
         "not positive semi-definite (its determinant is -2.888)"},
        {"A,B,C\n.5,.5,.2\n.5,7,.4\n.2,.4,1\n",
         "the diagonal of a correlation matrix holds 1, the correlation of each variable with itself, but A has '.5'"},
        {"A,B,C\n1,.5,.2\n.9,1,.4\n.2,.4,1\n",
         "r(A,B) is '.9' below the diagonal but '.5' above it: a correlation matrix is symmetric"},
    };
    for (const auto& [text, message] : rows) {
        const std::string bad = writeFile("impossible.csv", text);
        const CliRun run = runCli({"--matrices", good, "50", bad, "60", "--format", "csv"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "corrcompare-cli: '" + bad + "': " + message + "\n");
    }
}

// Nothing read is an input error (2); rows read of which none computed are
// a failed compute (3), said in so many words. The same in every format,
// with a correction or without: read in one pass, a table with no row
// writes nothing, and one refused at its end is refused after the rows
// before.
TEST(CliTable, NothingReadOrNothingComputed) {
    const std::string noComparisons =
        "no comparisons found: expected the columns r1 n1 r2 n2 (optionally after a label, with an optional header), "
        "one comparison per row";
    const std::string folder = testing::TempDir();
    const std::string header = writeFile("header.csv", "label,r1,n1,r2,n2\r\n");
    const std::string prose = writeFile("prose.txt", "hello world\n");
    const std::string openQuote = writeFile("open-quote.csv", "a,.5,50,.3,60\nb,\"x,.5,50,.3,60\nc,.5,50,.3,60\n");
    const std::string nul = writeFile("nul.csv", std::string("a,.5,50,.3,60\nb,.5,5\0,.3,60\n", 28));
    struct Row {
        std::string path, message;
        bool nothingWritten;
    };
    const Row rows[] = {
        {folder, "'" + folder + "' is a folder, not a file", true},
        {"/dev/null", "'/dev/null': " + noComparisons, true},
        {header, "'" + header + "': " + noComparisons, true},
        {prose, "'" + prose + "': " + noComparisons, true},
        {openQuote, "'" + openQuote + "': line 2: a quote opens a cell there and is never closed, so the rest of the "
                    "text would be one cell; close it, or double a quote meant as text (\"\")", false},
        {nul, "'" + nul + "': line 2 holds a NUL byte: the text is no table (binary data, or UTF-16 without its byte "
              "order mark; save it as UTF-8 or CSV)", false},
    };
    const std::string allFailed = writeFile("all-failed.csv", "a,x,50,.3,60\nb,.5,2,.3,60\n");
    for (const char* format : {"text", "csv", "json"}) {
        for (const char* adjust : {"none", "holm"}) {
            SCOPED_TRACE(std::string(format) + " " + adjust);
            for (const auto& [path, message, nothingWritten] : rows) {
                const CliRun run = runCli({"--table", path, "--format", format, "--adjust", adjust});
                EXPECT_EQ(run.status, 2) << path;
                if (nothingWritten || std::string(format) == "text" || std::string(adjust) == "holm") {
                    EXPECT_EQ(run.out, "") << path;
                }
                EXPECT_EQ(run.err, "corrcompare-cli: " + message + "\n");
            }
            const CliRun failed = runCli({"--table", allFailed, "--format", format, "--adjust", adjust});
            EXPECT_EQ(failed.status, 3);
            EXPECT_NE(failed.out.find(std::string(format) == "text" ? "0 of 2 comparisons computed" : "x"),
                      std::string::npos) << failed.out;
            EXPECT_EQ(failed.err, "corrcompare-cli: no comparison could be computed; each row says why\n");
        }
    }
}

// Labels and failed entries a spreadsheet would run as formulas are
// written as text; numbers stay numbers; libcsv reads the file back cell
// for cell.
TEST(CliTable, FormulaLikeCellsAreWrittenAsText) {
    const std::string path = writeFile("formulas.csv",
                                       "label,r1,n1,r2,n2\n\"=HYPERLINK(\"\"http://x\"\")\",-.5,50,.3,60\n@b,=2+5,50,-.3,60\n");
    const CliRun run = runCli({"--table", path, "--format", "csv"});
    EXPECT_EQ(run.status, 3);
    const cc::multi::CellGrid grid = cc::multi::readDelimitedText(run.out, cc::multi::Delimiter::Comma);
    ASSERT_EQ(grid.rows.size(), 3u) << run.out;
    EXPECT_EQ(grid.rows[1][0], "'=HYPERLINK(\"http://x\")");
    EXPECT_EQ(grid.rows[1][1], "-0.5");
    EXPECT_EQ(grid.rows[1][8], "-0.8");  // diff
    EXPECT_EQ(grid.rows[2][0], "'@b");
    EXPECT_EQ(grid.rows[2][1], "'=2+5");
    EXPECT_EQ(grid.rows[2][3], "-.3");
    EXPECT_EQ(grid.rows[2][12], "r1: '=2+5' is not a number");
    EXPECT_NE(run.out.find("\n\"'@b\",\"'=2+5\",50,-.3,60,"), std::string::npos) << run.out;
}

// Blank-separated tables read as the batch does; UTF-16 files read as their text.
TEST(CliTable, BlanksAndUtf16) {
    const CliRun blanks = runCli({"--table", writeFile("blanks.txt", "x  .5 50 .3 60\ny .4   40 .2 30\n")});
    EXPECT_EQ(blanks.status, 0) << blanks.err;
    EXPECT_NE(blanks.out.find("2 of 2 comparisons computed"), std::string::npos) << blanks.out;
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("label;r1;n1;r2;n2\r\nA;0,5;50;0,3;60\r\n")) utf16 += {c, '\0'};
    const CliRun wide = runCli({"--table", writeFile("wide.csv", utf16), "--format", "csv"});
    EXPECT_EQ(wide.status, 0) << wide.err;
    EXPECT_TRUE(wide.out.find("\nA,0.5,50,0.3,60,1.2170109575154873,") != std::string::npos) << wide.out;
}

// The options of a table: given twice, given without a meaning here, and a
// write error with its reason (output larger than the stream's buffer).
TEST(CliTable, OptionsAndWriteErrors) {
    const std::string path = writeFile("options.csv", kSpreadsheetTable);
    const std::pair<std::vector<std::string>, std::string> rows[] = {
        {{"--table", path, "--table", path}, "option '--table' given twice"},
        {{"--table", path, "--adjust", "holm", "--adjust=bh"}, "option '--adjust' given twice"},
        {{"--table", path, "--null", ".2"}, "--null cannot be given with --table or --matrices"},
        {{"--table", path, "--jobs", "2"}, "--jobs cannot be given with --table or --matrices"},
        {{"--table", path, "--level", "95%"}, "--level: '95%' is not a number"},
    };
    for (const auto& [arguments, message] : rows) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_EQ(run.err, "corrcompare-cli: " + message + kTryHelp);
    }
    std::string big = "label,r1,n1,r2,n2\n";
    for (int i = 0; i < 300; ++i) big += "row" + std::to_string(i) + ",.5,50,.3,60\n";
    const std::string bigPath = writeFile("big.csv", big), err = tempPath("full.err");
    for (const char* format : {"text", "csv", "json"}) {
        const std::string command = "LC_ALL=C '" CORRCOMPARE_CLI "' --table '" + bigPath + "' --format " + format +
                                    " >/dev/full 2>'" + err + "'";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 2) << format;
        EXPECT_EQ(readFile(err), "corrcompare-cli: write error on standard output: No space left on device\n") << format;
    }
}

}  // namespace
