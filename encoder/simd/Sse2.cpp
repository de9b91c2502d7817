// SSE2 (every x86-64 CPU): Reed-Solomon division with the 32-byte remainder
// window in two registers, four blocks at once so the processor keeps busy
// while each waits for its product row.
#include "encoder/simd/Kernels.h"

#include <emmintrin.h>

namespace {

template <int M>
void Divide(const std::uint8_t* data, int k, int n, const TProductRows& rows, std::uint8_t* ec)
{
    __m128i lo[M], hi[M];
    for (int b = 0; b < M; ++b) lo[b] = hi[b] = _mm_setzero_si128();
    for (int j = 0; j < k; ++j)
        for (int b = 0; b < M; ++b) {
            const int lead = data[b * k + j] ^ (_mm_cvtsi128_si32(lo[b]) & 0xFF);
            const std::uint8_t* row = rows[static_cast<size_t>(lead)].data();
            lo[b] = _mm_xor_si128(_mm_or_si128(_mm_srli_si128(lo[b], 1), _mm_slli_si128(hi[b], 15)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(row)));
            hi[b] = _mm_xor_si128(_mm_srli_si128(hi[b], 1), _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16)));
        }
    for (int b = 0; b < M; ++b) {
        alignas(16) std::uint8_t window[kRSRowBytes];
        _mm_store_si128(reinterpret_cast<__m128i*>(window), lo[b]);
        _mm_store_si128(reinterpret_cast<__m128i*>(window + 16), hi[b]);
        std::memcpy(ec + b * n, window, static_cast<size_t>(n));
    }
}

}  // namespace

void x86::DivideBlocksSse2(const std::uint8_t* data, int blocks, int k, int n, const TProductRows& rows,
                           std::uint8_t* ec)
{
    int b = 0;
    for (; b + 4 <= blocks; b += 4, data += 4 * k, ec += 4 * n) Divide<4>(data, k, n, rows, ec);
    for (; b < blocks; ++b, data += k, ec += n) Divide<1>(data, k, n, rows, ec);
}
