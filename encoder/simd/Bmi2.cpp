// BMI2 (with POPCNT): placement 32 rows of a column pair at a time by bit
// deposit and extract.
#include "encoder/simd/Kernels.h"

#include <immintrin.h>

// The zigzag 32 rows of a column pair at a time: the chunk's free modules of
// both columns interleaved into one word in walk order, the chunk's stream
// bits deposited onto them, and the word split into the two columns.
[[gnu::target("bmi2,popcnt")]] void x86::FillColumnsBmi2(const TPackedRow* free, TPackedRow* columns, TBitReader& reader,
                                                         int s)
{
    constexpr std::uint64_t kOdd = 0xAAAAAAAAAAAAAAAAu, kEven = 0x5555555555555555u;
    const int chunks = (s + 31) / 32;
    bool upward = true;
    for (int right = s - 1; right > 0; right -= 2) {
        if (right == 6) right = 5;
        for (int step = 0; step < chunks; ++step) {
            const int c = upward ? chunks - 1 - step : step;
            const int w = c >> 1, shift = 32 * (c & 1);
            const std::uint64_t freeRight = (free[right].W[w] >> shift) & 0xFFFFFFFFu;
            const std::uint64_t freeLeft = (free[right - 1].W[w] >> shift) & 0xFFFFFFFFu;
            std::uint64_t rightBits, leftBits;
            if (upward) {
                // Row i at bits 2i + 1 (right) and 2i (left): the walk goes
                // from the highest bit down, and so does the stream.
                const std::uint64_t places = _pdep_u64(freeRight, kOdd) | _pdep_u64(freeLeft, kEven);
                const int n = __builtin_popcountll(places);
                if (n == 0) continue;
                const std::uint64_t bits = _pdep_u64(reader.Take64(n) >> (64 - n), places);
                rightBits = _pext_u64(bits, kOdd);
                leftBits = _pext_u64(bits, kEven);
            } else {
                // Row i at bits 2i (right) and 2i + 1 (left): the walk goes
                // from bit 0 up, so the stream's first bit must come first.
                const std::uint64_t places = _pdep_u64(freeRight, kEven) | _pdep_u64(freeLeft, kOdd);
                const int n = __builtin_popcountll(places);
                if (n == 0) continue;
                const std::uint64_t bits = _pdep_u64(ReverseBits(reader.Take64(n)), places);
                rightBits = _pext_u64(bits, kEven);
                leftBits = _pext_u64(bits, kOdd);
            }
            columns[right].W[w] |= rightBits << shift;
            columns[right - 1].W[w] |= leftBits << shift;
        }
        upward = !upward;
    }
}
