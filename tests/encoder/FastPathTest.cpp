// The encoder's fast paths against the straightforward methods they replace,
// on random inputs: Reed-Solomon by product rows against polynomial long
// division with logarithms, and the mask rows against the mask conditions
// evaluated module by module, placement, mask choice and format information
// on packed rows against the same steps on the byte matrix, and the segment
// writer against the bit-at-a-time stream.
#include "tests/encoder/TestableQRCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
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

TEST(FastPaths, ReedSolomonEqualsLongDivisionOn10000RandomInputs)
{
    std::mt19937 random(20261213);
    TTestableQRCode q;
    for (int trial = 0; trial < 10000; ++trial) {
        const int version = 1 + static_cast<int>(random() % 40);
        const int level = static_cast<int>(random() % 4);
        q.SetECLevel(static_cast<std::uint8_t>(level));
        q.SetActualVersion(version);
        // Mostly random bytes; every fourth input runs of zeros (leading
        // zero coefficients skip a step).
        for (auto& byte : q.DataBuf) byte = static_cast<std::uint8_t>(trial % 4 == 3 && random() % 2 ? 0 : random());
        q.ComputeErrorCorrection();

        const TLevelInfo& info = q.VersionTable[version].Levels[level];
        int d = 0, e = 0;
        for (int g = 0; g < info.GroupCount; ++g) {
            const TBlockGroup& group = info.Groups[g];
            const int n = group.Codewords - group.DataCodewords;
            for (int b = 0; b < group.Blocks; ++b) {
                const std::vector<int> data(q.DataBuf.begin() + d, q.DataBuf.begin() + d + group.DataCodewords);
                const std::vector<int> ec(q.ECBuf.begin() + e, q.ECBuf.begin() + e + n);
                ASSERT_EQ(ec, ReferenceRemainder(data, n)) << "version " << version << " level " << level
                                                           << " group " << g << " block " << b << " trial " << trial;
                d += group.DataCodewords;
                e += n;
            }
        }
    }
}

// The codewords as the encoder makes them (on GFNI all blocks side by side
// in the interleaved order) against each block divided on its own and
// interleaved afterwards, which the test above and the interleaving test
// check; random data of random versions and levels.
TEST(FastPaths, CodewordsSideBySideEqualBlockByBlockOn10000RandomInputs)
{
    std::mt19937 random(77);
    TTestableQRCode fast, narrow;
    narrow.UseCpuExtensions = false;
    for (int trial = 0; trial < 10000; ++trial) {
        const int version = 1 + static_cast<int>(random() % 40);
        const auto level = static_cast<std::uint8_t>(random() % 4);
        for (TTestableQRCode* q : {&fast, &narrow}) {
            q->SetActualVersion(version);
            q->SetECLevel(level);
        }
        for (auto& byte : fast.DataBuf) byte = static_cast<std::uint8_t>(trial % 4 == 3 && random() % 2 ? 0 : random());
        narrow.DataBuf = fast.DataBuf;
        fast.EncodeCodewords();
        narrow.EncodeCodewords();
        const int total = fast.VersionTable[version].TotalCodewords;
        ASSERT_TRUE(std::equal(fast.CodewordBuf.begin(), fast.CodewordBuf.begin() + total, narrow.CodewordBuf.begin()))
            << "version " << version << " level " << int(level) << " trial " << trial;
    }
}

// Mask conditions of the standard's table, i the row and j the column.
bool Inverts(int mask, int i, int j)
{
    switch (mask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default: return ((i * j) % 3 + (i + j) % 2) % 2 == 0;
    }
}

// Random data bits under each mask: every data module is its bit XOR the
// condition, every function module keeps its colour; all sizes, all masks.
TEST(FastPaths, MaskRowsEqualTheConditionsModuleByModule)
{
    std::mt19937 random(7);
    TTestableQRCode q;
    for (int version = 1; version <= 40; ++version) {
        q.SetActualVersion(version);
        const int size = 17 + 4 * version;
        q.ModuleMatrix.fill(0);
        q.PlaceFunctionPatterns();
        for (int i = 0; i < size; ++i)
            for (int j = 0; j < size; ++j) {
                std::uint8_t& module = q.ModuleMatrix[static_cast<size_t>(i * kMaxSymbolSize + j)];
                if (!(module & kFunctionBit)) module = static_cast<std::uint8_t>(random() % 2 ? kDataBit : 0);
            }
        const auto before = q.ModuleMatrix;
        for (int mask = 0; mask < 8; ++mask) {
            SCOPED_TRACE(testing::Message() << "version " << version << " mask " << mask);
            q.ModuleMatrix = before;
            q.ApplyMask(mask);
            int wrong = 0;
            for (int i = 0; i < size; ++i)
                for (int j = 0; j < size; ++j) {
                    const std::uint8_t old = before[static_cast<size_t>(i * kMaxSymbolSize + j)];
                    const bool dark = old & kFunctionBit ? (old & kDarkBit) != 0 : ((old & kDataBit) != 0) != Inverts(mask, i, j);
                    wrong += ((q.ModuleMatrix[static_cast<size_t>(i * kMaxSymbolSize + j)] & kDarkBit) != 0) != dark;
                }
            ASSERT_EQ(wrong, 0);
        }
    }
}

// The function modules as packed rows, for every version: the free set is
// what the byte layout leaves unflagged, the fixed set its dark function
// modules, and nothing lies past the edge.
TEST(FastPaths, FunctionRowsEqualTheByteLayout)
{
    TTestableQRCode q;
    for (int version = 1; version <= 40; ++version) {
        SCOPED_TRACE(version);
        q.SetActualVersion(version);
        q.PlaceFunctionPatterns();
        q.PlaceFunctionRows();
        const int size = q.Size();
        int wrong = 0;
        for (int i = 0; i < size; ++i) {
            for (int j = 0; j < 3 * 64; ++j) {
                const std::uint8_t module = j < size ? q.ModuleMatrix[static_cast<size_t>(i * kMaxSymbolSize + j)] : 0;
                const bool inside = j < size;
                wrong += q.PackedFree[static_cast<size_t>(i)].Test(j) != (inside && !(module & kFunctionBit));
                wrong += q.PackedFixed[static_cast<size_t>(i)].Test(j) != ((module & kFunctionBit) && (module & kDarkBit));
            }
        }
        ASSERT_EQ(wrong, 0);
    }
}

// Random codewords of random versions and levels through both paths, one
// component each so each keeps its own history of larger and smaller
// symbols: every byte of the matrix (outside the symbol too), every mask's
// score and the mask agree. The reference chooses the mask by scoring each
// on the bytes. The packed path runs twice, with the paths for CPU
// extensions (AVX-512, BMI2) and without, so both are checked wherever the
// tests run. Every tenth input forces a mask; bytes past the last codeword
// are left random, as a previous symbol may leave them.
TEST(FastPaths, PackedRowsEqualTheByteMatrixOn10000RandomInputs)
{
    std::mt19937 random(41);
    TTestableQRCode fast, narrow, reference;
    narrow.UseCpuExtensions = false;
    for (int trial = 0; trial < 10000; ++trial) {
        const int version = 1 + static_cast<int>(random() % 40);
        const auto level = static_cast<std::uint8_t>(random() % 4);
        const int forced = trial % 10 == 9 ? static_cast<int>(random() % 8) : -1;
        for (auto& byte : fast.CodewordBuf) byte = static_cast<std::uint8_t>(random());
        narrow.CodewordBuf = reference.CodewordBuf = fast.CodewordBuf;
        for (TTestableQRCode* q : {&fast, &narrow, &reference}) {
            q->SetActualVersion(version);
            q->SetECLevel(level);
            q->ForcedMask = forced;
        }
        std::int32_t scores[2][8];
        for (TTestableQRCode* q : {&fast, &narrow}) {
            q->PlaceFunctionRows();
            q->PlaceCodewordRows();
            q->ScoreMasks(scores[q == &narrow]);
            q->ChooseMaskOnRows();
            q->WriteMatrix();
        }
        // The reference scores each mask on the masked byte matrix.
        reference.PlaceFunctionPatterns();
        reference.PlaceCodewords();
        int best = forced;
        for (int mask = 0, bestScore = -1; forced < 0 && mask < 8; ++mask) {
            reference.ApplyMask(mask);
            const int score = reference.MaskPenalty();
            ASSERT_EQ(scores[0][mask], score) << "version " << version << " mask " << mask << " trial " << trial;
            ASSERT_EQ(scores[1][mask], score) << "version " << version << " mask " << mask << " trial " << trial;
            if (bestScore < 0 || score < bestScore) best = mask, bestScore = score;
        }
        reference.ApplyMask(best);
        reference.SetActualMask(best);
        reference.PlaceFormatInfo();
        // The symbol's modules, and 0 up to the next multiple of eight
        // columns (what readers eight at a time see); what lies beyond is
        // left unspecified.
        const int s = fast.Size();
        for (const TTestableQRCode* q : {&fast, &narrow}) {
            SCOPED_TRACE(q == &fast ? "with CPU extensions" : "without");
            ASSERT_EQ(q->ActualMask(), reference.ActualMask()) << "version " << version << " trial " << trial;
            for (int r = 0; r < s; ++r) {
                const auto row = q->ModuleMatrix.begin() + r * kMaxSymbolSize;
                ASSERT_TRUE(std::equal(row, row + s, reference.ModuleMatrix.begin() + r * kMaxSymbolSize))
                    << "version " << version << " level " << int(level) << " trial " << trial << " row " << r;
                const int padded = std::min((s + 7) / 8 * 8, kMaxSymbolSize);  // the widest rows have no gap
                ASSERT_TRUE(std::all_of(row + s, row + padded, [](std::uint8_t m) { return m == 0; }))
                    << "version " << version << " trial " << trial << " row " << r;
            }
        }
    }
}

// Segments of every mode at every bit offset: the bits PutSegmentData
// writes are those of each character group written one bit at a time.
TEST(FastPaths, SegmentDataEqualsBitByBitWritingOn10000RandomInputs)
{
    static const char alphanumeric[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    std::mt19937 random(99);
    TTestableQRCode q;
    std::vector<bool> bits;
    auto put = [&bits](int n, int value) {
        for (int k = n - 1; k >= 0; --k) bits.push_back((value >> k) & 1);
    };
    for (int trial = 0; trial < 10000; ++trial) {
        const int mode = trial % 4;
        const int n = static_cast<int>(random() % 120) * (mode == 3 ? 2 : 1);
        const int offset = static_cast<int>(random() % 40);
        bits.clear();
        std::string data;
        for (int i = 0; i < offset; ++i) put(1, static_cast<int>(random() % 2));
        for (int i = 0; i < n; i += mode == 3 ? 2 : 1) {
            switch (mode) {
            case 0: data += static_cast<char>('0' + random() % 10); break;
            case 1: data += alphanumeric[random() % 45]; break;
            case 2: data += static_cast<char>(random()); break;
            default: {
                const int lead = random() % 2 ? 0x81 + static_cast<int>(random() % 31) : 0xE0 + static_cast<int>(random() % 11);
                const int second = 0x40 + static_cast<int>(random() % 0xBC);
                data += static_cast<char>(lead);
                data += static_cast<char>(second == 0x7F ? 0x80 : second);
            }
            }
        }
        const auto* d = reinterpret_cast<const std::uint8_t*>(data.data());
        auto value = [](char c) { return static_cast<int>(std::string_view(alphanumeric).find(c)); };
        switch (mode) {
        case 0:
            for (int i = 0; i < n; i += 3) {
                const int k = std::min(3, n - i);
                put(k == 3 ? 10 : k == 2 ? 7 : 4, std::stoi(data.substr(static_cast<size_t>(i), static_cast<size_t>(k))));
            }
            break;
        case 1:
            for (int i = 0; i < n; i += 2)
                if (i + 1 < n)
                    put(11, value(data[static_cast<size_t>(i)]) * 45 + value(data[static_cast<size_t>(i + 1)]));
                else
                    put(6, value(data[static_cast<size_t>(i)]));
            break;
        case 2:
            for (int i = 0; i < n; ++i) put(8, d[i]);
            break;
        default:
            for (int i = 0; i < n; i += 2) {
                const int code = (d[i] << 8 | d[i + 1]) - (d[i] <= 0x9F ? 0x8140 : 0xC140);
                put(13, (code >> 8) * 0xC0 + (code & 0xFF));
            }
        }

        q.DataBuf.fill(0);
        q.StreamByte = 0;
        q.StreamBit = 7;
        for (int i = 0; i < offset; ++i) q.PutBits(1, bits[static_cast<size_t>(i)]);
        q.LoadSymbol(data);
        ASSERT_TRUE(q.PutSegmentData(mode, 0, n)) << "mode " << mode << " trial " << trial;
        ASSERT_EQ(8 * q.StreamByte + 7 - q.StreamBit, static_cast<int>(bits.size())) << "trial " << trial;
        std::vector<bool> written;
        for (size_t i = 0; i < bits.size() + 16; ++i) written.push_back((q.DataBuf[i / 8] >> (7 - i % 8)) & 1);
        bits.resize(bits.size() + 16, false);
        ASSERT_EQ(written, bits) << "mode " << mode << " trial " << trial;
    }
}

// Interleaving for every version and level against the column-by-column
// reading of the blocks: data codeword j of every block that has one, then
// error-correction codeword j of every block.
TEST(FastPaths, InterleavingReadsTheBlocksColumnByColumn)
{
    std::mt19937 random(3);
    TTestableQRCode q;
    for (int version = 1; version <= 40; ++version)
        for (int level = 0; level < 4; ++level) {
            SCOPED_TRACE(testing::Message() << "version " << version << " level " << level);
            q.SetActualVersion(version);
            q.SetECLevel(static_cast<std::uint8_t>(level));
            for (auto& byte : q.DataBuf) byte = static_cast<std::uint8_t>(random());
            for (auto& byte : q.ECBuf) byte = static_cast<std::uint8_t>(random());
            std::vector<std::vector<int>> data, ec;
            int d = 0, e = 0;
            const TLevelInfo& info = q.VersionTable[version].Levels[level];
            for (int g = 0; g < info.GroupCount; ++g)
                for (int b = 0; b < info.Groups[g].Blocks; ++b) {
                    const int k = info.Groups[g].DataCodewords, n = info.Groups[g].Codewords - k;
                    data.emplace_back(q.DataBuf.begin() + d, q.DataBuf.begin() + d + k);
                    ec.emplace_back(q.ECBuf.begin() + e, q.ECBuf.begin() + e + n);
                    d += k;
                    e += n;
                }
            std::vector<int> expected;
            for (const auto* blocks : {&data, &ec})
                for (size_t j = 0; j < 200; ++j)
                    for (const auto& block : *blocks)
                        if (j < block.size()) expected.push_back(block[j]);
            ASSERT_EQ(static_cast<int>(expected.size()), q.VersionTable[version].TotalCodewords);
            q.InterleaveCodewords();
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), q.CodewordBuf.begin()));
        }
}

// Classes eight or sixteen bytes at a time against CharClass byte by byte,
// on bytes around the digits' edges (and the same with the top bit set),
// around the other alphanumeric characters' and the Kanji lead bytes'; and
// numeric data with one byte that is not a digit is refused wherever that
// byte is. Every fourth input has no Kanji lead byte, so whole runs of
// sixteen take the wide path.
TEST(FastPaths, CharacterClassesEqualByteByByteOn10000RandomInputs)
{
    static const std::uint8_t bytes[] = {'/', '0', '5', '9', ':', 0xAF, 0xB0, 0xB9, 0xBA, 'A', 'a', ' ', 0x40, 0x7F, 0x00,
                                         0xFF, '#', '$', '%', '&', ')', '*', '+', ',', '-', '.', ';', '@', 'Z', '[',
                                         0x1F, 0x21, 0x80, 0xA0, 0xDF, 0xEC, 0x81, 0x9F, 0xE0, 0xEB};
    constexpr int kLeadBytes = 4;  // at the end of the table
    std::mt19937 random(8);
    TTestableQRCode q;
    q.NativeText = true;
    for (int trial = 0; trial < 10000; ++trial) {
        const int n = static_cast<int>(random() % 40);
        const bool digits = trial % 2 == 0;  // mostly digits, a few others
        const size_t choices = trial % 4 == 1 ? sizeof bytes - kLeadBytes : sizeof bytes;
        std::string data;
        for (int i = 0; i < n; ++i)
            data += static_cast<char>(digits && random() % 8 ? '0' + random() % 10 : bytes[random() % choices]);
        q.LoadSymbol(data);
        q.ClassifySymbolData();
        for (int p = 0; p < n; ++p) ASSERT_EQ(q.CharClasses[static_cast<size_t>(p)], q.CharClass(p, n - p)) << "trial " << trial;

        const bool allDigits = std::all_of(data.begin(), data.end(), [](char c) { return c >= '0' && c <= '9'; });
        q.DataBuf.fill(0);
        q.StreamByte = 0;
        q.StreamBit = 7;
        EXPECT_EQ(q.PutSegmentData(0, 0, n), allDigits) << "trial " << trial;
    }
}

}  // namespace
