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
    EXPECT_NE(text.out.find("p one-tailed, no correction for multiple testing; 0 significant at \u03b1 = .1; 90% CI"),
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

}  // namespace
