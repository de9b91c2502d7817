// The bit stream's fast paths against the straightforward methods they
// replace, on random inputs: the segment writer against the bit-at-a-time
// stream, the character classes against the byte-by-byte test, and the
// interleaving against the column-by-column reading of the blocks.
#include "encoder/Capacity.h"
#include "tests/encoder/TestableQRCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Segments of every mode at every bit offset: the bits PutSegmentData
// writes are those of each character group written one bit at a time.
TEST(FastPaths, SegmentDataEqualsBitByBitWritingOn10000RandomInputs)
{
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
            case 1: data += kAlphanumericSet[random() % 45]; break;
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
        auto value = [](char c) { return static_cast<int>(kAlphanumericSet.find(c)); };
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
