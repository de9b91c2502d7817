// Penalty score, mask choice and format information. The score follows this
// encoder's own rules (one light module around the 1:1:3:1:1 pattern, the
// dark percentage truncated), so the expected figures are worked by hand.
#include "tests/encoder/ReferenceSymbol.h"
#include "tests/encoder/TestableQRCode.h"
#include "encoder/MatrixTables.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace {

// A bare matrix of the given version's size with the given dark modules,
// scored by every kernel table (which must agree).
struct TBoard : TReferenceSymbol {
    explicit TBoard(int version) : TReferenceSymbol(TReferenceSymbol::Bare(version)) {}
    void Dark(int r, int c) { SetDark(r, c, true); }
    void Row(int r, int c0, const char* pattern)
    {
        for (int i = 0; pattern[i]; ++i)
            if (pattern[i] == '#') Dark(r, c0 + i);
    }
    int MaskPenalty() const
    {
        const std::vector<int> scores = PenaltyByEveryKernel(*this);
        for (const int score : scores) EXPECT_EQ(score, scores.front());
        return scores.front();
    }
};

TEST(Penalty, AllLightSymbols)
{
    EXPECT_EQ(TBoard(1).MaskPenalty(), 2098);  // 798 runs + 1200 blocks + 100 proportion
    EXPECT_EQ(TBoard(2).MaskPenalty(), 2978);
}

TReferenceSymbol::TScore ReferencePenalty(const TReferenceSymbol& b)
{
    return b.Penalty();
}

TEST(Penalty, HandCountedBoard)
{
    // Row 10 holds dark, light, dark x3, light, dark at the left edge, all
    // else light: runs 392 + 384, blocks 3 x 386, one finder-like 40,
    // 5 dark of 441 = 1 % -> 90.
    TBoard b(1);
    b.Row(10, 0, "#-###-#");
    EXPECT_EQ(b.MaskPenalty(), 776 + 1158 + 40 + 90);
}

// Rule 3 wants one light module or the edge on both sides, and only the
// pattern one module wide.
TEST(Penalty, FinderLikePatternNeedsOneLightModuleOrTheEdge)
{
    struct TCase {
        const char* Name;
        int Column;
        const char* Row;
        int Finders;
    };
    const TCase cases[] = {
        {"at the left edge", 0, "#-###-#", 1},
        {"at the right edge", 14, "#-###-#", 1},
        {"one light module each side", 5, "#-###-#", 1},
        {"dark module before", 4, "##-###-#", 0},
        {"dark module after", 5, "#-###-##", 0},
        {"twice as wide", 2, "##--######--##", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoard row(1);
        row.Row(10, c.Column, c.Row);
        TBoard column(1);
        for (int i = 0; c.Row[i]; ++i)
            if (c.Row[i] == '#') column.Dark(c.Column + i, 10);
        for (TBoard* b : {&row, &column}) {
            const TReferenceSymbol::TScore reference = ReferencePenalty(*b);
            EXPECT_EQ(reference.Finders, 40 * c.Finders);
            EXPECT_EQ(b->MaskPenalty(), reference.Total());
        }
    }
}

TEST(Penalty, PortableBitCountMatchesTheBuiltin)
{
    std::mt19937_64 random(5);
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t x = random() & random();
        ASSERT_EQ(CountBits(x), std::popcount(x)) << x;
    }
    EXPECT_EQ(CountBits(~std::uint64_t{0}), 64);
}

TEST(Penalty, ProportionIsTruncatedBeforeItsDistanceFrom50)
{
    // 21 x 21 = 441 modules.
    struct TCase {
        int Dark;   // of 441
        int Points; // rule 4 alone
    };
    const TCase cases[] = {
        {201, 10},  // 45.58 % -> 45 -> 10
        {242, 0},   // 54.87 % -> 54 -> 0
        {221, 0},   // 50.11 % -> 50 -> 0
        {179, 20},  // 40.59 % -> 40 -> 20
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dark);
        TBoard b(1);
        for (int i = 0; i < c.Dark; ++i) b.Dark(i / 21, i % 21);
        EXPECT_EQ(ReferencePenalty(b).Proportion, c.Points);
        EXPECT_EQ(b.MaskPenalty(), ReferencePenalty(b).Total());
    }
}

TEST(MaskChoice, DesignRulesPickTheirOwnMask)
{
    struct TCase {
        const char* Text;
        int Level;
        int Mask;
    };
    const TCase cases[] = {
        {"HELLO WORLD", 2, 1},  // the standard's rule 3, or scoring with format info, picks 6
        {"09", 1, 4},           // masks 4 and 6 tie at 1116: the lower wins
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TTestableQRCode q;
        q.SetECLevel(static_cast<std::uint8_t>(c.Level));
        q.SetData(c.Text);
        q.Regenerate();
        ASSERT_TRUE(q.Completed());
        EXPECT_EQ(q.ActualMask(), c.Mask);
    }
    // The tie itself.
    TTestableQRCode q;
    q.SetECLevel(1);
    q.LoadSymbol("09");
    ASSERT_EQ(q.EncodeAuto(), 0);
    q.ComputeErrorCorrection();
    q.InterleaveCodewords();
    q.PlaceFunctionPatterns();
    q.PlaceCodewords();
    std::int32_t scores[8];
    q.ScoreMasks(scores);
    EXPECT_EQ(scores[4], 1116);
    EXPECT_EQ(scores[6], 1116);
}

TEST(MaskChoice, ApplyingTheChosenMaskAgainChangesNothing)
{
    TTestableQRCode q;
    q.LoadSymbol("Idempotent masks");
    q.EncodeSymbol();
    const auto before = q.ModuleMatrix;
    q.ApplyMask();
    q.PlaceFormatInfo();
    q.WriteModules();
    EXPECT_EQ(q.ModuleMatrix, before);
}

TEST(FormatInfo, WordsEqualTheStandardsTable)
{
    // Table C.1, rows by level L, M, Q, H and mask 0..7.
    const int words[4][8] = {
        {0x77C4, 0x72F3, 0x7DAA, 0x789D, 0x662F, 0x6318, 0x6C41, 0x6976},
        {0x5412, 0x5125, 0x5E7C, 0x5B4B, 0x45F9, 0x40CE, 0x4F97, 0x4AA0},
        {0x355F, 0x3068, 0x3F31, 0x3A06, 0x24B4, 0x2183, 0x2EDA, 0x2BED},
        {0x1689, 0x13BE, 0x1CE7, 0x19D0, 0x0762, 0x0255, 0x0D0C, 0x083B},
    };
    for (int level = 0; level < 4; ++level)
        for (int mask = 0; mask < 8; ++mask) EXPECT_EQ(FormatWord(level, mask), words[level][mask]);
}

TEST(FormatInfo, VersionWordsAreTheirBchCode)
{
    for (int v = 7; v <= 40; ++v) {
        int rem = v << 12;
        for (int bit = 17; bit >= 12; --bit)
            if (rem & (1 << bit)) rem ^= 0x1F25 << (bit - 12);
        EXPECT_EQ(kVersionInfoWords[v], (v << 12) | rem) << v;
    }
    for (int v = 0; v < 7; ++v) EXPECT_EQ(kVersionInfoWords[v], -1);
}

TEST(FormatInfo, DarkModuleIsLightWhileMasksAreScored)
{
    TTestableQRCode q;
    q.LoadSymbol("x");
    q.EncodeSymbol();
    EXPECT_TRUE(q.IsDark(q.Size() - 8, 8));
    q.PlaceFunctionPatterns();
    EXPECT_FALSE(q.IsFixedDark(q.Size() - 8, 8));
    EXPECT_FALSE(q.IsFreeModule(q.Size() - 8, 8));
}

}  // namespace
