// Input preparation: Data becomes the byte text that is encoded (UTF-8, or
// the host code page with NativeText), tilde escapes are decoded, and at the
// start of each run the bytes are split among the symbols and the split is
// checked.
#include "encoder/Encoder.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// Second bytes of a Shift JIS double-byte character: 0x40-0x7E, 0x80-0xFC.
constexpr bool IsKanjiSecondByte(std::uint8_t b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Well-formed UTF-8 with at least one byte of 0x80 or above: text a reader
// would misread without a declaration. Escaped bytes that break the UTF-8
// structure are binary data, which no declaration describes.
bool IsUtf8BeyondAscii(const std::uint8_t* p, std::int32_t n)
{
    bool beyond = false;
    for (std::int32_t i = 0; i < n;) {
        const std::uint8_t b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        beyond = true;
        const int follow = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
        if (follow < 0 || i + follow >= n) return false;
        for (int k = 1; k <= follow; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += 1 + follow;
    }
    return beyond;
}

[[noreturn]] void RaiseIllegal(const char* culprit, std::int32_t value)
{
    char message[64];
    std::snprintf(message, sizeof message, "Illegal %s : %d", culprit, value);
    throw std::runtime_error(message);
}

[[noreturn]] void RaiseIllegalOffset(int index, std::int32_t value)
{
    char culprit[24];
    std::snprintf(culprit, sizeof culprit, "Offset[%d]", index);
    RaiseIllegal(culprit, value);
}

}  // namespace

const std::string& TQREncoder::GetPreparedText()
{
    if (!PreparedText.empty() || FData.empty()) return PreparedText;
    // Assigned in place where no conversion is needed, so a text no longer
    // than an earlier one reuses the buffer.
    if ((NativeText && ForcedMode != 2) || CodePage->IsUtf8())
        PreparedText.assign(FData);
    else
        PreparedText = CodePage->ToUtf8(FData);
    return PreparedText;
}

std::int32_t TQREncoder::FindCharFrom(char c, const std::string& text, std::int32_t start)
{
    if (start < 1 || start > static_cast<std::int32_t>(text.size())) return 0;
    const size_t pos = text.find(c, static_cast<size_t>(start - 1));
    return pos == std::string::npos ? 0 : static_cast<std::int32_t>(pos + 1);
}

std::int32_t TQREncoder::PrepareBytes()
{
    const std::int32_t n = PrepareByteBuffer();
    const bool fromUtf8 = !(NativeText && ForcedMode != 2);
    Utf8BeyondAscii = fromUtf8 && IsUtf8BeyondAscii(DataBuffer.data(), n);
    return n;
}

std::int32_t TQREncoder::PrepareByteBuffer()
{
    const std::string& text = GetPreparedText();
    const std::int32_t length = static_cast<std::int32_t>(text.size());
    DataBuffer.assign(static_cast<size_t>(length) + 4, 0);
    if (length == 0) return 0;

    if (TildeEscapes) {
        // Positions are 1-based as in the escape rules; n counts bytes out.
        std::int32_t n = 0;
        std::int32_t p = 1;
        bool ok = true;
        while (ok && p <= length) {
            const std::int32_t t1 = FindCharFrom('~', text, p);
            if (t1 == 0) {
                for (; p <= length; ++p) DataBuffer[n++] = static_cast<std::uint8_t>(text[p - 1]);
                break;
            }
            const std::int32_t t2 = FindCharFrom('~', text, t1 + 1);
            if (t2 == 0 || (t2 - t1 - 1) % 2 != 0) {
                ok = false;
                break;
            }
            for (; p < t1; ++p) DataBuffer[n++] = static_cast<std::uint8_t>(text[p - 1]);
            if (t2 == t1 + 1) {
                DataBuffer[n++] = '~';
            } else {
                for (std::int32_t i = t1 + 1; i < t2; i += 2) {
                    const int hi = HexDigit(text[i - 1]);
                    const int lo = HexDigit(text[i]);
                    if (hi < 0 || lo < 0) {
                        ok = false;
                        break;
                    }
                    DataBuffer[n++] = static_cast<std::uint8_t>(hi * 16 + lo);
                }
            }
            p = t2 + 1;
        }
        if (ok) {
            if (n != length) DataBuffer.resize(static_cast<size_t>(n) + 4);
            std::fill(DataBuffer.begin() + n, DataBuffer.end(), 0);
            return n;
        }
        // A malformed escape: the whole text counts as literal, now and for
        // later texts, until the host switches escapes on again.
        TildeEscapes = false;
        std::fill(DataBuffer.begin(), DataBuffer.end(), 0);
    }
    std::copy(text.begin(), text.end(), DataBuffer.begin());
    return length;
}

void TQREncoder::SplitData()
{
    if (Len < SymbolCount) SymbolCount = Len;
    SymbolCount = std::clamp(SymbolCount, 1, kMaxSymbols);

    // Parts take the rounded-up length while that leaves the last part at
    // least one byte: 10 bytes in 4 give 3,3,3,1; 9 in 4 give 2,2,2,3.
    std::int32_t n = Len / SymbolCount;
    if (n * SymbolCount < Len && Len > (n + 1) * (SymbolCount - 1)) ++n;

    Offset[0] = 0;
    int i = 1;
    std::int32_t c = n;
    while (i < SymbolCount && c < Len) {
        // Never cut a double-byte character of the host code page.
        if (CodePage->IsTrailByte(DataBuffer.data(), Len, c) && IsKanjiSecondByte(DataBuffer[c])) {
            if (c - 1 > Offset[i - 1])
                --c;
            else if (c + 1 < Len)
                ++c;
            else
                break;
        }
        Offset[i] = c;
        ++i;
        c += n;
    }
    Offset[i] = Len;
    SymbolCount = i;

    if (SymbolCount == 1)
        AppendMode = 0;
    else if (SymbolCount <= 16) {
        if (AppendMode == 0) AppendMode = 1;
    } else
        AppendMode = 2;
}

void TQREncoder::ValidateSplit()
{
    if (Len < 0) RaiseIllegal("Len", Len);
    if (SymbolCount < 1 || SymbolCount > kMaxSymbols) RaiseIllegal("Count", SymbolCount);
    if (AppendMode > 2) RaiseIllegal("Mode", AppendMode);
    if (Columns < 1 || Columns > kMaxSymbols) RaiseIllegal("Column", Columns);
    // A mask that does not exist would leave the format information
    // naming one the data was not masked with: an unreadable symbol.
    if (ForcedMask < -1 || ForcedMask > 7) RaiseIllegal("Mask", ForcedMask);
    if (Len == 0) {
        if (SymbolCount != 1) RaiseIllegal("Count", SymbolCount);
        if (AppendMode != 0) RaiseIllegal("Mode", AppendMode);
        if (Offset[0] != 0) RaiseIllegalOffset(0, Offset[0]);
        if (Offset[1] != 0) RaiseIllegalOffset(1, Offset[1]);
    } else {
        if (Len < SymbolCount) RaiseIllegal("Count", SymbolCount);
        if (AppendMode == 0 && SymbolCount != 1) RaiseIllegal("Count", SymbolCount);
        if (AppendMode == 1 && (SymbolCount < 2 || SymbolCount > 16)) RaiseIllegal("Count", SymbolCount);
        if (AppendMode == 2 && (SymbolCount < 2 || SymbolCount > kMaxSymbols))
            RaiseIllegal("Count", SymbolCount);
        if (Offset[0] != 0) RaiseIllegalOffset(0, Offset[0]);
        if (Offset[SymbolCount] != Len) RaiseIllegalOffset(SymbolCount, Offset[SymbolCount]);
        for (int i = 1; i <= SymbolCount; ++i)
            if (Offset[i] <= Offset[i - 1]) RaiseIllegalOffset(i, Offset[i]);
    }
    if (AppendMode == 1 && Len / SymbolCount <= kMaxInputBytes) {
        std::uint8_t parity = 0;
        for (std::int32_t i = 0; i < Len; ++i) parity ^= DataBuffer[i];
        Parity = parity;
    }
}
