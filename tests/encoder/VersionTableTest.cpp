// Consistency of the version table over all 160 version/level pairs and the
// rows the standard prints.
#include "tests/encoder/TestableQRCode.h"

#include <gtest/gtest.h>

namespace {

// Function modules of a version: finders with separators and format areas,
// timing, alignment patterns, version areas, the dark module.
int FunctionModules(int v)
{
    const int s = 17 + 4 * v;
    const int a = v == 1 ? 0 : v / 7 + 2;
    const int alignments = a == 0 ? 0 : a * a - 3;
    const int alignOnTiming = a == 0 ? 0 : 2 * (a - 2);  // overlap 5 modules each with a timing line
    int n = 3 * 64 + 2 * 15 + 1;                           // finders+separators, format, dark module
    n += 2 * (s - 16);                                     // timing lines
    n += alignments * 25 - alignOnTiming * 5;
    if (v >= 7) n += 36;
    return n;
}

TEST(VersionTable, InvariantsOfEveryVersionAndLevel)
{
    TTestableQRCode q;
    int singleGroup = 0;
    int singleBlock = 0;
    for (int v = 1; v <= 40; ++v) {
        const TVersionInfo& info = q.VersionTable[v];
        SCOPED_TRACE(v);
        EXPECT_EQ(info.Version, v);
        EXPECT_EQ(info.Size, 17 + 4 * v);
        EXPECT_EQ(8 * info.TotalCodewords + info.RemainderBits, info.Size * info.Size - FunctionModules(v));
        for (int l = 0; l < 4; ++l) {
            const TLevelInfo& level = info.Levels[l];
            const TBlockGroup& g1 = level.Groups[0];
            const TBlockGroup& g2 = level.Groups[1];
            EXPECT_EQ(level.DataCodewords, g1.Blocks * g1.DataCodewords + g2.Blocks * g2.DataCodewords);
            EXPECT_EQ(info.TotalCodewords, g1.Blocks * g1.Codewords + g2.Blocks * g2.Codewords);
            if (level.GroupCount == 2) {
                EXPECT_EQ(g2.Codewords, g1.Codewords + 1);
                EXPECT_EQ(g2.DataCodewords, g1.DataCodewords + 1);
            } else {
                EXPECT_EQ(g2.Blocks, 0);
                ++singleGroup;
                singleBlock += g1.Blocks == 1;
            }
            EXPECT_LE(g1.DataCodewords + (level.GroupCount - 1), kMaxBlockDataCodewords);
        }
        if (info.AlignCount > 0) {
            EXPECT_EQ(info.AlignPos[0], 6);
            EXPECT_EQ(info.AlignPos[info.AlignCount - 1], info.Size - 7);
        }
    }
    EXPECT_EQ(singleGroup, 32);
    EXPECT_EQ(singleBlock, 12);
}

TEST(VersionTable, RowsOfTheStandard)
{
    TTestableQRCode q;
    const auto& t = q.VersionTable;
    // Version 5: L one block (134,108), Q 2x(33,15) + 2x(34,16).
    EXPECT_EQ(t[5].Levels[0].Groups[0].Blocks, 1);
    EXPECT_EQ(t[5].Levels[0].Groups[0].DataCodewords, 108);
    EXPECT_EQ(t[5].Levels[2].Groups[0].Codewords, 33);
    EXPECT_EQ(t[5].Levels[2].Groups[1].Blocks, 2);
    // Version 40-H: 20x(45,15) + 61x(46,16).
    EXPECT_EQ(t[40].Levels[3].Groups[0].Blocks, 20);
    EXPECT_EQ(t[40].Levels[3].Groups[1].Blocks, 61);
    EXPECT_EQ(t[40].Levels[3].Groups[1].Codewords, 46);
    // Capacities of 1-L and 40-L: numeric, alphanumeric, byte, Kanji.
    EXPECT_EQ(t[1].Levels[0].Capacity, (std::array<int, 4>{41, 25, 17, 10}));
    EXPECT_EQ(t[40].Levels[0].Capacity, (std::array<int, 4>{7089, 4296, 2953, 1817}));
    // Alignment centres: the irregular version 32 and the last version.
    EXPECT_EQ(t[32].AlignCount, 6);
    EXPECT_EQ(t[32].AlignPos, (std::array<int, 7>{6, 34, 60, 86, 112, 138, 0}));
    EXPECT_EQ(t[40].AlignPos, (std::array<int, 7>{6, 30, 58, 86, 114, 142, 170}));
    EXPECT_EQ(t[7].AlignPos, (std::array<int, 7>{6, 22, 38, 0, 0, 0, 0}));
    EXPECT_EQ(t[1].AlignCount, 0);
    // Second and third centres of every version, from the standard's Table E.1.
    const int second[41] = {0, 0, 18, 22, 26, 30, 34, 22, 24, 26, 28, 30, 32, 34, 26, 26, 26, 30, 30, 30, 34,
                            28, 26, 30, 28, 32, 30, 34, 26, 30, 26, 30, 34, 30, 34, 30, 24, 28, 32, 26, 30};
    const int third[41] = {0, 0, 0, 0, 0, 0, 0, 38, 42, 46, 50, 54, 58, 62, 46, 48, 50, 54, 56, 58, 62,
                           50, 50, 54, 54, 58, 58, 62, 50, 54, 52, 56, 60, 58, 62, 54, 50, 54, 58, 54, 58};
    for (int v = 2; v <= 40; ++v) {
        EXPECT_EQ(t[v].AlignPos[1], second[v]) << v;
        if (v >= 7) {
            EXPECT_EQ(t[v].AlignPos[2], third[v]) << v;
        }
    }
    // Remainder bits.
    for (int v = 1; v <= 40; ++v) {
        const int expected = (v >= 2 && v <= 6) ? 7 : (v >= 14 && v <= 20) || (v >= 28 && v <= 34) ? 3
                           : (v >= 21 && v <= 27) ? 4 : 0;
        EXPECT_EQ(t[v].RemainderBits, expected) << v;
    }
    // Count indicator widths change only between 9/10 and 26/27.
    for (int v = 2; v <= 40; ++v)
        EXPECT_EQ(t[v].CountBits != t[v - 1].CountBits, v == 10 || v == 27) << v;
}

}  // namespace
