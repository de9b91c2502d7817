// Version table (ISO/IEC 18004:2006): Table 1 (codeword capacity, remainder
// bits), Table 3 (count indicator widths), Table 9 (error-correction blocks),
// Annex E Table E.1 (alignment pattern centres). Table 7's data codewords and
// capacities follow from Tables 1 and 9.
#include "VersionTable.h"

#include <cassert>

namespace {

struct TVersionRow {
    int TotalCodewords;
    int RemainderBits;
    int ECCodewords[4];      // all error-correction codewords of the level, L M Q H
    int Blocks[4][2];        // blocks of the short kind and of the long kind
};

// Table 1 and Table 9, one row per version.
constexpr TVersionRow kRows[kMaxVersion + 1] = {
    {0, 0, {0, 0, 0, 0}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {26, 0, {7, 10, 13, 17}, {{1, 0}, {1, 0}, {1, 0}, {1, 0}}},
    {44, 7, {10, 16, 22, 28}, {{1, 0}, {1, 0}, {1, 0}, {1, 0}}},
    {70, 7, {15, 26, 36, 44}, {{1, 0}, {1, 0}, {2, 0}, {2, 0}}},
    {100, 7, {20, 36, 52, 64}, {{1, 0}, {2, 0}, {2, 0}, {4, 0}}},
    {134, 7, {26, 48, 72, 88}, {{1, 0}, {2, 0}, {2, 2}, {2, 2}}},  // 5
    {172, 7, {36, 64, 96, 112}, {{2, 0}, {4, 0}, {4, 0}, {4, 0}}},
    {196, 0, {40, 72, 108, 130}, {{2, 0}, {4, 0}, {2, 4}, {4, 1}}},
    {242, 0, {48, 88, 132, 156}, {{2, 0}, {2, 2}, {4, 2}, {4, 2}}},
    {292, 0, {60, 110, 160, 192}, {{2, 0}, {3, 2}, {4, 4}, {4, 4}}},
    {346, 0, {72, 130, 192, 224}, {{2, 2}, {4, 1}, {6, 2}, {6, 2}}},  // 10
    {404, 0, {80, 150, 224, 264}, {{4, 0}, {1, 4}, {4, 4}, {3, 8}}},
    {466, 0, {96, 176, 260, 308}, {{2, 2}, {6, 2}, {4, 6}, {7, 4}}},
    {532, 0, {104, 198, 288, 352}, {{4, 0}, {8, 1}, {8, 4}, {12, 4}}},
    {581, 3, {120, 216, 320, 384}, {{3, 1}, {4, 5}, {11, 5}, {11, 5}}},
    {655, 3, {132, 240, 360, 432}, {{5, 1}, {5, 5}, {5, 7}, {11, 7}}},  // 15
    {733, 3, {144, 280, 408, 480}, {{5, 1}, {7, 3}, {15, 2}, {3, 13}}},
    {815, 3, {168, 308, 448, 532}, {{1, 5}, {10, 1}, {1, 15}, {2, 17}}},
    {901, 3, {180, 338, 504, 588}, {{5, 1}, {9, 4}, {17, 1}, {2, 19}}},
    {991, 3, {196, 364, 546, 650}, {{3, 4}, {3, 11}, {17, 4}, {9, 16}}},
    {1085, 3, {224, 416, 600, 700}, {{3, 5}, {3, 13}, {15, 5}, {15, 10}}},  // 20
    {1156, 4, {224, 442, 644, 750}, {{4, 4}, {17, 0}, {17, 6}, {19, 6}}},
    {1258, 4, {252, 476, 690, 816}, {{2, 7}, {17, 0}, {7, 16}, {34, 0}}},
    {1364, 4, {270, 504, 750, 900}, {{4, 5}, {4, 14}, {11, 14}, {16, 14}}},
    {1474, 4, {300, 560, 810, 960}, {{6, 4}, {6, 14}, {11, 16}, {30, 2}}},
    {1588, 4, {312, 588, 870, 1050}, {{8, 4}, {8, 13}, {7, 22}, {22, 13}}},  // 25
    {1706, 4, {336, 644, 952, 1110}, {{10, 2}, {19, 4}, {28, 6}, {33, 4}}},
    {1828, 4, {360, 700, 1020, 1200}, {{8, 4}, {22, 3}, {8, 26}, {12, 28}}},
    {1921, 3, {390, 728, 1050, 1260}, {{3, 10}, {3, 23}, {4, 31}, {11, 31}}},
    {2051, 3, {420, 784, 1140, 1350}, {{7, 7}, {21, 7}, {1, 37}, {19, 26}}},
    {2185, 3, {450, 812, 1200, 1440}, {{5, 10}, {19, 10}, {15, 25}, {23, 25}}},  // 30
    {2323, 3, {480, 868, 1290, 1530}, {{13, 3}, {2, 29}, {42, 1}, {23, 28}}},
    {2465, 3, {510, 924, 1350, 1620}, {{17, 0}, {10, 23}, {10, 35}, {19, 35}}},
    {2611, 3, {540, 980, 1440, 1710}, {{17, 1}, {14, 21}, {29, 19}, {11, 46}}},
    {2761, 3, {570, 1036, 1530, 1800}, {{13, 6}, {14, 23}, {44, 7}, {59, 1}}},
    {2876, 0, {570, 1064, 1590, 1890}, {{12, 7}, {12, 26}, {39, 14}, {22, 41}}},  // 35
    {3034, 0, {600, 1120, 1680, 1980}, {{6, 14}, {6, 34}, {46, 10}, {2, 64}}},
    {3196, 0, {630, 1204, 1770, 2100}, {{17, 4}, {29, 14}, {49, 10}, {24, 46}}},
    {3362, 0, {660, 1260, 1860, 2220}, {{4, 18}, {13, 32}, {48, 14}, {42, 32}}},
    {3532, 0, {720, 1316, 1950, 2310}, {{20, 4}, {40, 7}, {43, 22}, {10, 67}}},
    {3706, 0, {750, 1372, 2040, 2430}, {{19, 6}, {18, 31}, {34, 34}, {20, 61}}},  // 40
};

// Table 3: count indicator widths for numeric, alphanumeric, byte, Kanji in
// the version groups 1-9, 10-26 and 27-40.
constexpr int kCountBits[3][4] = {{10, 9, 8, 8}, {12, 11, 16, 10}, {14, 13, 16, 12}};

// Annex E: the alignment centres are spread evenly between 6 and Size - 7,
// the step rounded up to an even number; version 32 alone uses the step 26
// where the rule would give 28.
constexpr void FillAlignment(TVersionInfo& info)
{
    const int v = info.Version;
    if (v == 1) return;
    const int count = v / 7 + 2;
    const int last = info.Size - 7;
    const int step = v == 32 ? 26 : (last - 6 + (count - 1) * 2 - 1) / ((count - 1) * 2) * 2;
    info.AlignCount = count;
    info.AlignPos[0] = 6;
    for (int i = count - 1, pos = last; i >= 1; --i, pos -= step) info.AlignPos[i] = pos;
}

// Largest number of characters of one segment that fits the data bits.
constexpr int SegmentCapacity(int mode, int countBits, int dataBits)
{
    const int b = dataBits - 4 - countBits;
    switch (mode) {
    case 0: return 3 * (b / 10) + (b % 10 >= 7 ? 2 : b % 10 >= 4 ? 1 : 0);
    case 1: return 2 * (b / 11) + (b % 11 >= 6 ? 1 : 0);
    case 2: return b / 8;
    default: return b / 13;
    }
}


constexpr TVersionTable MakeVersionTable()
{
    TVersionTable table{};
    for (int v = 1; v <= kMaxVersion; ++v) {
        const TVersionRow& row = kRows[v];
        TVersionInfo& info = table[v];
        info = TVersionInfo{};
        info.Version = v;
        info.Size = 17 + 4 * v;
        info.TotalCodewords = row.TotalCodewords;
        info.RemainderBits = row.RemainderBits;
        const int group = v <= 9 ? 0 : v <= 26 ? 1 : 2;
        for (int m = 0; m < 4; ++m) info.CountBits[m] = kCountBits[group][m];
        for (int l = 0; l < 4; ++l) {
            TLevelInfo& level = info.Levels[l];
            const int shortBlocks = row.Blocks[l][0];
            const int longBlocks = row.Blocks[l][1];
            const int blocks = shortBlocks + longBlocks;
            const int dataCodewords = row.TotalCodewords - row.ECCodewords[l];
            const int ecPerBlock = row.ECCodewords[l] / blocks;
            const int shortData = dataCodewords / blocks;
            level.DataCodewords = dataCodewords;
            level.GroupCount = longBlocks > 0 ? 2 : 1;
            level.Groups[0] = {shortBlocks, shortData + ecPerBlock, shortData, ecPerBlock / 2};
            if (longBlocks > 0)
                level.Groups[1] = {longBlocks, shortData + 1 + ecPerBlock, shortData + 1, ecPerBlock / 2};
            for (int m = 0; m < 4; ++m)
                level.Capacity[m] = SegmentCapacity(m, info.CountBits[m], dataCodewords * 8);
            assert(shortBlocks * shortData + longBlocks * (shortData + 1) == dataCodewords);
            assert(ecPerBlock * blocks == row.ECCodewords[l]);
        }
        FillAlignment(info);
    }
    // Correctable r of the standard's Table 9: half the EC codewords, except
    // for the few small symbols where misdecode protection p is reserved.
    table[1].Levels[0].Groups[0].Correctable = 2;   // 1-L: (26,19,2)
    table[1].Levels[1].Groups[0].Correctable = 4;   // 1-M: (26,16,4)
    table[1].Levels[2].Groups[0].Correctable = 6;   // 1-Q: (26,13,6)
    table[1].Levels[3].Groups[0].Correctable = 8;   // 1-H: (26,9,8)
    table[2].Levels[0].Groups[0].Correctable = 4;   // 2-L: (44,34,4)
    table[3].Levels[0].Groups[0].Correctable = 7;   // 3-L: (70,55,7)
    return table;
}

}  // namespace

// Built by the compiler: read-only, shared by every component in the process.
constinit const TVersionTable kVersionTable = MakeVersionTable();

void InitVersionTable(TVersionTable& table)
{
    table = kVersionTable;
}
