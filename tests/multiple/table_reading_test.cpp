#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimates/input_check.h"
#include "multiple/comparison_table.h"
#include "multiple/correlation_matrix.h"
#include "multiple/delimited_text.h"
#include "multiple/table_number.h"

namespace cc::multi {
namespace {

struct Expected {
    std::string label;
    double r1, n1, r2, n2;
};

void expectRows(const ComparisonTable& table, const std::vector<Expected>& expected) {
    ASSERT_EQ(table.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ComparisonInput& row = table.rows[i];
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_TRUE(row.ok()) << row.error;
        EXPECT_EQ(row.label, expected[i].label);
        EXPECT_EQ(row.r1(), expected[i].r1);
        EXPECT_EQ(row.n1(), expected[i].n1);
        EXPECT_EQ(row.r2(), expected[i].r2);
        EXPECT_EQ(row.n2(), expected[i].n2);
    }
}

// The same two comparisons as each dialect writes them.
TEST(ComparisonTable, Dialects) {
    const std::vector<Expected> labelled = {{"women–men", 0.5, 50, 0.3, 60}, {"B, C", -0.25, 40, 0.1, 12}};
    struct Case {
        const char* name;
        std::string text;
        Delimiter delimiter;
        bool header;
    };
    const Case cases[] = {
        {"comma with header", "label,r1,n1,r2,n2\nwomen–men,0.5,50,0.3,60\n\"B, C\",-0.25,40,0.1,12\n",
         Delimiter::Comma, true},
        {"semicolon, decimal comma, CRLF, BOM", "\xEF\xBB\xBFPair;r1;n1;r2;n2\r\nwomen–men;0,5;50;0,3;60\r\nB, C;-0,25;40;0,1;12\r\n",
         Delimiter::Semicolon, true},
        {"tab clipboard, no header, no final line end", "women–men\t0,5\t50\t0,3\t60\nB, C\t-.25\t40\t1e-1\t12",
         Delimiter::Tab, false},
        {"quoted cells with quotes and blanks, empty lines, trailing empty cells",
         "\n\"women–men\" , \"0.5\",50,0.3,60,,\n\n  \"B, C\"  ,-0.25 , 40,0.1,12\n,,,,\n", Delimiter::Comma, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ComparisonTable table = readComparisonTable(c.text);
        EXPECT_EQ(table.delimiter, c.delimiter);
        EXPECT_EQ(table.hasHeader, c.header);
        expectRows(table, labelled);
    }
}

TEST(ComparisonTable, WithoutLabelsRowsAreNumbered) {
    expectRows(readComparisonTable("r1,n1,r2,n2\n.5,50,.3,60\n.1,20,.2,30\n"),
               {{"1", 0.5, 50, 0.3, 60}, {"2", 0.1, 20, 0.2, 30}});
    expectRows(readComparisonTable("0.5;50;0.3;60\n"), {{"1", 0.5, 50, 0.3, 60}});
}

// A saved table of results reads back: the columns are found by their names.
TEST(ComparisonTable, HeaderNamesPickTheColumns) {
    expectRows(readComparisonTable("label,z,N2,R2,n1,r1,p\nA\u2013B,1.2,60,.3,50,.5,.2\n,1,30,.2,20,.1,.5\n"),
               {{"A–B", 0.5, 50, 0.3, 60}, {"2", 0.1, 20, 0.2, 30}});
}

// A row that cannot be read fails alone, in its place, with a message that
// names what is wrong; the rows around it are read.
TEST(ComparisonTable, FailingRowsInTheMiddle) {
    const ComparisonTable table = readComparisonTable(
        "pair;r women;n women;r men;n men\n"
        "a;0,5;50;0,3;60\n"
        "b;0,5;fifty;0,3;60\n"
        "c;0,5;50;;60\n"
        "d;0,5;50\n"
        "e;0.5.1;50;0,3;60\n"
        "f;0,4;30;0,2;30\n");
    ASSERT_EQ(table.rows.size(), 6u);
    const std::pair<std::string, std::string> expected[] = {
        {"a", ""},
        {"b", "n1 is not a number ('fifty')"},
        {"c", "r2 is empty"},
        {"d", "expected r1, n1, r2 and n2, optionally after a label; the row has 3 fields"},
        {"e", "r1 is not a number ('0.5.1')"},
        {"f", ""},
    };
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        EXPECT_EQ(table.rows[i].label, expected[i].first);
        EXPECT_EQ(table.rows[i].error, expected[i].second);
    }
    EXPECT_EQ(table.rows[5].r1(), 0.4);
}

TEST(ComparisonTable, EmptyTextHasNoRows) {
    EXPECT_TRUE(readComparisonTable("").rows.empty());
    EXPECT_TRUE(readComparisonTable("\xEF\xBB\xBF\r\n\r\n").rows.empty());
    EXPECT_TRUE(readComparisonTable("r1,n1,r2,n2\n").rows.empty());
}

// A table read in pieces cut anywhere (inside the byte order mark, a CRLF,
// a quoted field, the first line that decides the delimiter) gives the rows
// the whole text gives.
TEST(ComparisonTableReader, PiecesCutAnywhereGiveTheWholeTable) {
    const std::vector<std::string> texts = {
        "\xEF\xBB\xBFlabel;r1;n1;r2;n2\r\n\"a;\r\nb\";0,5;50;0,3;60\r\nbad;x;50;0,3;60\r\n;;;;\r\nlast;0,2;30;0,1;40",
        "\n\n0.5,50,0.3,60\n0.5,50\n\"q \"\"x\"\"\",0.1,20,0.2,30,,\n",
        "r2\tn2\tr1\tn1\tlabel\n0,3\t60\t0,5\t50\tnamed\n",
        "only a line without an end",
        ""};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const ComparisonTable whole = readComparisonTable(text);
        for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
            std::vector<ComparisonInput> rows;
            ComparisonTableReader reader([&rows](ComparisonInput&& row) { rows.push_back(std::move(row)); });
            for (std::size_t at = 0; at < text.size(); at += pieceSize) reader.feed(std::string_view(text).substr(at, pieceSize));
            reader.finish();
            EXPECT_EQ(reader.delimiter(), whole.delimiter);
            EXPECT_EQ(reader.hasHeader(), whole.hasHeader);
            EXPECT_EQ(reader.rowCount(), whole.rows.size());
            ASSERT_EQ(rows.size(), whole.rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].label, whole.rows[i].label);
                EXPECT_EQ(rows[i].texts, whole.rows[i].texts);
                EXPECT_EQ(rows[i].values, whole.rows[i].values);
                EXPECT_EQ(rows[i].error, whole.rows[i].error);
            }
        }
    }
}

TEST(TableNumber, Forms) {
    struct Row {
        const char* text;
        Delimiter delimiter;
        std::optional<double> value;
    };
    const Row rows[] = {
        {"0.5", Delimiter::Comma, 0.5},      {"-.5", Delimiter::Comma, -0.5},   {"+5.", Delimiter::Comma, 5},
        {"1E3", Delimiter::Comma, 1000},     {"2e-1", Delimiter::Comma, 0.2},   {"0,5", Delimiter::Semicolon, 0.5},
        {"0,5", Delimiter::Tab, 0.5},        {"0.5", Delimiter::Semicolon, 0.5},
        {"0,5", Delimiter::Comma, std::nullopt},  // a comma inside a quoted CSV cell is no decimal separator
        {"", Delimiter::Comma, std::nullopt},      {".", Delimiter::Comma, std::nullopt},
        {"1e", Delimiter::Comma, std::nullopt},    {"1 000", Delimiter::Tab, std::nullopt},
        {"1.000,5", Delimiter::Tab, std::nullopt}, {"inf", Delimiter::Comma, std::nullopt},
        {"nan", Delimiter::Comma, std::nullopt},   {"1e400", Delimiter::Comma, std::nullopt},
        {"0x10", Delimiter::Comma, std::nullopt},  {"\u22120.5", Delimiter::Comma, std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(readTableNumber(row.text, row.delimiter), row.value) << row.text;
    EXPECT_EQ(tableNumberText(0.1, ','), "0,1");
    EXPECT_EQ(tableNumberText(-1e-7, '.'), "-1e-07");
}

TEST(DelimitedText, LinesQuoteOnlyWhatNeedsIt) {
    EXPECT_EQ(delimitedLine({"A–B", "0.5", "", "say \"hi\"", "x,y", " pad"}, Delimiter::Comma),
              "A–B,0.5,,\"say \"\"hi\"\"\",\"x,y\",\" pad\"");
    EXPECT_EQ(delimitedLine({"x,y", "a;b", "two\nlines"}, Delimiter::Semicolon), "x,y;\"a;b\";\"two\nlines\"");
    const std::vector<std::string> fields = {"a\tb", "\"", "line\r\nend", ""};
    const CellGrid back = readDelimitedText(delimitedLine(fields, Delimiter::Tab) + "\n", Delimiter::Tab);
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0], fields);
}

// Two small matrices of variables A, B, C: the first full, the second with
// its rows named and only the lower triangle filled. The pairs by hand:
// A–B (.5, .3), A–C (.2, .1), B–C (.4, .6).
TEST(CorrelationMatrices, LowerTrianglePairs) {
    const CorrelationMatrix first = readCorrelationMatrix("A,B,C\n1,.5,.2\n.5,1,.4\n.2,.4,1\n");
    const CorrelationMatrix second = readCorrelationMatrix(";A;B;C\r\nA;1\r\nB;0,3;1\r\nC;0,1;0,6;1\r\n");
    const std::vector<ComparisonInput> pairs = matrixPairs(first, "100", second, "80");
    ASSERT_EQ(pairs.size(), 3u);
    const Expected expected[] = {{"A–B", 0.5, 100, 0.3, 80}, {"A–C", 0.2, 100, 0.1, 80}, {"B–C", 0.4, 100, 0.6, 80}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(pairs[i].ok()) << pairs[i].error;
        EXPECT_EQ(pairs[i].label, expected[i].label);
        EXPECT_EQ(pairs[i].values, (std::array<double, 4>{expected[i].r1, expected[i].n1, expected[i].r2, expected[i].n2}));
    }
    EXPECT_EQ(pairs[2].texts, (std::array<std::string, 4>{".4", "100", "0,6", "80"}));
}

TEST(CorrelationMatrices, UpperTriangleAndFailingPairs) {
    const CorrelationMatrix upper = readCorrelationMatrix("\"\",\"A\",\"B\",\"C\"\nA,1,.5,\nB,,1,.4\nC,,,1\n");
    const CorrelationMatrix odd = readCorrelationMatrix("A\tB\tC\n1\t.5\t.2\n.6\t1\tx\n.2\tx\t1\n");
    const std::vector<ComparisonInput> pairs = matrixPairs(upper, "50", odd, "60");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].error, "A–B differs above and below the diagonal of the second matrix ('.6', '.5')");
    EXPECT_EQ(pairs[1].error, "A–C is missing in the first matrix");
    EXPECT_EQ(pairs[2].error, "B–C is not a number in the second matrix ('x')");
}

TEST(CorrelationMatrices, WholeMatrixErrors) {
    const auto messageOf = [](auto&& action) {
        try {
            action();
        } catch (const est::InputError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf([] { readCorrelationMatrix("A,B,C\n1,.5,.2\n.5,1,.4\n"); }),
              "a correlation matrix needs a header with the names of its variables and one row for each of them, "
              "two at least (found 3 names and 2 rows)");
    EXPECT_EQ(messageOf([] { readCorrelationMatrix(",A,B\nA,1,.5\nC,.5,1\n"); }),
              "row 2 of the matrix is named 'C' but column 2 is 'B'");
    EXPECT_EQ(messageOf([] { readCorrelationMatrix("A,B\n1,.5,.3\n.5,1\n"); }), "row 1 of the matrix has more than 2 values");
    const CorrelationMatrix ab = readCorrelationMatrix("A,B\n1,.5\n.5,1\n");
    const CorrelationMatrix ba = readCorrelationMatrix("B,A\n1,.5\n.5,1\n");
    EXPECT_EQ(messageOf([&] { matrixPairs(ab, "50", ba, "60"); }),
              "the two matrices must name the same variables in the same order");
    EXPECT_EQ(messageOf([&] { matrixPairs(ab, "fifty", ab, "60"); }), "n1 is not a number ('fifty')");
}

}  // namespace
}  // namespace cc::multi
