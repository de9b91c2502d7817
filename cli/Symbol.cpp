/*
 * Helpers shared by the tool's modes: escaping messages for a terminal, reporting failures and
 * notes on standard error, configuring a TQRCode from the options, composing the payload text,
 * applying a content kind's symbol rules and phrasing errors. ConfigureSymbol sets the general
 * options and ApplyKindRules then narrows level, ECI and version for the kind, so the call order
 * matters. DoesNotFitMessage and KindRuleBreach read the component after rendering. VerifyPicture
 * checks the drawn pixels, so the component must not be geometry-only when it is used.
 */
#include "cli/Symbol.h"

#include "encoder/Capacity.h"
#include "component/QRCode.h"
#include "image/Raster.h"
#include "scan/Verify.h"

#include <algorithm>
#include <cmath>

// Keeps messages from carrying terminal control sequences: printable ASCII and checked UTF-8 pass,
// while \n, \r and \t show as escapes and other control bytes as \xHH.
std::string EscapedForTerminal(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    auto hex = [&](const char* prefix, unsigned value, int digits) {
        shown += prefix;
        for (int d = digits - 1; d >= 0; --d) shown += kHex[(value >> (4 * d)) & 0xF];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') shown += "\\n";
        else if (c == '\r') shown += "\\r";
        else if (c == '\t') shown += "\\t";
        else if (c < 0x20 || c == 0x7F) hex("\\x", c, 2);
        else if (c < 0x80) shown += static_cast<char>(c);
        else {
            // Whole UTF-8 characters pass, except the C1 controls (a CSI
            // among them); any other byte shows as hex.
            const int length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
            // A character cut off by the end of the text is not whole.
            bool whole = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
            for (int k = 1; whole && k < length; ++k)
                whole = (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) == 0x80;
            if (whole && length == 3) {
                const auto second = static_cast<unsigned char>(text[i + 1]);
                // Rejects overlong three-byte forms (E0 then below A0) and UTF-16 surrogates (ED
                // then A0 or above).
                whole = !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second >= 0xA0);
            }
            if (whole && length == 4) {
                const auto second = static_cast<unsigned char>(text[i + 1]);
                // Rejects overlong four-byte forms (F0 then below 90) and values above U+10FFFF
                // (F4 then 90 or above).
                whole = !(c == 0xF0 && second < 0x90) && !(c == 0xF4 && second >= 0x90);
            }
            if (!whole) {
                hex("\\x", c, 2);
                continue;
            }
            const auto second = static_cast<unsigned char>(text[i + 1]);
            if (c == 0xC2 && second < 0xA0) hex("\\u", second, 4);
            else shown.append(text.substr(i, static_cast<std::size_t>(length)));
            // Skips the rest of the character; the loop's increment passes the lead byte.
            i += static_cast<std::size_t>(length) - 1;
        }
    }
    return shown;
}

int Fail(TCliStreams& io, int status, const std::string& message)
{
    // Every failure message is escaped, since it may quote user input such as file names or field
    // values.
    io.Err() << "ovistrel-cli: " << EscapedForTerminal(message) << "\n";
    io.Err().flush();
    // Returning the status lets callers write return Fail(...).
    return status;
}

void NoteQuietZone(TCliStreams& io, const TCliOptions& o)
{
    if (o.Margin >= kStandardQuietZone) return;
    // A margin of 1 reads "1 module"; 0 or 2 read "modules".
    io.Err() << "ovistrel-cli: note: a quiet zone of " << o.Margin << (o.Margin == 1 ? " module" : " modules")
             << "; the standard asks for " << kStandardQuietZone << ", and readers may miss the symbol without it\n";
    io.Err().flush();
}

void NoteStyleFallback(TCliStreams& io, const TCliOptions& o)
{
    // Silent when the zoom allows styles or when both styles are square anyway.
    if (o.Zoom >= kMinStyledZoom || (o.Style == TModuleStyle::Square && o.Finder == TFinderStyle::Square)) return;
    io.Err() << "ovistrel-cli: note: styles need zoom " << kMinStyledZoom << " or more; drawn square\n";
    io.Err().flush();
}

void ConfigureSymbol(TQRCode& code, const TCliOptions& o)
{
    // The settings go in as one update between BeginUpdate and EndUpdate.
    code.BeginUpdate();
    code.TildeEscapes = o.Tilde;
    code.SetDeclareUtf8(o.Eci);
    code.SetECLevel(static_cast<std::uint8_t>(o.Level));
    code.SetMinVersion(o.MinVersion);
    // The window's 1..10 is no bound here: the picture-size limit is.
    code.SetZoomUnbounded(o.Zoom);
    code.SetQuietZone(o.Margin);
    code.SetModuleStyle(o.Style);
    code.SetFinderStyle(o.Finder);
    // Monochrome is turned off only when a colour is given, and an omitted colour keeps the
    // component's own.
    if (o.Fore || o.Back) {
        code.SetMonochrome(false);
        if (o.Fore) code.SetForeColor(*o.Fore);
        if (o.Back) code.SetBackColor(*o.Back);
    }
    TFont font = code.Font();
    if (!o.FontFamily.empty()) font.Name = o.FontFamily;
    // Points to the pixel height the window's font uses at 96 dpi.
    if (o.FontSize > 0) font.Height = -static_cast<int>(std::lround(o.FontSize * 96.0 / 72.0));
    code.SetFont(font);
    code.SetTopCaption(o.Top);
    code.SetBottomCaption(o.Bottom);
    code.SetTopAlignment(static_cast<std::uint8_t>(o.Align));
    code.SetBottomAlignment(static_cast<std::uint8_t>(o.Align));
    // Without captions every format is written from the symbol's geometry;
    // only text and the readers of --verify need the drawn pixels.
    code.SetGeometryOnly(o.Top.empty() && o.Bottom.empty() && !o.Verify);
    code.EndUpdate();
}

std::optional<std::string> ComposeText(TContentKind kind, const TContentFields& fields, bool optionStyle,
                                       std::string* error)
{
    // Only the geo fields read numbers in the user's way; the payment amount
    // takes a point, as every other number on the command line.
    const char separator = kind == TContentKind::Geo ? LocaleDecimalSeparator() : '.';
    TPayload payload = ComposePayload(kind, fields, separator);
    if (!payload.Valid) {
        std::string faulty;
        for (const TFieldVerdict& check : payload.Checks)
            if (!check.Valid) {
                // The option style prefixes names with dashes, as in --ssid.
                std::string name = std::string(optionStyle ? "--" : "") + FieldName(check.Field);
                // A field that several checks reject is named once, with the reason of its first
                // failing check.
                if (faulty.find(name) != std::string::npos) continue;
                if (check.Reason != nullptr) name += std::string(" (") + check.Reason + ")";
                faulty += (faulty.empty() ? "" : ", ") + name;
            }
        if (error != nullptr) *error = "missing or invalid: " + faulty;
        return std::nullopt;
    }
    // Valid fields that compose to no data are still refused.
    if (payload.Data.empty()) {
        if (error != nullptr) *error = "nothing to encode";
        return std::nullopt;
    }
    return std::move(payload.Data);
}

std::string ApplyKindRules(TQRCode& code, const TCliOptions& o, TContentKind kind)
{
    static constexpr char kLevels[] = "LMQH";
    const TSymbolRules rules = SymbolRulesOf(kind);
    code.BeginUpdate();
    // A kind with a fixed level overrides -l; otherwise the user's level stands.
    code.SetECLevel(static_cast<std::uint8_t>(rules.Level.value_or(o.Level)));
    code.SetDeclareUtf8(o.Eci && rules.AllowEci);
    // The minimum version is lowered to the kind's maximum, never raised.
    code.SetMinVersion(std::min(o.MinVersion, rules.MaxVersion));
    code.EndUpdate();
    const std::string symbol = "the " + std::string(KindName(kind)) + " symbol";
    if (o.LevelGiven && rules.Level && *rules.Level != o.Level)
        return symbol + " is always level " + kLevels[*rules.Level] + "; -l is ignored";
    if (o.MinVersion > rules.MaxVersion)
        return symbol + " is at most version " + std::to_string(rules.MaxVersion) + "; -v is lowered to it";
    return {};
}

std::string KindRuleBreach(TQRCode& code, TContentKind kind)
{
    const int most = SymbolRulesOf(kind).MaxVersion;
    // Version limits can be exceeded by the data even with a capped minimum version, so this is
    // checked after rendering.
    if (code.ActualVersion() <= most) return {};
    return "the " + std::string(KindName(kind)) + " symbol needs version " + std::to_string(code.ActualVersion()) +
           "; its standard allows at most " + std::to_string(most);
}

std::string DoesNotFitMessage(TQRCode& code)
{
    const TTooLong t = TooLongFigures(code.GetPreparedText(), code.ECLevel(), code.DeclaresUtf8());
    // The unit follows the capacity check's figures, for example digits for numeric data.
    const char* unit = t.Unit == TCapacityUnit::Digits ? "digits" : t.Unit == TCapacityUnit::Characters ? "characters" : "bytes";
    return "the data does not fit: " + std::to_string(t.Length) + " " + unit + "; at most " + std::to_string(t.Most) +
           " fit at level " + t.Level;
}

// The check itself is linked in by the caller: the readers directly in tests,
// their plugin in the tool.
std::string VerifyPicture(TQRCode& code)
{
    // Compares the drawn pixels against the exact prepared bytes using the symbol's own colours.
    return VerifyReason(code.GetBitmap().Pixels(), std::string(code.PreparedBytes()), code.ForeColor(),
                        code.BackColor());
}
