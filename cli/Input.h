// Reading the text of standard input without letting it grow past what a
// run can use.
#pragma once

#include <cstddef>
#include <istream>
#include <cstdint>
#include <string>
#include <vector>

// More than any run can encode, even with ~hex~ escapes: reading stops here.
inline constexpr std::size_t kMaxStandardInputBytes = 10u << 20;

enum class TReadStatus { Ok, TooLarge, Failed };

// Reads the stream to its end into `text`, in chunks, but never keeps more
// than `limit` bytes: one byte more stops the reading with TooLarge (text
// then holds `limit` bytes). Failed when the stream reports a read error.
TReadStatus ReadBounded(std::istream& in, std::size_t limit, std::string& text);

// Reads a whole file into `bytes`, refusing one larger than `limit` bytes;
// false with the reason (strerror's text, or "the file is larger than N
// MiB") when it cannot.
bool ReadFileBounded(const std::string& path, std::size_t limit, std::vector<std::uint8_t>* bytes, std::string* reason);
