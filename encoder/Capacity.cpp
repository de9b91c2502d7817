/*
 * Works out the figures for a "too long" message: the data's length, the densest mode that holds
 * all of it, and the most that mode carries at version 40 and the given level, one less when a
 * UTF-8 declaration is written.
 */
#include "encoder/Capacity.h"

#include "encoder/VersionTable.h"

#include <algorithm>
#include <cstddef>

TTooLong TooLongFigures(std::string_view bytes, int level, bool declaresUtf8)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    TTooLong result;
    result.Length = static_cast<int>(bytes.size());
    // Capacity columns: numeric, alphanumeric, byte. No data counts as bytes.
    int mode = 2;
    if (!bytes.empty() && std::all_of(bytes.begin(), bytes.end(), isDigit)) {
        mode = 0;
        result.Unit = TCapacityUnit::Digits;
    } else if (!bytes.empty() && std::all_of(bytes.begin(), bytes.end(), IsAlphanumeric)) {
        mode = 1;
        result.Unit = TCapacityUnit::Characters;
    }
    // Only the low two bits pick the level, so 4 reads as L and 7 as H.
    const int l = level & 3;
    result.Most = kVersionTable[kMaxVersion].Levels[static_cast<std::size_t>(l)].Capacity[static_cast<std::size_t>(mode)] -
                  (declaresUtf8 ? 1 : 0);
    result.Level = "LMQH"[l];
    return result;
}
