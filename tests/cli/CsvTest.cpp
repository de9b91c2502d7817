// The CSV reader against RFC 4180's own examples and the ways spreadsheets
// and hand-edited files break them.
#include "cli/Csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct TReadBack {
    std::vector<std::string> Fields;
    long Line;
    std::string Error;
};

std::vector<TReadBack> ReadAll(const std::string& text)
{
    std::istringstream in(text);
    TCsvReader reader(in);
    TCsvRecord record;
    std::vector<TReadBack> records;
    while (reader.Next(record)) records.push_back({record.Fields, record.Line, record.Error});
    return records;
}

TEST(Csv, RecordsAsRfc4180WritesThem)
{
    using R = std::vector<TReadBack>;
    struct TCase {
        const char* Name;
        std::string Input;
        R Expected;
    };
    const TCase cases[] = {
        {"crlf and last line without break", "a,b\r\nc,d", R{{{"a", "b"}, 1, ""}, {{"c", "d"}, 2, ""}}},
        {"lf only, empty fields", "a,,\n,\n", R{{{"a", "", ""}, 1, ""}, {{"", ""}, 2, ""}}},
        {"quotes hold commas, breaks and doubled quotes",
         "\"x, y\",\"line1\r\nline2\",\"say \"\"hi\"\"\"\r\nnext,1\r\n",
         R{{{"x, y", "line1\r\nline2", "say \"hi\""}, 1, ""}, {{"next", "1"}, 3, ""}}},
        {"empty quoted field", "\"\",b\n", R{{{"", "b"}, 1, ""}}},
        {"blank lines skipped, lines still counted", "a\n\n\r\nb\n", R{{{"a"}, 1, ""}, {{"b"}, 4, ""}}},
        {"byte-order mark dropped", "\xEF\xBB\xBFtext\nx\n", R{{{"text"}, 1, ""}, {{"x"}, 2, ""}}},
        {"spaces belong to the field", " a , b \n", R{{{" a ", " b "}, 1, ""}}},
        {"lone CR ends a record", "a\rb\r", R{{{"a"}, 1, ""}, {{"b"}, 2, ""}}},
        {"empty input", "", R{}},
        // Malformed records end where the rules say, so the next one reads.
        {"quote inside an unquoted field", "ab\"c,d\nok\n",
         R{{{"ab\"c", "d"}, 1, "a quote inside a field that does not begin with one"}, {{"ok"}, 2, ""}}},
        {"text after a closing quote", "\"ab\"c,d\nok\n",
         R{{{"abc", "d"}, 1, "text after the closing quote of a field"}, {{"ok"}, 2, ""}}},
        {"quoted field open at the end", "ok\n\"abc\n", R{{{"ok"}, 1, ""}, {{"abc\n"}, 2, "a quoted field is not closed"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const R got = ReadAll(c.Input);
        ASSERT_EQ(got.size(), c.Expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Fields, c.Expected[i].Fields);
            EXPECT_EQ(got[i].Line, c.Expected[i].Line);
            EXPECT_EQ(got[i].Error, c.Expected[i].Error);
        }
    }
}

// A record past the size limit is dropped whole without being kept in
// memory, and the reader goes on after it. Commas count: a line of them
// alone would otherwise make a field object per byte.
TEST(Csv, OverlongRecordIsReportedAndSkipped)
{
    const std::size_t limit = TCsvReader::kMaxRecordBytes;
    const std::string over = "the row is longer than 1 MiB";
    struct TCase {
        const char* Name;
        std::string Row;
        bool Kept;
    };
    const TCase cases[] = {
        {"quoted field", "\"" + std::string(limit + 10, 'x') + "\",y", false},
        {"commas only", std::string(3 * limit, ','), false},
        {"fields and commas at the limit", std::string(limit / 2, 'x') + "," + std::string(limit / 2 - 1, 'y'), true},
        {"fields and commas one past", std::string(limit / 2, 'x') + "," + std::string(limit / 2, 'y'), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto got = ReadAll("a\n" + c.Row + "\nb\n");
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[1].Error, c.Kept ? "" : over);
        EXPECT_EQ(got[1].Fields.size(), c.Kept ? 2u : 0u);
        EXPECT_EQ(got[2].Fields, std::vector<std::string>{"b"});
    }
}

// Every byte of a record counts toward the limit: field bytes, the commas
// between them and a partial byte-order mark kept as text.
TEST(Csv, LimitCountsEveryByteOfARecord)
{
    struct TCase {
        std::string Input;
        bool Kept;
    };
    const TCase cases[] = {
        {"ab,c", true}, {"ab,cd", false}, {",,,,", true}, {",,,,,", false},
        {"\"a\"\"\",b", true},  // quotes are not counted, a doubled one counts once
        {"\xEF\xBB" "ab", true}, {"\xEF\xBB" "abc", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Input);
        std::istringstream in(c.Input);
        TCsvReader reader(in, 4);
        TCsvRecord record;
        ASSERT_TRUE(reader.Next(record));
        EXPECT_EQ(record.Error, c.Kept ? "" : "the row is longer than 4 bytes");
        EXPECT_EQ(record.Fields.empty(), !c.Kept);
    }
}

}  // namespace
