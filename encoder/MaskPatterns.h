// The eight data masks as packed rows, and the penalty weights applied to
// the rule counts. Shared by the mask stage and the kernels that score masks.
#pragma once

#include "encoder/PackedRows.h"
#include "encoder/VersionTable.h"

#include <array>

// Mask conditions; i is the row, j the column.
constexpr bool MaskCondition(int mask, int i, int j)
{
    switch (mask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    case 7: return ((i * j) % 3 + (i + j) % 2) % 2 == 0;
    default: return false;
    }
}

// Bit j of row i is set where the mask inverts module (i, j). Every
// condition repeats down the columns with a period dividing 12, so 12 rows
// per mask serve every row of every symbol, built at compile time.
inline constexpr int kMaskPeriod = 12;
using TMaskRows = std::array<std::array<TPackedRow, kMaskPeriod>, 8>;

constexpr TMaskRows BuildMaskRows()
{
    TMaskRows rows{};
    for (int m = 0; m < 8; ++m)
        for (int i = 0; i < kMaskPeriod; ++i)
            for (int j = 0; j < kMaxSymbolSize; ++j)
                if (MaskCondition(m, i, j)) rows[m][i].W[j >> 6] |= std::uint64_t{1} << (j & 63);
    return rows;
}

inline constexpr TMaskRows kMaskRows = BuildMaskRows();

// What the penalty rules count over one masked symbol. Rule 1 as windows of
// five equal modules and the windows that start a run; kernels that weigh
// rules 1 and 2 themselves put the weighted sum in Windows and leave Starts
// and Squares 0.
struct TRuleCounts {
    int Windows = 0, Starts = 0, Squares = 0, Finders = 0, Dark = 0;
};

// The penalty of the counts of a symbol of this size.
int MaskPenalty(const TRuleCounts& counts, int size);
