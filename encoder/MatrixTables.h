// Positions shared by the layout (which reserves them) and the format step
// (which writes them). A negative coordinate n stands for Size + n.
#pragma once

#include "encoder/VersionTable.h"

#include <cstdint>

extern const std::int8_t kFormatInfoPositions[2][15][2];
extern const std::int8_t kDarkModulePosition[2];
extern const std::int32_t kVersionInfoWords[kMaxVersion + 1];

// Entry d (0..17) of the version information: copy 0 is the 3 x 6 block above
// the bottom-left finder, filled column by column; copy 1 the 6 x 3 block left
// of the top-right finder, filled row by row.
inline int VersionInfoRow(int copy, int d, int size) { return copy == 0 ? size - 11 + d % 3 : d / 3; }
inline int VersionInfoColumn(int copy, int d, int size) { return copy == 0 ? d / 3 : size - 11 + d % 3; }

// The 15-bit format information word of a level (0 L .. 3 H) and mask 0..7.
int FormatWord(int level, int mask);
