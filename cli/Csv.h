// A streaming reader of CSV as RFC 4180 writes it: fields separated by
// commas, records by CR LF (LF alone and CR alone are taken too), fields in
// double quotes may hold commas, line breaks and doubled quotes. One record
// is held at a time, so memory stays flat over any length of file.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

struct TCsvRecord {
    std::vector<std::string> Fields;
    long Line = 0;       // line of the input where the record begins, 1-based
    std::string Error;   // why the record is malformed; empty when it is sound
};

class TCsvReader {
public:
    // Longest record kept, in bytes of its fields and the commas between
    // them; a longer one is read to its end and reported as malformed with
    // its fields dropped.
    static constexpr std::size_t kMaxRecordBytes = 1 << 20;

    explicit TCsvReader(std::istream& in, std::size_t maxRecordBytes = kMaxRecordBytes)
        : FIn(*in.rdbuf()), FMaxRecordBytes(maxRecordBytes)
    {
    }

    // Reads the next record into `record`; false at the end of the input.
    // Lines with no character at all are skipped; a UTF-8 byte-order mark at
    // the start is dropped. A malformed record still ends where RFC 4180
    // says it does, so the records after it are read as written:
    //   a quote inside an unquoted field is kept as a character,
    //   text after a closing quote is kept,
    //   a quoted field still open at the end of the input ends there.
    // A failure of the stream itself ends the input: Next returns false and
    // ReadError says why.
    bool Next(TCsvRecord& record);
    const std::string& ReadError() const { return FReadError; }

private:
    bool ReadRecord(TCsvRecord& record);

    std::streambuf& FIn;
    std::size_t FMaxRecordBytes;
    std::string FReadError;
    long FLine = 1;
    bool FStarted = false;
};
