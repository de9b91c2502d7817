// The command line of ovistrel-cli as library functions. The input is the
// argument list, arguments separated by NUL bytes. Every refusal says why
// in one line; every accepted line, written out again in the one canonical
// form (--name=value, the text after --), parses to the same options. The
// bounded reading of standard input keeps exactly its limit.
#include "cli/Input.h"
#include "cli/Options.h"
#include "content/Content.h"
#include "component/QRCode.h"
#include "encoder/LogoBudget.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Prints with nine decimals, then drops trailing zeros and a bare point: 12.5 gives "12.500000000"
// and then "12.5", and 3.0 gives "3.000000000", then "3.", then "3". The rounding error of at most
// 5e-10 stays far inside the tolerance of Near.
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", value);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string Colour(std::uint32_t c)
{
    char text[8];
    // Writes the low byte first, so 0x00332211 gives "112233". Each %02X takes one masked byte, so
    // six digits and the NUL fill the buffer exactly.
    std::snprintf(text, sizeof text, "%02X%02X%02X", c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
    return text;
}

std::vector<std::string> Canonical(const TCliOptions& o)
{
    std::vector<std::string> a;
    // Level indexes the four letters directly, so Level 2 gives 'Q'. The range check in the entry
    // point runs before this function is called.
    a.push_back(std::string("--level=") + "LMQH"[o.Level]);
    a.push_back("--min-version=" + std::to_string(o.MinVersion));
    if (o.Tilde) a.push_back("--tilde");
    a.push_back(o.Eci ? "--eci=auto" : "--eci=off");
    a.push_back("--zoom=" + std::to_string(o.Zoom));
    a.push_back("--margin=" + std::to_string(o.Margin));
    a.push_back(std::string("--style=") + ModuleStyleName(o.Style));
    a.push_back(std::string("--finder=") + FinderStyleName(o.Finder));
    // The foreground is written bare and the background with a leading '#'. The reparse check
    // therefore needs the parser to accept both spellings.
    if (o.Fore) a.push_back("--fg=" + Colour(*o.Fore));
    if (o.Back) a.push_back("--bg=#" + Colour(*o.Back));
    a.push_back("--top=" + o.Top);
    a.push_back("--bottom=" + o.Bottom);
    // Any value other than 0 or 1 is written as center.
    a.push_back(std::string("--align=") + (o.Align == 0 ? "left" : o.Align == 1 ? "right" : "center"));
    a.push_back("--font=" + o.FontFamily);
    if (o.FontSize != 0) a.push_back("--font-size=" + Number(o.FontSize));
    if (!o.Logo.empty()) a.push_back("--logo=" + o.Logo);
    a.push_back("--logo-size=" + std::to_string(o.LogoSize));
    a.push_back(std::string("--kind=") + KindName(o.Kind));
    for (const auto& field : o.Fields) {
        const std::string& name = field.first;
        const std::string& value = field.second;
        // A switch (--hidden) takes no value: the tool records it as "true".
        const bool isSwitch = std::any_of(kFieldTable.begin(), kFieldTable.end(),
                                          [&](const TFieldSpec& f) { return f.Switch && name == f.Name; });
        // A switch that holds any value other than "true" is written as --name=value, so the
        // reparse still sees that value.
        a.push_back(isSwitch && value == "true" ? "--" + name : "--" + name + "=" + value);
    }
    if (o.Matrix) a.push_back("--matrix");
    if (o.Payload) a.push_back("--payload");
    a.push_back("--output=" + o.Output);
    if (o.Format != TImageFormat::None) a.push_back(std::string("--format=") + ImageFormatSuffix(o.Format));
    if (o.ModuleMm != 0) a.push_back("--module-mm=" + Number(o.ModuleMm));
    if (o.Dpi != 0) a.push_back("--dpi=" + std::to_string(o.Dpi));
    if (o.Transparent) a.push_back("--transparent");
    if (o.Terminal != TTerminalStyle::None)
        a.push_back(std::string("--terminal=") +
                    (o.Terminal == TTerminalStyle::Utf8 ? "utf8" : o.Terminal == TTerminalStyle::Ansi ? "ansi" : "ascii"));
    a.push_back("--batch=" + o.Batch);
    if (o.Verify) a.push_back("--verify");
    // The text goes after "--", so text that starts with a dash is read as text and not as an
    // option.
    if (o.Text) {
        a.push_back("--");
        a.push_back(*o.Text);
    }
    return a;
}

// The tolerance is relative for large values and absolute below 1: for a = 250 it is 2.5e-4, and
// for a = 0.5 it is 1e-6.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a)); }

void CheckSame(const TCliOptions& a, const TCliOptions& b)
{
    // FontSize and ModuleMm are compared with Near because Number rounds them to nine decimals.
    // Every other field must match exactly.
    FUZZ_CHECK(a.Level == b.Level && a.MinVersion == b.MinVersion && a.Tilde == b.Tilde && a.Eci == b.Eci);
    FUZZ_CHECK(a.Margin == b.Margin && a.Style == b.Style && a.Finder == b.Finder);
    FUZZ_CHECK(a.Logo == b.Logo && a.LogoSize == b.LogoSize);
    FUZZ_CHECK(a.Zoom == b.Zoom && a.Fore == b.Fore && a.Back == b.Back && a.Top == b.Top && a.Bottom == b.Bottom);
    FUZZ_CHECK(a.Align == b.Align && a.FontFamily == b.FontFamily && Near(a.FontSize, b.FontSize));
    FUZZ_CHECK(a.Kind == b.Kind && a.Fields == b.Fields && a.Text == b.Text);
    FUZZ_CHECK(a.Matrix == b.Matrix && a.Payload == b.Payload && a.Output == b.Output && a.Format == b.Format);
    FUZZ_CHECK(Near(a.ModuleMm, b.ModuleMm) && a.Dpi == b.Dpi && a.Transparent == b.Transparent);
    FUZZ_CHECK(a.Terminal == b.Terminal && a.Batch == b.Batch && a.Verify == b.Verify);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(input), size);

    // Standard input, read with a limit taken from the first byte.
    if (!bytes.empty()) {
        // The first byte is taken as unsigned, since char may be signed, so the limit runs from 0
        // to 765. A first byte of 2 gives a limit of 6, so a 10-byte input must report TooLarge
        // and keep exactly its first 6 bytes.
        const std::size_t limit = static_cast<std::uint8_t>(bytes[0]) * 3u;
        std::istringstream in(bytes);
        std::string text;
        const TReadStatus status = ReadBounded(in, limit, text);
        FUZZ_CHECK(status == (bytes.size() > limit ? TReadStatus::TooLarge : TReadStatus::Ok));
        FUZZ_CHECK(text == bytes.substr(0, limit), "read %zu bytes of %zu with limit %zu", text.size(), bytes.size(),
                   limit);
    }

    std::vector<std::string> args;
    std::size_t start = 0;
    // Splitting runs one step past the end, so the last argument is always pushed. "a\0b" gives
    // ["a", "b"], and "a\0" gives ["a", ""].
    for (std::size_t i = 0; i <= bytes.size(); ++i)
        if (i == bytes.size() || bytes[i] == '\0') {
            args.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    // Without this line an empty input would give one empty argument, not an empty list.
    if (bytes.empty()) args.clear();

    const TParseResult result = ParseArguments(args);
    if (result.Action == TParseResult::Error) {
        FUZZ_CHECK(!result.Message.empty());
        // A message may span lines only when the input has a newline that an argument could carry
        // into it.
        FUZZ_CHECK(result.Message.find('\n') == std::string::npos || bytes.find('\n') != std::string::npos,
                   "message of more than one line: %s", result.Message.c_str());
        return 0;
    }
    // Any other action, such as one that only prints, stops here because it has no options to
    // check.
    if (result.Action != TParseResult::Run) return 0;
    const TCliOptions& o = result.Options;
    // These bounds must hold before Canonical runs, because Level indexes a four-letter string
    // there.
    FUZZ_CHECK(o.Level >= 0 && o.Level <= 3 && o.MinVersion >= 1 && o.MinVersion <= 40 && o.Zoom >= 1 &&
               o.Zoom <= kMaxPictureSide && o.Margin >= 0 && o.Margin <= kMaxQuietZone);
    FUZZ_CHECK(o.Style <= TModuleStyle::Dots && o.Finder <= TFinderStyle::Rounded);
    FUZZ_CHECK(o.FontSize == 0 || (o.FontSize >= 1 && o.FontSize <= 500));
    FUZZ_CHECK(o.ModuleMm == 0 || (o.ModuleMm >= 0.01 && o.ModuleMm <= 1000));
    FUZZ_CHECK(o.Dpi >= 0 && o.Dpi <= 100000);
    FUZZ_CHECK(o.LogoSize >= kMinLogoPercent && o.LogoSize <= kMaxLogoPercent);
    for (const auto& [name, value] : o.Fields) FUZZ_CHECK(IsFieldName(name), "field %s", name.c_str());

    const std::vector<std::string> again = Canonical(o);
    const TParseResult reparsed = ParseArguments(again);
    std::string shown;
    // Each argument is shown in brackets, so empty arguments and spaces stay visible in the
    // failure message.
    for (const std::string& a : again) shown += " [" + a + "]";
    FUZZ_CHECK(reparsed.Action == TParseResult::Run, "the canonical form%s is refused: %s", shown.c_str(),
               reparsed.Message.c_str());
    CheckSame(o, reparsed.Options);
    return 0;
}
