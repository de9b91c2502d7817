// Segmentation and bit stream (ISO/IEC 18004 clauses 7.4, 8.4): the bytes of
// one symbol become mode segments, the version grows from MinVersion until
// each segment fits, and the segments, terminator and pad codewords are
// written into DataBuf most significant bit first. Ahead of the segments go
// the structured-append header and the UTF-8 declaration (ECI, clause 7.4.2).
//
// The segmentation is greedy, one run at a time: a run of a narrower class
// (digits in letters) is split off only when that costs fewer bits than
// merging it into the wider segment; ties merge. Example at version 1:
// "123abc" is one byte segment of 6 (60 bits either way).
#include "encoder/Capacity.h"
#include "encoder/Encoder.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kNumeric = 0;
constexpr int kAlphanumeric = 1;
constexpr int kByte = 2;
constexpr int kKanji = 3;

constexpr std::uint32_t kModeIndicators[4] = {1, 2, 4, 8};

// ECI header: mode 0111 and the designator of UTF-8, 26, in one byte.
constexpr std::uint32_t kEciIndicator = 7;
constexpr std::uint32_t kEciUtf8 = 26;

// Character class of every byte value: 0 digit, 1 the other alphanumeric
// characters of the standard's Table 5, 3 a Shift JIS lead byte, 2 the rest.
constexpr std::array<std::int8_t, 256> MakeCharClassTable()
{
    std::array<std::int8_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        if (b >= '0' && b <= '9')
            t[b] = kNumeric;
        else if (IsAlphanumeric(static_cast<char>(b)))
            t[b] = kAlphanumeric;
        else if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEB))
            t[b] = kKanji;
        else
            t[b] = kByte;
    }
    return t;
}
constexpr std::array<std::int8_t, 256> kCharClassTable = MakeCharClassTable();

// Values of the alphanumeric characters (Table 5), -1 where there is none.
constexpr std::array<std::int8_t, 128> MakeAlnumValues()
{
    std::array<std::int8_t, 128> t{};
    for (auto& v : t) v = -1;
    for (std::size_t i = 0; i < kAlphanumericSet.size(); ++i)
        t[static_cast<unsigned char>(kAlphanumericSet[i])] = static_cast<std::int8_t>(i);
    return t;
}
constexpr std::array<std::int8_t, 128> kAlnumValues = MakeAlnumValues();

// A second byte of a Kanji pair: 0x40-0x7E or 0x80-0xFC, and at most 0xBF
// after the lead byte 0xEB (the standard's range ends at 0xEBBF).
constexpr bool IsValidKanjiPair(std::uint8_t lead, std::uint8_t second)
{
    const bool inSet = (second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFC);
    return inSet && !(lead == 0xEB && second > 0xBF);
}

constexpr int CountBitsGroup(int version)
{
    return version <= 9 ? 0 : version <= 26 ? 1 : 2;
}

// Appends to a bit stream through a 64-bit accumulator, four bytes at a
// time, where PutBits works a byte at a time. Takes over the stream at the
// current byte and bit; Finish hands it back.
class TBitWriter {
public:
    TBitWriter(std::uint8_t* bytes, int byte, int bit)
        : Bytes(bytes), Byte(byte), Count(7 - bit), Acc(bytes[byte] >> (bit + 1))
    {
    }
    // n is at most 32.
    void Put(int n, std::uint32_t value)
    {
        Acc = (Acc << n) | value;
        Count += n;
        if (Count >= 32) {
            Count -= 32;
            const auto word = static_cast<std::uint32_t>(Acc >> Count);
            const std::uint8_t out[4] = {static_cast<std::uint8_t>(word >> 24), static_cast<std::uint8_t>(word >> 16),
                                         static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
            std::memcpy(Bytes + Byte, out, 4);
            Byte += 4;
        }
    }
    void Finish(std::int32_t& byte, std::int32_t& bit)
    {
        for (; Count >= 8; Count -= 8) Bytes[Byte++] = static_cast<std::uint8_t>(Acc >> (Count - 8));
        if (Count > 0) Bytes[Byte] = static_cast<std::uint8_t>(Acc << (8 - Count));
        byte = Byte;
        bit = 7 - Count;
    }

private:
    std::uint8_t* Bytes;
    int Byte;
    int Count;  // bits in Acc not yet stored, the lowest ones
    std::uint64_t Acc;
};

}  // namespace

void TQREncoder::StartBitStream()
{
    // No clearing: each byte is set when the stream enters it.
    StreamByte = 0;
    StreamBit = 7;
    if (AppendMode == 1) {
        // Structured-append header: mode 0011, symbol index, count, parity.
        PutBits(4, 3);
        PutBits(4, static_cast<std::uint32_t>(SymbolIndex - 1));
        PutBits(4, static_cast<std::uint32_t>(SymbolCount - 1));
        PutBits(8, static_cast<std::uint32_t>(Parity));
    }
    // Byte-mode data without a declaration means ISO 8859-1 to a reader; the
    // 12 bits count against the capacity like any segment. Every symbol of a
    // split carries it, so each part reads alike on its own.
    if (DeclaresUtf8()) {
        PutBits(4, kEciIndicator);
        PutBits(8, kEciUtf8);
    }
}

void TQREncoder::PutBits(int n, std::uint32_t value)
{
    // Whole chunks into the current byte; callers have checked FreeBits.
    while (n > 0) {
        const int room = StreamBit + 1;
        const int take = n < room ? n : room;
        const std::uint32_t chunk = (value >> (n - take)) & ((1u << take) - 1);
        const auto bits = static_cast<std::uint8_t>(chunk << (room - take));
        DataBuf[StreamByte] = StreamBit == 7 ? bits : static_cast<std::uint8_t>(DataBuf[StreamByte] | bits);
        n -= take;
        StreamBit -= take;
        if (StreamBit < 0) {
            ++StreamByte;
            StreamBit = 7;
        }
    }
}

int TQREncoder::FreeBits() const
{
    return 8 * (Level().DataCodewords - StreamByte) - (7 - StreamBit);
}

int TQREncoder::CharClass(int position, int remaining) const
{
    if (remaining < 1) return -1;
    const std::uint8_t b = SymbolData[position];
    const int c = kCharClassTable[b];
    if (c != kKanji) return c;
    if (remaining == 1 || !NativeText) return kByte;
    return IsValidKanjiPair(b, SymbolData[position + 1]) ? kKanji : kByte;
}

namespace {

// Whether the eight bytes from p are all digits. With no top bit set, adding
// 0x50 or 0x46 to a byte carries into its own top bit only: from '0' on, and
// past '9'.
bool EightDigits(const std::uint8_t* p)
{
    if constexpr (std::endian::native != std::endian::little) return false;
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kTops = 0x80 * kOnes;
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return (w & kTops) == 0 && ((w + 0x50 * kOnes) & kTops) == kTops && ((w + 0x46 * kOnes) & kTops) == 0;
}

}  // namespace

namespace {

#if defined(__SSE2__)
// The classes of 16 bytes without a Kanji lead byte among them; false (and
// nothing written) when there is one, whose class depends on the byte after
// it.
bool SixteenClasses(const std::uint8_t* p, std::int8_t* classes)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Bytes from lo to hi: x - lo, wrapping, is at most hi - lo.
    const auto in = [x](int lo, int hi) {
        const __m128i offset = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(lo)));
        return _mm_cmpeq_epi8(_mm_subs_epu8(offset, _mm_set1_epi8(static_cast<char>(hi - lo))), _mm_setzero_si128());
    };
    if (_mm_movemask_epi8(_mm_or_si128(in(0x81, 0x9F), in(0xE0, 0xEB))) != 0) return false;
    const __m128i digit = in('0', '9');
    // The other alphanumeric characters: A-Z, space, $ %, * +, - . /, :.
    const __m128i letter = _mm_or_si128(_mm_or_si128(in('A', 'Z'), in(' ', ' ')),
                                        _mm_or_si128(_mm_or_si128(in('$', '%'), in('*', '+')),
                                                     _mm_or_si128(in('-', '/'), in(':', ':'))));
    const __m128i classes16 = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(digit, letter), _mm_set1_epi8(kByte)),
                                           _mm_and_si128(letter, _mm_set1_epi8(kAlphanumeric)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(classes), classes16);
    return true;
}
#endif

}  // namespace

void TQREncoder::ClassifySymbolData()
{
    // CharClass for every position, with the table lookup inline; sixteen
    // bytes at a time with SSE2 where none is a Kanji lead byte, else eight
    // digits at a time.
    int p = 0;
    while (p < SymbolLength) {
#if defined(__SSE2__)
        if (p + 16 <= SymbolLength && SixteenClasses(SymbolData.data() + p, CharClasses.data() + p)) {
            p += 16;
            continue;
        }
#endif
        if (p + 8 <= SymbolLength && EightDigits(SymbolData.data() + p)) {
            std::memset(CharClasses.data() + p, kNumeric, 8);
            p += 8;
            continue;
        }
        const int end = std::min(p + 8, SymbolLength);
        for (; p < end; ++p) {
            std::int8_t c = kCharClassTable[SymbolData[p]];
            if (c == kKanji) c = static_cast<std::int8_t>(CharClass(p, SymbolLength - p));
            CharClasses[p] = c;
        }
    }
}

namespace {

// The first position from p on (before end) whose class is not c, or end.
// Eight classes at a time where a whole word lies before end.
int RunEnd(const std::int8_t* classes, int p, int end, int c)
{
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t pattern = 0x0101010101010101u * static_cast<std::uint8_t>(c);
        for (; p + 8 <= end; p += 8) {
            std::uint64_t word;
            std::memcpy(&word, classes + p, sizeof word);
            if (const std::uint64_t differ = word ^ pattern) return p + (__builtin_ctzll(differ) >> 3);
        }
    }
    while (p < end && classes[p] == c) ++p;
    return p;
}

}  // namespace

int TQREncoder::SegmentBits(int mode, int n) const
{
    return SegmentBitsFor(mode, n, Info().CountBits[mode]);
}

// Reads the classes of ClassifySymbolData; remaining always reaches the end
// of SymbolData.
int TQREncoder::ScanSegment(int start, int remaining, int& mode) const
{
    const int end = start + remaining;
    if (remaining < 1) return 0;
    const int a = CharClasses[start];
    int count = 0;
    int p = start;
    for (;;) {
        // Extend the run of class A.
        if (a == kKanji) {
            while (p < end && CharClasses[p] == a) {
                p += 2;
                count += 2;
            }
        } else {
            const int q = RunEnd(CharClasses.data(), p, end, a);
            count += q - p;
            p = q;
        }
        mode = a;
        if (p >= end) return count;
        const int b = CharClasses[p];
        if (a == kKanji || b == kKanji) return count;

        // Measure the run of class B that follows.
        const int q = RunEnd(CharClasses.data(), p, end, b);
        const int m = q - p;

        if (b < a) {
            // A narrower run: split it off only when that is cheaper, counting
            // the A header that would have to follow it.
            int split = SegmentBits(a, count) + SegmentBits(b, m);
            if (q < end && CharClasses[q] == a) split += SegmentBits(a, 0);
            if (split < SegmentBits(a, count + m)) return count;
            count += m;
            p = q;
            continue;
        }
        // A wider run: either A ends here or both become one B segment.
        if (SegmentBits(a, count) + SegmentBits(b, m) < SegmentBits(b, count + m)) return count;
        mode = b;
        return count + m;
    }
}

bool TQREncoder::PutSegmentData(int mode, int start, int n)
{
    // Checked whole before anything is written: a segment that does not
    // suit its mode leaves the stream as it was.
    const std::uint8_t* d = SymbolData.data() + start;
    switch (mode) {
    case kNumeric: {
        int i = 0;
        while (i + 8 <= n && EightDigits(d + i)) i += 8;
        for (; i < n; ++i)
            if (d[i] < '0' || d[i] > '9') return false;
        break;
    }
    case kAlphanumeric:
        for (int i = 0; i < n; ++i)
            if (d[i] >= 0x80 || kAlnumValues[d[i]] < 0) return false;
        break;
    case kByte: break;
    default:
        if (n % 2 != 0) return false;
        for (int i = 0; i < n; i += 2) {
            const std::uint8_t lead = d[i];
            if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEB))) return false;
            if (!IsValidKanjiPair(lead, d[i + 1])) return false;
        }
        break;
    }
    TBitWriter out(DataBuf.data(), StreamByte, StreamBit);
    switch (mode) {
    case kNumeric: {
        int i = 0;
        for (; i + 3 <= n; i += 3)
            out.Put(10, static_cast<std::uint32_t>((d[i] - '0') * 100 + (d[i + 1] - '0') * 10 + (d[i + 2] - '0')));
        if (n - i == 2)
            out.Put(7, static_cast<std::uint32_t>((d[i] - '0') * 10 + (d[i + 1] - '0')));
        else if (n - i == 1)
            out.Put(4, static_cast<std::uint32_t>(d[i] - '0'));
        break;
    }
    case kAlphanumeric: {
        int i = 0;
        for (; i + 2 <= n; i += 2)
            out.Put(11, static_cast<std::uint32_t>(kAlnumValues[d[i]] * 45 + kAlnumValues[d[i + 1]]));
        if (i < n) out.Put(6, static_cast<std::uint32_t>(kAlnumValues[d[i]]));
        break;
    }
    case kByte: {
        int i = 0;
        for (; i + 4 <= n; i += 4)
            out.Put(32, static_cast<std::uint32_t>(d[i]) << 24 | static_cast<std::uint32_t>(d[i + 1]) << 16 |
                            static_cast<std::uint32_t>(d[i + 2]) << 8 | d[i + 3]);
        for (; i < n; ++i) out.Put(8, d[i]);
        break;
    }
    default:
        for (int i = 0; i < n; i += 2) {
            const std::uint8_t lead = d[i];
            const std::uint8_t second = d[i + 1];
            const int value = lead <= 0x9F ? (lead - 0x81) * 0xC0 + (second - 0x40)
                                           : (lead - 0xC1) * 0xC0 + (second - 0x40);
            out.Put(13, static_cast<std::uint32_t>(value));
        }
        break;
    }
    out.Finish(StreamByte, StreamBit);
    return true;
}

void TQREncoder::PutTerminatorAndPad()
{
    int f = FreeBits();
    if (f < 4) {
        PutBits(f, 0);
        f = 0;
    } else {
        PutBits(4, 0);
        f -= 4;
    }
    const int k = f % 8;
    if (k > 0) {
        PutBits(k, 0);
        f -= k;
    }
    std::uint32_t pad = 0xEC;
    for (; f >= 8; f -= 8) {
        PutBits(8, pad);
        pad ^= 0xEC ^ 0x11;
    }
    assert(FreeBits() == 0);
}

std::int32_t TQREncoder::EncodeAuto()
{
    // The greedy choice looks at one run at a time and can end up longer
    // than one byte segment of all the data (splits whose follow-up headers
    // it never counted). Where that costs a version, or makes it miss
    // version 40, the single byte segment is taken instead: a standard that
    // caps the version (a payment symbol at 13) then gets every byte it
    // allows. Where the greedy stream needs no larger version it is kept.
    if (EncodeSegmented() == 0) {
        if (FActualVersion == FMinVersion || !ByteSegmentFits(FActualVersion - 1)) {
            PutTerminatorAndPad();
            return 0;
        }
    }
    FActualVersion = FMinVersion;
    StartBitStream();
    while (SegmentBits(kByte, SymbolLength) > FreeBits() && FActualVersion < kMaxVersion) ++FActualVersion;
    if (SegmentBits(kByte, SymbolLength) > FreeBits()) return -1;
    PutBits(4, kModeIndicators[kByte]);
    PutBits(Info().CountBits[kByte], static_cast<std::uint32_t>(SymbolLength));
    PutSegmentData(kByte, 0, SymbolLength);
    PutTerminatorAndPad();
    return 0;
}

bool TQREncoder::ByteSegmentFits(int version) const
{
    // The bits StartBitStream writes ahead of the data: the structured-append
    // header (4 + 4 + 4 + 8) and the UTF-8 declaration (4 + 8).
    const int header = (AppendMode == 1 ? 20 : 0) + (DeclaresUtf8() ? 12 : 0);
    const TVersionInfo& info = VersionTable[version];
    return header + SegmentBitsFor(kByte, SymbolLength, info.CountBits[kByte]) <=
           8 * info.Levels[FECLevel].DataCodewords;
}

// The greedy segmentation with the version growing as each segment needs;
// the stream stops after the last segment.
std::int32_t TQREncoder::EncodeSegmented()
{
    FActualVersion = FMinVersion;
    ClassifySymbolData();
restart:
    StartBitStream();
    {
        int p = 0;
        int written = 0;
        for (;;) {
            int mode = 0;
            int n = ScanSegment(p, SymbolLength - p, mode);
            if (n == 0) break;
            while (SegmentBits(mode, n) > FreeBits() && FActualVersion < kMaxVersion) {
                const int group = CountBitsGroup(FActualVersion);
                ++FActualVersion;
                // The scan depends on the version only through the count
                // indicator widths, so it changes only with their group.
                // Count indicators must all have the final version's widths:
                // crossing into 10 or 27 rewrites what is already written.
                if (CountBitsGroup(FActualVersion) != group) {
                    if (written > 0) goto restart;
                    n = ScanSegment(p, SymbolLength - p, mode);
                }
            }
            if (SegmentBits(mode, n) > FreeBits()) return -1;
            PutBits(4, kModeIndicators[mode]);
            PutBits(Info().CountBits[mode], static_cast<std::uint32_t>(mode == kKanji ? n / 2 : n));
            if (!PutSegmentData(mode, p, n)) return -1;
            p += n;
            ++written;
        }
    }
    return 0;
}

std::int32_t TQREncoder::EncodeForced()
{
    const int mode = ForcedMode;
    const int n = SymbolLength;
    StartBitStream();
    if (mode < kNumeric || mode > kKanji) return -1;  // no such mode: nothing fits it
    if (SegmentBits(mode, n) > FreeBits()) return -1;
    PutBits(4, kModeIndicators[mode]);
    PutBits(Info().CountBits[mode], static_cast<std::uint32_t>(mode == kKanji ? n / 2 : n));
    if (!PutSegmentData(mode, 0, n)) return -1;
    PutTerminatorAndPad();
    return 0;
}
