// The rows whose texts could be the widest of each column, chosen by
// character count: checked against the literal answer (every different text,
// sorted by length) on tables of many shapes, and on the shapes that make a
// careless pass slow or wrong (floods of one text, short rows, ties).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "inputs/LongestTexts.h"

namespace vantrel {
namespace {

std::string_view TextAt(const TableRows& rows, std::size_t row, std::size_t column) {
    const TableRowView view = rows[row];
    if (column == 0) return view.Name;
    return column - 1 < view.Cells.size() ? view.Cells[column - 1] : std::string_view();
}

// The literal answer: every different non-empty text of the column with the
// row it first stands in, longest first, earlier row first.
std::vector<std::pair<std::string, std::size_t>> AllTexts(const TableRows& rows, std::size_t column) {
    std::map<std::string, std::size_t> first;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string_view text = TextAt(rows, r, column);
        if (!text.empty()) first.emplace(std::string(text), r);
    }
    std::vector<std::pair<std::string, std::size_t>> out(first.begin(), first.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        if (a.first.size() != b.first.size()) return a.first.size() > b.first.size();
        return a.second < b.second;
    });
    return out;
}

// A table whose texts repeat and vary in length, with rows of 0 to 12 cells.
TableRows RandomTable(unsigned seed, std::size_t count) {
    std::mt19937 random(seed);
    std::vector<std::string> pool;
    for (int i = 0; i < 40; ++i) {
        const std::size_t length = random() % 9;
        std::string text;
        for (std::size_t k = 0; k < length; ++k) text += static_cast<char>('0' + random() % 3);
        pool.push_back(text);
    }
    TableRows rows;
    for (std::size_t r = 0; r < count; ++r) {
        rows.StartRow(pool[random() % pool.size()]);
        const std::size_t cells = random() % 13;
        for (std::size_t c = 0; c < cells; ++c) rows.AddCell(pool[random() % pool.size()]);
    }
    return rows;
}

TEST(LongestTextRows, AgreesWithSortingEveryText) {
    struct Case {
        unsigned seed;
        std::size_t rows;
        std::size_t perColumn;
    };
    const Case cases[] = {{1, 0, 5},   {2, 1, 5},    {3, 50, 1},  {4, 50, 3},   {5, 200, 8},
                          {6, 500, 64}, {7, 2000, 2}, {8, 300, 1000}, {9, 1000, static_cast<std::size_t>(-1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        const TableRows rows = RandomTable(c.seed, c.rows);
        const auto found = LongestTextRows(rows, 11, c.perColumn);
        ASSERT_EQ(found.size(), 11u);
        for (std::size_t column = 0; column < 11; ++column) {
            SCOPED_TRACE("column " + std::to_string(column));
            const auto all = AllTexts(rows, column);
            const std::size_t expected = std::min(c.perColumn, all.size());
            ASSERT_EQ(found[column].size(), expected);
            std::set<std::string> seen;
            for (std::size_t k = 0; k < expected; ++k) {
                const std::string text(TextAt(rows, found[column][k], column));
                // The same length as the literal answer's k-th text: so the
                // longest texts are all there, whichever wins a tie.
                EXPECT_EQ(text.size(), all[k].first.size()) << k;
                EXPECT_TRUE(seen.insert(text).second) << "twice: " << text;
                // Each text is taken from the first row that holds it.
                const auto literal = std::find_if(all.begin(), all.end(), [&](const auto& t) { return t.first == text; });
                ASSERT_NE(literal, all.end());
                EXPECT_EQ(found[column][k], literal->second);
            }
            // With room for all, every different text is there: a view fitting
            // on these rows measures exactly what measuring every row would.
            if (c.perColumn >= all.size()) {
                EXPECT_EQ(seen.size(), all.size());
            }
        }
    }
}

TEST(LongestTextRows, ShapesThatStressThePass) {
    // Names T0..T1500: the 5-character names start at T1000, and the
    // earliest of them are kept.
    {
        TableRows rows;
        for (int i = 0; i <= 1500; ++i) rows.StartRow("T" + std::to_string(i));
        const auto found = LongestTextRows(rows, 11, 3);
        EXPECT_EQ(found[0], (std::vector<std::size_t>{1000, 1001, 1002}));
        for (std::size_t c = 1; c < 11; ++c) EXPECT_TRUE(found[c].empty()) << c;
    }
    // A flood of one text and one longer text: two rows, not 64 copies.
    {
        TableRows rows;
        for (int i = 0; i < 100000; ++i) {
            rows.StartRow("");
            rows.AddCell(i == 777 ? "-1" : "0");
        }
        const auto found = LongestTextRows(rows, 11, 64);
        EXPECT_TRUE(found[0].empty());
        EXPECT_EQ(found[1], (std::vector<std::size_t>{777, 0}));
    }
    // Short rows: a cell a row does not have is not a text of that row; a
    // column no row reaches has none; cells past the columns asked are left.
    {
        const TableRows rows{{"A", {"1", ""}}, {"", {"22"}}, {"BB", {"3", "4", "5"}}};
        const auto found = LongestTextRows(rows, 3, 10);
        ASSERT_EQ(found.size(), 3u);
        EXPECT_EQ(found[0], (std::vector<std::size_t>{2, 0}));
        EXPECT_EQ(found[1], (std::vector<std::size_t>{1, 0, 2}));
        EXPECT_EQ(found[2], (std::vector<std::size_t>{2}));
    }
    // Nothing asked, nothing found.
    {
        const TableRows rows{{"A", {"1"}}};
        EXPECT_TRUE(LongestTextRows(rows, 0, 5).empty());
        const auto none = LongestTextRows(rows, 2, 0);
        ASSERT_EQ(none.size(), 2u);
        EXPECT_TRUE(none[0].empty());
        EXPECT_TRUE(none[1].empty());
    }
}

// A longer text met late pushes out the shortest kept one, and a text given
// up never comes back with a later row.
TEST(LongestTextRows, LaterLongerTextsReplaceTheShortest) {
    const TableRows rows{{"a", {}}, {"bb", {}}, {"a", {}}, {"ccc", {}}, {"bb", {}}, {"dddd", {}}, {"a", {}}};
    EXPECT_EQ(LongestTextRows(rows, 1, 2)[0], (std::vector<std::size_t>{5, 3}));
    EXPECT_EQ(LongestTextRows(rows, 1, 3)[0], (std::vector<std::size_t>{5, 3, 1}));
    EXPECT_EQ(LongestTextRows(rows, 1, 9)[0], (std::vector<std::size_t>{5, 3, 1, 0}));
}

}  // namespace
}  // namespace vantrel
