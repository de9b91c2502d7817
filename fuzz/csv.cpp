// The CSV batch reader on any bytes. Records come in line order; a sound
// record's fields, written out again as RFC 4180 (every field quoted,
// quotes doubled, CR LF), read back as the same fields with no error; and a
// record that is dropped as too long says so. The first byte sets a small
// record limit, so short inputs reach it: a kept record's fields and commas
// fit in it, and a dropped one keeps no fields.
#include "cli/Csv.h"
#include "fuzz/FuzzSupport.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<TCsvRecord> ReadAll(const std::string& text, std::size_t limit)
{
    std::istringstream in(text);
    TCsvReader reader(in, limit);
    std::vector<TCsvRecord> records;
    TCsvRecord record;
    while (reader.Next(record)) records.push_back(record);
    FUZZ_CHECK(reader.ReadError().empty());
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    if (size == 0) return 0;
    const std::size_t limit = 1 + input[0] % 64u;
    const std::string text(reinterpret_cast<const char*>(input) + 1, size - 1);
    const std::vector<TCsvRecord> records = ReadAll(text, limit);
    long lines = 1;
    for (char c : text) lines += c == '\n' || c == '\r';
    std::string canonical;
    std::vector<const TCsvRecord*> sound;
    long previous = 0;
    for (const TCsvRecord& r : records) {
        FUZZ_CHECK(r.Line > previous && r.Line <= lines, "record at line %ld after %ld (of %ld)", r.Line, previous,
                   lines);
        previous = r.Line;
        if (r.Error.rfind("the row is longer than", 0) == 0) FUZZ_CHECK(r.Fields.empty());
        if (!r.Error.empty()) continue;
        FUZZ_CHECK(!r.Fields.empty());
        std::size_t bytes = r.Fields.size() - 1;
        for (const std::string& f : r.Fields) bytes += f.size();
        FUZZ_CHECK(bytes <= limit, "a record of %zu bytes kept past the limit of %zu", bytes, limit);
        for (std::size_t i = 0; i < r.Fields.size(); ++i) {
            if (i) canonical += ',';
            canonical += '"';
            for (char c : r.Fields[i]) canonical += c == '"' ? std::string("\"\"") : std::string(1, c);
            canonical += '"';
        }
        canonical += "\r\n";
        sound.push_back(&r);
    }
    const std::vector<TCsvRecord> again = ReadAll(canonical, limit);
    FUZZ_CHECK(again.size() == sound.size(), "%zu sound records read back as %zu", sound.size(), again.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        FUZZ_CHECK(again[i].Error.empty(), "record %zu written out is malformed: %s", i + 1, again[i].Error.c_str());
        FUZZ_CHECK(again[i].Fields == sound[i]->Fields, "record %zu reads back with other fields", i + 1);
    }
    return 0;
}
