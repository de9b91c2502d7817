// RFC 4180 records, one at a time, straight from the stream buffer.
#include "cli/Csv.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

}  // namespace

bool TCsvReader::Next(TCsvRecord& record)
{
    if (!FReadError.empty()) return false;
    // A file stream reports a failed read (a folder, an I/O error) by throwing
    // from its buffer.
    errno = 0;
    try {
        return ReadRecord(record);
    } catch (const std::exception& e) {
        FReadError = errno != 0 ? std::strerror(errno) : e.what();
        record.Fields.clear();
        return false;
    }
}

bool TCsvReader::ReadRecord(TCsvRecord& record)
{
    record.Fields.clear();
    record.Error.clear();
    std::string partialMark;
    if (!FStarted) {
        FStarted = true;
        // Spreadsheets put a byte-order mark before the header.
        static constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
        std::size_t matched = 0;
        while (matched < 3 && FIn.sgetc() == kBom[matched]) {
            FIn.sbumpc();
            ++matched;
        }
        // A partial mark is part of the first field.
        if (matched > 0 && matched < 3) partialMark.assign(reinterpret_cast<const char*>(kBom), matched);
    }

    // Skip empty lines.
    for (;;) {
        const int c = FIn.sgetc();
        if (c == '\n') {
            FIn.sbumpc();
            ++FLine;
        } else if (c == '\r') {
            FIn.sbumpc();
            if (FIn.sgetc() == '\n') FIn.sbumpc();
            ++FLine;
        } else if (c == kEnd && partialMark.empty()) {
            return false;
        } else {
            break;
        }
    }
    record.Line = FLine;
    record.Fields.emplace_back();

    std::size_t bytes = 0;
    bool tooLong = false;
    auto note = [&](const char* why) {
        if (record.Error.empty()) record.Error = why;
    };
    // Past the limit the fields go at once: a line of commas alone would
    // otherwise grow a field object per byte.
    auto count = [&] {
        if (++bytes <= FMaxRecordBytes) return true;
        if (!tooLong) {
            tooLong = true;
            std::vector<std::string>().swap(record.Fields);
            record.Fields.emplace_back();
        }
        return false;
    };
    auto append = [&](char ch) {
        if (count()) record.Fields.back() += ch;
    };
    for (char ch : partialMark) append(ch);
    bool fieldStart = true;
    bool quoted = false;
    for (;;) {
        int c = FIn.sbumpc();
        if (quoted) {
            if (c == kEnd) {
                note("a quoted field is not closed");
                break;
            }
            if (c == '"') {
                if (FIn.sgetc() == '"') {
                    FIn.sbumpc();
                    append('"');
                } else {
                    quoted = false;
                    // Only a separator or the end of the record may follow.
                    const int next = FIn.sgetc();
                    if (next != ',' && next != '\r' && next != '\n' && next != kEnd)
                        note("text after the closing quote of a field");
                }
                continue;
            }
            if (c == '\n') ++FLine;
            if (c == '\r' && FIn.sgetc() != '\n') ++FLine;
            append(static_cast<char>(c));
            continue;
        }
        if (c == kEnd) break;
        if (c == '\n' || c == '\r') {
            if (c == '\r' && FIn.sgetc() == '\n') FIn.sbumpc();
            ++FLine;
            break;
        }
        if (c == ',') {
            if (count()) record.Fields.emplace_back();
            fieldStart = true;
            continue;
        }
        if (c == '"') {
            if (fieldStart && record.Fields.back().empty()) {
                quoted = true;
                fieldStart = false;
                continue;
            }
            note("a quote inside a field that does not begin with one");
        }
        fieldStart = false;
        append(static_cast<char>(c));
    }
    if (tooLong) {
        record.Fields.clear();
        record.Error = FMaxRecordBytes == kMaxRecordBytes ? std::string("the row is longer than 1 MiB")
                                                          : "the row is longer than " + std::to_string(FMaxRecordBytes) +
                                                                " bytes";
    }
    return true;
}
