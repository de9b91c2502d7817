// Every kernel table this CPU runs against references written module by
// module or codeword by codeword: Reed-Solomon against polynomial long
// division, all blocks side by side against block by block, and the whole
// symbol (function patterns, placement, every mask's score, the mask, format
// and version information) against the reference symbol.
#include "tests/encoder/ReferenceSymbol.h"
#include "tests/encoder/TestableQRCode.h"

#include "encoder/simd/Kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// GF(256) with the polynomial 0x11D, by shifting and reducing (kept in a
// full product table so 10 000 inputs run quickly), and the remainder of
// data(x) * x^n divided by the generator built from its roots.
int ShiftMultiply(int a, int b)
{
    int product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1) product ^= a;
        a <<= 1;
        if (a & 0x100) a ^= 0x11D;
    }
    return product;
}

int Multiply(int a, int b)
{
    static const std::vector<std::uint8_t> products = [] {
        std::vector<std::uint8_t> t(256 * 256);
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 256; ++y) t[static_cast<size_t>(x * 256 + y)] = static_cast<std::uint8_t>(ShiftMultiply(x, y));
        return t;
    }();
    return products[static_cast<size_t>(a * 256 + b)];
}

// (x - 1)(x - 2)...(x - 2^(n-1)), highest power first.
std::vector<int> Generator(int n)
{
    std::vector<int> generator{1};
    int root = 1;
    for (int k = 0; k < n; ++k) {
        std::vector<int> next(generator.size() + 1, 0);
        for (size_t i = 0; i < generator.size(); ++i) {
            next[i] ^= generator[i];
            next[i + 1] ^= Multiply(generator[i], root);
        }
        generator = next;
        root = Multiply(root, 2);
    }
    return generator;
}

std::vector<int> ReferenceRemainder(const std::vector<int>& data, int n)
{
    static std::vector<std::vector<int>> generators(31);
    if (generators[static_cast<size_t>(n)].empty()) generators[static_cast<size_t>(n)] = Generator(n);
    const std::vector<int>& generator = generators[static_cast<size_t>(n)];
    std::vector<int> work = data;
    work.resize(data.size() + static_cast<size_t>(n), 0);
    for (size_t j = 0; j < data.size(); ++j) {
        const int lead = work[j];
        for (int i = 1; i <= n; ++i) work[j + static_cast<size_t>(i)] ^= Multiply(lead, generator[static_cast<size_t>(i)]);
    }
    return {work.end() - n, work.end()};
}

TEST(Kernels, TheTablesOfThisCpuAreListed)
{
    const auto tables = AvailableKernels();
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(tables.front(), &PortableKernels());
    EXPECT_TRUE(std::find(tables.begin(), tables.end(), &Kernels()) != tables.end());
    // Switched off, a component runs plain C++ whatever the process chose.
    TTestableQRCode q;
    q.UseCpuExtensions = false;
    EXPECT_EQ(&q.ActiveKernels(), &PortableKernels());
    for (const TEncoderKernels* k : tables) std::printf("kernel table: %s\n", k->Name);
}

TEST(Kernels, ReedSolomonEqualsLongDivisionOn10000RandomInputs)
{
    std::mt19937 random(20261213);
    const auto tables = AvailableKernels();
    TTestableQRCode q;
    for (int trial = 0; trial < 10000; ++trial) {
        const int version = 1 + static_cast<int>(random() % 40);
        const int level = static_cast<int>(random() % 4);
        q.SetECLevel(static_cast<std::uint8_t>(level));
        q.SetActualVersion(version);
        // Mostly random bytes; every fourth input runs of zeros (leading
        // zero coefficients skip a step).
        for (auto& byte : q.DataBuf) byte = static_cast<std::uint8_t>(trial % 4 == 3 && random() % 2 ? 0 : random());
        const TLevelInfo& info = q.VersionTable[version].Levels[level];
        std::vector<int> expected;
        for (int g = 0, d = 0; g < info.GroupCount; ++g) {
            const TBlockGroup& group = info.Groups[g];
            for (int b = 0; b < group.Blocks; ++b, d += group.DataCodewords) {
                const std::vector<int> data(q.DataBuf.begin() + d, q.DataBuf.begin() + d + group.DataCodewords);
                const std::vector<int> ec = ReferenceRemainder(data, group.Codewords - group.DataCodewords);
                expected.insert(expected.end(), ec.begin(), ec.end());
            }
        }
        for (const TEncoderKernels* kernels : tables) {
            q.KernelOverride = kernels;
            q.ComputeErrorCorrection();
            ASSERT_EQ(q.ECCodewords(), expected) << kernels->Name << " version " << version << " level " << level
                                                 << " trial " << trial;
        }
    }
}

// The codewords as EncodeCodewords makes them (all blocks side by side in
// the interleaved order, where a table has that) against each block divided
// by the portable table and interleaved afterwards.
TEST(Kernels, CodewordsSideBySideEqualBlockByBlockOn10000RandomInputs)
{
    std::mt19937 random(77);
    TTestableQRCode fast, narrow;
    narrow.KernelOverride = &PortableKernels();
    for (int trial = 0; trial < 10000; ++trial) {
        const int version = 1 + static_cast<int>(random() % 40);
        const auto level = static_cast<std::uint8_t>(random() % 4);
        for (TTestableQRCode* q : {&fast, &narrow}) {
            q->SetActualVersion(version);
            q->SetECLevel(level);
        }
        for (auto& byte : narrow.DataBuf) byte = static_cast<std::uint8_t>(trial % 4 == 3 && random() % 2 ? 0 : random());
        narrow.EncodeCodewords();
        fast.DataBuf = narrow.DataBuf;
        const int total = fast.VersionTable[version].TotalCodewords;
        for (const TEncoderKernels* kernels : AvailableKernels()) {
            fast.KernelOverride = kernels;
            fast.EncodeCodewords();
            ASSERT_TRUE(std::equal(fast.CodewordBuf.begin(), fast.CodewordBuf.begin() + total, narrow.CodewordBuf.begin()))
                << kernels->Name << " version " << version << " level " << int(level) << " trial " << trial;
        }
    }
}

// Random codewords of random versions and levels through every table, one
// component each so each keeps its own history of larger and smaller
// symbols: every module byte (and 0 up to the next multiple of eight
// columns, what readers eight at a time see), every mask's score and the
// mask agree with the reference symbol. Every tenth input forces a mask.
// The reference scores the masks rule by rule on every 25th input (it is
// slow); on the others every table's scores must equal the portable ones.
// Bytes past the last codeword are left random, as a previous symbol may
// leave them.
TEST(Kernels, SymbolEqualsTheModuleByModuleReferenceOn10000RandomInputs)
{
    std::mt19937 random(41);
    const auto tables = AvailableKernels();
    std::vector<TTestableQRCode> codes(tables.size());
    for (size_t t = 0; t < tables.size(); ++t) codes[t].KernelOverride = tables[t];
    for (int trial = 0; trial < 10000; ++trial) {
        const int version = 1 + static_cast<int>(random() % 40);
        const auto level = static_cast<std::uint8_t>(random() % 4);
        const int forced = trial % 10 == 9 ? static_cast<int>(random() % 8) : -1;
        for (auto& byte : codes[0].CodewordBuf) byte = static_cast<std::uint8_t>(random());
        std::int32_t portableScores[8] = {};
        for (TTestableQRCode& q : codes) {
            q.CodewordBuf = codes[0].CodewordBuf;
            q.SetActualVersion(version);
            q.SetECLevel(level);
            q.ForcedMask = forced;
            q.LayOut();
            std::int32_t scores[8];
            q.ScoreMasks(scores);
            if (&q == &codes[0]) std::copy(scores, scores + 8, portableScores);
            ASSERT_TRUE(std::equal(scores, scores + 8, portableScores)) << q.KernelOverride->Name << " trial " << trial;
        }
        TReferenceSymbol reference(version);
        int mask = forced;
        if (trial % 25 == 0) {
            const std::vector<int> scores = reference.Finish(codes[0].CodewordBuf.data(), level, forced, mask);
            for (int m = 0; forced < 0 && m < 8; ++m)
                ASSERT_EQ(portableScores[m], scores[static_cast<size_t>(m)])
                    << "version " << version << " mask " << m << " trial " << trial;
        } else {
            reference.Finish(codes[0].CodewordBuf.data(), level, forced < 0 ? codes[0].ActualMask() : forced, mask);
        }
        const int s = reference.Size();
        for (const TTestableQRCode& q : codes) {
            SCOPED_TRACE(q.KernelOverride->Name);
            ASSERT_EQ(q.ActualMask(), mask) << "version " << version << " trial " << trial;
            const int padded = std::min((s + 7) / 8 * 8, kMaxSymbolSize);  // the widest rows have no gap
            int wrong = 0, first = -1;
            for (int r = 0; r < s; ++r)
                for (int c = 0; c < padded; ++c)
                    if (q.ModuleMatrix[static_cast<size_t>(r * kMaxSymbolSize + c)] != (c < s ? reference.Flags(r, c) : 0)) {
                        if (wrong++ == 0) first = r * kMaxSymbolSize + c;
                    }
            ASSERT_EQ(wrong, 0) << "version " << version << " level " << int(level) << " trial " << trial << " first at row "
                                << first / kMaxSymbolSize << " column " << first % kMaxSymbolSize;
        }
    }
}

// The penalty of random colours, every density band, every size, by every
// table against the rules counted module by module.
TEST(Kernels, PenaltyEqualsTheRulesOnRandomMatrices)
{
    std::mt19937 random(12345);
    for (int v = 1; v <= 40; ++v) {
        for (int trial = 0; trial < 25; ++trial) {
            TReferenceSymbol b = TReferenceSymbol::Bare(v);
            std::bernoulli_distribution coin(0.05 + 0.9 * (trial % 10) / 9.0);
            for (int r = 0; r < b.Size(); ++r)
                for (int c = 0; c < b.Size(); ++c) b.SetDark(r, c, coin(random));
            const int expected = b.Penalty().Total();
            for (const int score : PenaltyByEveryKernel(b)) ASSERT_EQ(score, expected) << "version " << v << " trial " << trial;
        }
    }
}

// Random data bits under each mask, every size: every data module is its
// bit XOR the mask's condition, every function module keeps its colour.
TEST(Kernels, MasksEqualTheConditionsModuleByModule)
{
    std::mt19937 random(7);
    TTestableQRCode q;
    for (int version = 1; version <= 40; ++version) {
        q.SetActualVersion(version);
        q.PlaceFunctionPatterns();
        TReferenceSymbol reference(version);
        const int s = reference.Size();
        for (int i = 0; i < s; ++i) {
            q.PackedData[static_cast<size_t>(i)] = TPackedRow{};
            for (int j = 0; j < s; ++j)
                if (!reference.IsFunction(i, j) && random() % 2) {
                    q.PackedData[static_cast<size_t>(i)].Set(j);
                    reference.SetDataBit(i, j);
                }
        }
        for (int mask = 0; mask < 8; ++mask) {
            SCOPED_TRACE(testing::Message() << "version " << version << " mask " << mask);
            TReferenceSymbol masked = reference;
            masked.ApplyMask(mask);
            q.SetActualMask(mask);
            q.ApplyMask();
            int wrong = 0;
            for (int i = 0; i < s; ++i)
                for (int j = 0; j < s; ++j) wrong += q.PackedDark[static_cast<size_t>(i)].Test(j) != masked.IsDark(i, j);
            ASSERT_EQ(wrong, 0);
        }
    }
}

// Placement by every table read back along the reference's cursor walk.
TEST(Kernels, PlacementFollowsTheCursorWalk)
{
    std::uint32_t seed = 7;
    TTestableQRCode q;
    for (const TEncoderKernels* kernels : AvailableKernels()) {
        q.KernelOverride = kernels;
        for (int v = 1; v <= 40; ++v) {
            SCOPED_TRACE(testing::Message() << kernels->Name << " version " << v);
            q.SetActualVersion(v);
            for (auto& c : q.CodewordBuf) c = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
            q.PlaceFunctionPatterns();
            q.PlaceCodewords();
            TReferenceSymbol reference(v);
            for (int r = 0; r < reference.Size(); ++r)
                for (int c = 0; c < reference.Size(); ++c) {
                    ASSERT_EQ(q.IsFreeModule(r, c), !reference.IsFunction(r, c)) << r << ", " << c;
                    ASSERT_EQ(q.IsFixedDark(r, c), reference.IsFunction(r, c) && reference.IsDark(r, c)) << r << ", " << c;
                    if (q.IsPlacedBit(r, c)) reference.SetDataBit(r, c);
                }
            const auto back = reference.ReadCodewords();
            ASSERT_TRUE(std::equal(back.begin(), back.end(), q.CodewordBuf.begin()));
        }
    }
}

}  // namespace
