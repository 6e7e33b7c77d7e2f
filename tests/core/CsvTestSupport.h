#pragma once
// Reading CSV files back as a spreadsheet reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numtext/NumberText.h"
#include "tests/core/ExportTestSupport.h"

namespace vantrel::test {

using Records = std::vector<std::vector<std::string>>;

// An RFC 4180 reader: records end with CR LF, fields are separated by commas,
// a field in double quotes may hold commas, line breaks and doubled quotes.
// Fails the test on anything else (a bare LF, text after a closing quote, a
// missing final CR LF).
inline Records ParseCsv(const std::string& text) {
    Records records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= n) {
                    ADD_FAILURE() << "quoted field not closed";
                    return records;
                }
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(text[i++]);
            }
        } else {
            while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n' && text[i] != '"') field.push_back(text[i++]);
        }
        if (i < n && text[i] == ',') {
            record.push_back(std::move(field));
            field.clear();
            ++i;
            continue;
        }
        if (i + 1 < n && text[i] == '\r' && text[i + 1] == '\n') {
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
            i += 2;
            continue;
        }
        ADD_FAILURE() << "unexpected character at offset " << i;
        return records;
    }
    EXPECT_TRUE(record.empty() && field.empty()) << "the last record has no CR LF";
    return records;
}

// Each number cell carries its value to 15 digits, and its text is the
// 15-digit text of the number it reads as: reading and writing again gives
// the same cell.
inline void ExpectCell(const std::string& cell, long double value) {
    ExpectFifteenDigits(cell, value);
    EXPECT_EQ(numtext::FormatGeneral(ReadNumber(cell), 15, '.'), cell);
}

}  // namespace vantrel::test
