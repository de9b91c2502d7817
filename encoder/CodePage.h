// The host's code page: how the component's text turns into UTF-8, and which
// bytes are the second half of a double-byte character (Shift JIS and the
// like). The process locale supplies it; tests inject their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TCodePage {
public:
    virtual ~TCodePage() = default;

    // Name of the character set as iconv knows it ("UTF-8", "SHIFT_JIS", ...).
    virtual const std::string& Name() const = 0;

    // True when the code page is UTF-8 itself: text converts unchanged.
    virtual bool IsUtf8() const = 0;

    // The text converted to UTF-8. Bytes that do not convert become U+FFFD.
    virtual std::string ToUtf8(std::string_view text) const = 0;

    // True when data[index] is the second byte of a double-byte character,
    // judged by walking the bytes from data[0]. Always false for single-byte
    // code pages and for UTF-8.
    virtual bool IsTrailByte(const std::uint8_t* data, int length, int index) const = 0;

    // The code page of the process locale (LC_CTYPE), or UTF-8 when the
    // locale names none.
    static std::shared_ptr<const TCodePage> System();

    // A code page by iconv name; UTF-8 for names iconv does not know.
    static std::shared_ptr<const TCodePage> ForName(const std::string& name);
};
