#include "CodePage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>

#include <string_view>

namespace {

std::string UpperName(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

bool IsUtf8Name(const std::string& upper)
{
    return upper == "UTF-8" || upper == "UTF8";
}

// Lead bytes of the double-byte code pages that a split must not cut.
bool IsShiftJisName(const std::string& upper)
{
    return upper == "SHIFT_JIS" || upper == "SHIFT-JIS" || upper == "SJIS" || upper == "CP932" ||
           upper == "WINDOWS-31J" || upper == "MS_KANJI";
}

class TIconvCodePage final : public TCodePage {
public:
    explicit TIconvCodePage(std::string name)
        : FName(std::move(name)), FUpper(UpperName(FName)), FUtf8(IsUtf8Name(FUpper)),
          FShiftJis(IsShiftJisName(FUpper))
    {
    }

    const std::string& Name() const override { return FName; }
    bool IsUtf8() const override { return FUtf8; }

    std::string ToUtf8(std::string_view text) const override
    {
        if (FUtf8 || text.empty()) return std::string(text);
        iconv_t cd = iconv_open("UTF-8", FName.c_str());
        if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
        std::string out;
        out.resize(text.size() * 4 + 16);
        char* in = const_cast<char*>(text.data());
        size_t inLeft = text.size();
        char* dst = out.data();
        size_t outLeft = out.size();
        while (inLeft > 0) {
            if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1)) break;
            if (outLeft < 3) break;
            // An unconvertible byte: U+FFFD, then go on after it.
            *dst++ = '\xEF'; *dst++ = '\xBF'; *dst++ = '\xBD';
            outLeft -= 3;
            ++in;
            --inLeft;
        }
        iconv_close(cd);
        out.resize(out.size() - outLeft);
        return out;
    }

    bool IsTrailByte(const std::uint8_t* data, int length, int index) const override
    {
        if (!FShiftJis || index <= 0 || index >= length) return false;
        int i = 0;
        while (i < index) {
            const std::uint8_t b = data[i];
            const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
            if (lead && i + 1 < length) {
                if (i + 1 == index) return true;
                i += 2;
            } else {
                ++i;
            }
        }
        return false;
    }

private:
    std::string FName;
    std::string FUpper;
    bool FUtf8;
    bool FShiftJis;
};

}  // namespace

std::shared_ptr<const TCodePage> TCodePage::ForName(const std::string& name)
{
    const std::string upper = UpperName(name);
    if (!IsUtf8Name(upper)) {
        iconv_t cd = iconv_open("UTF-8", name.c_str());
        if (cd == reinterpret_cast<iconv_t>(-1)) return std::make_shared<TIconvCodePage>("UTF-8");
        iconv_close(cd);
    }
    return std::make_shared<TIconvCodePage>(name);
}

namespace {

// The locale name the C library would pick for LC_CTYPE.
std::string_view CtypeLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return value;
    return {};
}

// True when the name alone settles the character set as UTF-8 (or as the
// "C" locale's ASCII, read as UTF-8 below), so no locale need be loaded.
bool NamesUtf8Locale(std::string_view name)
{
    if (name.empty() || name == "C" || name == "POSIX") return true;
    name = name.substr(0, name.find('@'));
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) return false;
    return IsUtf8Name(UpperName(std::string(name.substr(dot + 1))));
}

}  // namespace

std::shared_ptr<const TCodePage> TCodePage::System()
{
    // Loading a locale costs a command-line run more than its encoding does;
    // the common names need none.
    if (NamesUtf8Locale(CtypeLocaleName())) return ForName("UTF-8");
    // The process keeps the "C" locale unless the host called setlocale; ask
    // the user's locale for its character set without changing the process.
    std::string codeset;
    if (locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0))) {
        codeset = nl_langinfo_l(CODESET, loc);
        freelocale(loc);
    }
    // The "C" locale reports ASCII; treat it as UTF-8 like the rest of a
    // modern desktop does.
    const std::string upper = UpperName(codeset);
    if (codeset.empty() || upper == "ANSI_X3.4-1968" || upper == "ASCII") codeset = "UTF-8";
    return ForName(codeset);
}
