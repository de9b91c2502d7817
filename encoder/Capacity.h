// What one symbol can hold, for the front ends' "too long" messages: the
// alphanumeric set, and the most characters of the densest mode that holds
// the whole of some data at version 40. The words are the front ends'; the
// numbers come from here.
#pragma once

#include <string_view>

// The 45 characters of the alphanumeric mode, in value order (value = index).
inline constexpr std::string_view kAlphanumericSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

constexpr bool IsAlphanumeric(char c)
{
    return c != 0 && kAlphanumericSet.find(c) != std::string_view::npos;
}

// The mode all of the data can go in: counted in digits, alphanumeric
// characters or bytes.
enum class TCapacityUnit { Digits, Characters, Bytes };

struct TTooLong {
    int Length = 0;                          // of the data, in Unit
    TCapacityUnit Unit = TCapacityUnit::Bytes;
    int Most = 0;                            // that fit at version 40 at Level
    char Level = 'L';                        // 'L', 'M', 'Q' or 'H'
};

// `bytes` is the prepared data; a UTF-8 declaration takes 12 bits, which
// costs one byte of the capacity. Level is 0..3 for L, M, Q, H.
TTooLong TooLongFigures(std::string_view bytes, int level, bool declaresUtf8);
