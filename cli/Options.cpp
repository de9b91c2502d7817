// The option table and the argument parser.
#include "cli/Options.h"
#include "cli/OptionTable.h"
#include "cli/Values.h"

#include "component/QRCode.h"
#include "encoder/LogoBudget.h"
#include "encoder/VersionTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace {

// The position of a letter in this string is the number stored in TCliOptions::Level: L 0, M 1, Q
// 2, H 3.
constexpr std::string_view kLevelNames = "LMQH";

// Strings of different lengths never match. Otherwise the bytes are compared after tolower, so
// "UTF8" equals "utf8".
bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Casting to unsigned char keeps tolower defined for bytes above 127.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Wraps the value in single quotes for error messages, with no escaping of quotes inside it.
std::string Quoted(std::string_view value) { return "'" + std::string(value) + "'"; }

std::string KindList()
{
    std::string list;
    // The first name gets no separator, giving "text, sms, ..." in kKindNames order.
    for (int k = 0; k < kKindCount; ++k) list += std::string(k ? ", " : "") + kKindNames[k];
    return list;
}

// --- Option table -------------------------------------------------------------------


std::string SetLevel(TCliOptions& o, std::string_view v)
{
    // Only a one-character value is looked up; an empty value or "LL" yields npos and the error.
    // Uppercasing first lets "h" find index 3.
    const std::size_t at = v.size() == 1 ? kLevelNames.find(static_cast<char>(std::toupper(static_cast<unsigned char>(v[0]))))
                                         : std::string_view::npos;
    if (at == std::string_view::npos) return "--level must be L, M, Q or H, not " + Quoted(v);
    o.Level = static_cast<int>(at);
    // This marks that the level was chosen on the command line, which the default value of 0
    // cannot show.
    o.LevelGiven = true;
    return {};
}

std::string SetMinVersion(TCliOptions& o, std::string_view v)
{
    const auto n = WholeNumber(v, 1, kMaxVersion);
    if (!n) return "--min-version must be a whole number from 1 to 40, not " + Quoted(v);
    o.MinVersion = *n;
    return {};
}

// No cap of its own: the picture-size limit of the run refuses a zoom that
// makes too large a picture, whatever the version.
std::string SetZoom(TCliOptions& o, std::string_view v)
{
    const auto n = WholeNumber(v, 1, static_cast<int>(kMaxPictureSide));
    // The message takes its upper bound from the same constant as the check.
    if (!n) return "--zoom must be a whole number from 1 to " + std::to_string(kMaxPictureSide) + ", not " + Quoted(v);
    o.Zoom = *n;
    return {};
}

std::string SetLogoSize(TCliOptions& o, std::string_view v)
{
    const auto n = WholeNumber(v, kMinLogoPercent, kMaxLogoPercent);
    if (!n) return "--logo-size must be a whole number from 5 to 30, not " + Quoted(v);
    o.LogoSize = *n;
    return {};
}

std::string SetMargin(TCliOptions& o, std::string_view v)
{
    const auto n = WholeNumber(v, 0, kMaxQuietZone);
    if (!n) return "--margin must be a whole number from 0 to " + std::to_string(kMaxQuietZone) + ", not " + Quoted(v);
    o.Margin = *n;
    return {};
}

std::string SetStyle(TCliOptions& o, std::string_view v)
{
    const auto style = ParseModuleStyle(v);
    if (!style) return "--style must be square, rounded or dots, not " + Quoted(v);
    o.Style = *style;
    return {};
}

std::string SetFinder(TCliOptions& o, std::string_view v)
{
    const auto finder = ParseFinderStyle(v);
    if (!finder) return "--finder must be square or rounded, not " + Quoted(v);
    o.Finder = *finder;
    return {};
}

std::string SetColour(std::string_view option, std::optional<std::uint32_t>& colour, std::uint8_t& alpha,
                      std::string_view v)
{
    // Shared by --fg and --bg. The option name only shapes the message, and the colour and its
    // alpha are written through the references into the matching members.
    const auto read = WebColourAlpha(v);
    if (!read) return std::string(option) + " must be a colour RRGGBB or RRGGBBAA of hex digits, not " + Quoted(v);
    colour = read->Colour;
    alpha = read->Alpha;
    return {};
}

std::string SetFore(TCliOptions& o, std::string_view v) { return SetColour("--fg", o.Fore, o.ForeAlpha, v); }
std::string SetBack(TCliOptions& o, std::string_view v) { return SetColour("--bg", o.Back, o.BackAlpha, v); }

std::string SetAlign(TCliOptions& o, std::string_view v)
{
    // The codes are 0 left, 1 right, 2 centre, as in TCliOptions::Align. Both spellings of centre
    // are accepted; matching is case-sensitive.
    if (v == "left") o.Align = 0;
    else if (v == "right") o.Align = 1;
    else if (v == "center" || v == "centre") o.Align = 2;
    else return "--align must be left, center or right, not " + Quoted(v);
    return {};
}

std::string SetFontSize(TCliOptions& o, std::string_view v)
{
    const auto size = DecimalNumber(v, 1, 500);
    if (!size) return "--font-size must be a size from 1 to 500 points, not " + Quoted(v);
    o.FontSize = *size;
    return {};
}

std::string SetKind(TCliOptions& o, std::string_view v)
{
    const auto kind = KindByName(v);
    if (!kind) return "--kind must be one of " + KindList() + ", not " + Quoted(v);
    o.Kind = *kind;
    return {};
}

std::string SetFormat(TCliOptions& o, std::string_view v)
{
    // The format is stored even when it is None. The non-empty message then makes the parser stop,
    // so a successful parse never keeps None from this setter.
    o.Format = ImageFormatBySuffix(v);
    return o.Format != TImageFormat::None ? std::string() : "--format must be png, gif, bmp, svg, pdf or eps, not " + Quoted(v);
}

std::string SetModuleMm(TCliOptions& o, std::string_view v)
{
    const auto mm = DecimalNumber(v, kMinModuleMm, kMaxModuleMm);
    if (!mm) return "--module-mm must be a size from 0.01 to 1000 millimetres, not " + Quoted(v);
    o.ModuleMm = *mm;
    return {};
}

std::string SetDpi(TCliOptions& o, std::string_view v)
{
    const auto dpi = DecimalNumber(v, kMinDpi, kMaxDpi);
    // A value inside the range that has a fraction, such as 300.5, differs from its int truncation
    // and is refused. A value like 300.0 is accepted as 300.
    if (!dpi || *dpi != static_cast<int>(*dpi)) return "--dpi must be a whole number from 1 to 100000, not " + Quoted(v);
    o.Dpi = static_cast<int>(*dpi);
    return {};
}

std::string SetEci(TCliOptions& o, std::string_view v)
{
    // "auto" turns ECI on and "off" turns it off; matching is case-sensitive.
    if (v == "auto") o.Eci = true;
    else if (v == "off") o.Eci = false;
    else return "--eci must be auto or off, not " + Quoted(v);
    return {};
}

std::string SetTerminal(TCliOptions& o, std::string_view v)
{
    // Terminal names match without regard to case. A value that names a picture format, such as
    // "png", gets a message pointing to -o FILE.png or to -o - --format png instead.
    if (EqualNoCase(v, "utf8")) o.Terminal = TTerminalStyle::Utf8;
    else if (EqualNoCase(v, "ansi")) o.Terminal = TTerminalStyle::Ansi;
    else if (EqualNoCase(v, "ascii")) o.Terminal = TTerminalStyle::Ascii;
    else if (ImageFormatBySuffix(v) != TImageFormat::None)
        return "--terminal must be utf8, ansi or ascii, not " + Quoted(v) + " (a picture is written with -o FILE." +
               ImageFormatSuffix(ImageFormatBySuffix(v)) + ", or -o - --format " + ImageFormatSuffix(ImageFormatBySuffix(v)) + ")";
    else return "--terminal must be utf8, ansi or ascii, not " + Quoted(v);
    return {};
}

// The row order is the help order, and each Section heading opens a group. Rows with a value and
// no setter are content fields, kept by name in Fields. help and version have neither setter nor
// value and are handled by name in the parser, before any setter would run. The lambdas capture
// nothing, so they convert to TSetter function pointers.
const TOptionSpec kOptionTable[] = {
    {"level", 'l', "L|M|Q|H", "error-correction level (default L)",
     SetLevel, "Symbol:"},
    {"min-version", 'v', "1..40", "smallest version (default 1)", SetMinVersion, nullptr},
    {"tilde", 0, nullptr, "read ~hex~ escapes in the text as bytes (~~ is a tilde)",
     [](TCliOptions& o, std::string_view) { o.Tilde = true; return std::string(); }, nullptr},
    {"eci", 0, "auto|off", "declare UTF-8 (ECI) for text beyond ASCII so readers show it as typed (default auto)",
     SetEci, nullptr},

    {"kind", 0, "KIND", "what the symbol carries: text, sms, phone, email, contact, url, geo, wifi, event, payment",
     SetKind, "Content (TEXT for --kind text, the fields below for the others):"},
    {"phone", 0, "NUMBER", "sms, phone, contact", nullptr, nullptr},
    {"message", 0, "TEXT", "sms", nullptr, nullptr},
    {"email", 0, "ADDRESS", "email, contact", nullptr, nullptr},
    {"name", 0, "TEXT", "contact (required)", nullptr, nullptr},
    {"company", 0, "TEXT", "contact", nullptr, nullptr},
    {"address", 0, "TEXT", "contact", nullptr, nullptr},
    {"website", 0, "URL", "contact", nullptr, nullptr},
    {"memo", 0, "TEXT", "contact", nullptr, nullptr},
    {"contact-format", 0, "mecard|vcard", "contact: MECARD or vCard 3.0 (default mecard)", nullptr, nullptr},
    {"url", 0, "URL", "url (required)", nullptr, nullptr},
    {"url-standard", 0, "asis|http|https", "url: as typed, or a DoCoMo bookmark (default asis)", nullptr, nullptr},
    {"latitude", 0, "NUMBER", "geo (required)", nullptr, nullptr},
    {"longitude", 0, "NUMBER", "geo (required)", nullptr, nullptr},
    {"altitude", 0, "NUMBER", "geo", nullptr, nullptr},
    {"ssid", 0, "NAME", "wifi (required)", nullptr, nullptr},
    {"password", 0, "TEXT", "wifi", nullptr, nullptr},
    {"net-type", 0, "WEP|WPA|WPA3|none", "wifi (default WEP)", nullptr, nullptr},
    {"hidden", 0, nullptr, "wifi: the network does not announce its name",
     [](TCliOptions& o, std::string_view) { o.Fields["hidden"] = "true"; return std::string(); }, nullptr},
    {"summary", 0, "TEXT", "event (required)", nullptr, nullptr},
    {"start", 0, "WHEN", "event (required): 2026-12-24 all day, 2026-12-24T18:00[:00] local, a trailing Z for UTC",
     nullptr, nullptr},
    {"end", 0, "WHEN", "event: the last day, or the end time; not before the start", nullptr, nullptr},
    {"location", 0, "TEXT", "event", nullptr, nullptr},
    {"description", 0, "TEXT", "event", nullptr, nullptr},
    {"beneficiary", 0, "NAME", "payment (required, at most 70 characters)", nullptr, nullptr},
    {"iban", 0, "IBAN", "payment (required; blanks allowed)", nullptr, nullptr},
    {"bic", 0, "BIC", "payment: 8 or 11 characters", nullptr, nullptr},
    {"amount", 0, "EUROS", "payment: 0.01 to 999999999.99", nullptr, nullptr},
    {"purpose", 0, "CODE", "payment: four-letter purpose code", nullptr, nullptr},
    {"reference", 0, "RF...", "payment: RF creditor reference (or --remittance)", nullptr, nullptr},
    {"remittance", 0, "TEXT", "payment: text for the beneficiary, at most 140 characters", nullptr, nullptr},
    {"info", 0, "TEXT", "payment: note to the payer, at most 70 characters", nullptr, nullptr},

    {"output", 'o', "FILE", "write the picture; .png, .gif, .bmp, .svg, .pdf or .eps; '-' is standard output",
     [](TCliOptions& o, std::string_view v) { o.Output = v; return std::string(); }, "Output:"},
    {"format", 0, "png|gif|bmp|svg|pdf|eps", "picture format for -o - (default png) or a FILE without extension",
     SetFormat, nullptr},
    {"terminal", 't', "utf8|ansi|ascii",
     "draw the symbol in the terminal (default utf8 when standard output is a terminal)", SetTerminal, nullptr},
    {"matrix", 0, nullptr, "print 'version V mask M' and the modules as rows of 0 and 1",
     [](TCliOptions& o, std::string_view) { o.Matrix = true; return std::string(); }, nullptr},
    {"payload", 0, nullptr, "print the composed payload text",
     [](TCliOptions& o, std::string_view) { o.Payload = true; return std::string(); }, nullptr},
    {"batch", 0, "FILE.csv", "one picture per CSV row ('-' reads standard input); -o names the folder",
     [](TCliOptions& o, std::string_view v) { o.Batch = v; return std::string(); }, nullptr},
    {"verify", 0, nullptr, "read the picture back with zxing-cpp and zbar; exit 3 when it does not give the text",
     [](TCliOptions& o, std::string_view) { o.Verify = true; return std::string(); }, nullptr},

    {"read", 0, "FILE", "print the text of each QR Code in a PNG, JPEG, GIF or BMP picture, one per line "
     "('-' reads standard input); exit 5 when none is read",
     [](TCliOptions& o, std::string_view v) { o.Read = v; return std::string(); }, "Reading:"},
    {"json", 0, nullptr, "with --read: one JSON object per code with its text, kind, fields, level and version",
     [](TCliOptions& o, std::string_view) { o.Json = true; return std::string(); }, nullptr},

    {"zoom", 'z', "N", "pixels per module (default 3); any size the picture-size limit allows", SetZoom, "Picture:"},
    {"margin", 'm', "0..100", "quiet zone around the symbol in modules (default 4, what the standard asks for)",
     SetMargin, nullptr},
    {"style", 0, "square|rounded|dots",
     "shape of the modules (default square); below zoom 3 they are drawn square", SetStyle, nullptr},
    {"finder", 0, "square|rounded", "shape of the three finder eyes (default square)", SetFinder, nullptr},
    {"fg", 0, "RRGGBB[AA]", "colour of the dark modules; AA is the opacity (PNG, SVG, PDF)", SetFore, nullptr},
    {"bg", 0, "RRGGBB[AA]", "colour of the background; AA is the opacity (PNG, SVG, PDF; 00 as --transparent)",
     SetBack, nullptr},
    {"top", 0, "TEXT", "caption above the symbol",
     [](TCliOptions& o, std::string_view v) { o.Top = v; return std::string(); }, nullptr},
    {"bottom", 0, "TEXT", "caption below the symbol",
     [](TCliOptions& o, std::string_view v) { o.Bottom = v; return std::string(); }, nullptr},
    {"align", 0, "left|center|right", "caption alignment (default center)", SetAlign, nullptr},
    {"font", 0, "FAMILY", "caption font family",
     [](TCliOptions& o, std::string_view v) { o.FontFamily = v; return std::string(); }, nullptr},
    {"font-size", 0, "1..500", "caption font size in points", SetFontSize, nullptr},
    {"module-mm", 0, "MM", "printed size of a module: drawings get that size, PNG and BMP record it",
     SetModuleMm, nullptr},
    {"dpi", 0, "N", "resolution recorded in PNG and BMP, and the drawings' size without --module-mm (default 96)",
     SetDpi, nullptr},
    {"logo", 0, "FILE", "a PNG, JPEG, GIF or BMP picture drawn in the middle of the symbol; the level (then the version) is raised "
     "until every block keeps a reserve for it",
     [](TCliOptions& o, std::string_view v) { o.Logo = v; return std::string(); }, nullptr},
    {"logo-size", 0, "5..30", "the logo's side in percent of the symbol's (default 20)", SetLogoSize, nullptr},
    {"transparent", 0, nullptr, "no background: PNG alpha, GIF transparent colour, drawings without it (BMP cannot)",
     [](TCliOptions& o, std::string_view) { o.Transparent = true; return std::string(); }, nullptr},

    {"help", 'h', nullptr, "print this help and exit", nullptr, ""},
    {"version", 'V', nullptr, "print the version and exit", nullptr, nullptr},
};

// help and version lack a setter but take no value, and hidden has a setter, so none of these
// three counts as a field, even though hidden writes into Fields.
bool IsFieldOption(const TOptionSpec& spec) { return spec.Set == nullptr && spec.Value != nullptr; }

// Only an exact name matches, so an abbreviation such as "lev" is never found here.
const TOptionSpec* FindLong(std::string_view name)
{
    for (const TOptionSpec& spec : kOptionTable)
        if (name == spec.Long) return &spec;
    return nullptr;
}

const TOptionSpec* FindShort(char c)
{
    // Rows without a short letter are skipped, so a '\0' character can never match one.
    for (const TOptionSpec& spec : kOptionTable)
        if (spec.Short != 0 && spec.Short == c) return &spec;
    return nullptr;
}

// Options of other QR Code tools that users bring along, and ours for them.
struct TForeignOption {
    const char* Name;  // as written, dashes included
    const char* Ours;
};
// Each entry maps an option name, written with its dashes, to the text suggested in its place.
constexpr TForeignOption kForeignOptions[] = {
    {"-s", "-z/--zoom (pixels per module)"},
    {"--size", "-z/--zoom (pixels per module)"},
    {"--scale", "-z/--zoom (pixels per module)"},
    {"-d", "--dpi"},
    {"--foreground", "--fg"},
    {"--background", "--bg"},
    {"--type", "--terminal, or -o FILE with the format's extension"},
    {"--border", "-m/--margin"},
};

// "unknown option '-s' (did you mean -z/--zoom ...?)", or empty.
std::string ForeignHint(std::string_view arg, std::string_view name)
{
    // The name must match exactly, dashes included; the message quotes the argument as it was
    // written.
    for (const TForeignOption& foreign : kForeignOptions)
        if (name == foreign.Name) return "unknown option " + Quoted(arg) + " (did you mean " + foreign.Ours + "?)";
    return {};
}

// "unknown option '--kin' (did you mean --kind?)": the full names the
// argument begins, since abbreviations are not taken.
std::string UnknownLong(std::string_view arg, std::string_view name)
{
    // The dashes are put back so that names like "--size" match the foreign table. For "--size=4"
    // the name is "size", the hint names -z/--zoom, and the quoted argument keeps "=4". A foreign
    // hint wins over prefix candidates.
    if (std::string hint = ForeignHint(arg, "--" + std::string(name)); !hint.empty()) return hint;
    std::string message = "unknown option " + Quoted(arg);
    std::string candidates;
    int count = 0;
    // An empty name, as in "--=x", lists nothing, although every name starts with it. "--log"
    // lists --logo and --logo-size in table order.
    for (const TOptionSpec& spec : kOptionTable)
        if (!name.empty() && std::string_view(spec.Long).starts_with(name)) {
            candidates += std::string(count++ ? ", --" : "--") + spec.Long;
        }
    if (count > 0) message += " (options are written in full; did you mean " + candidates + "?)";
    return message;
}

}  // namespace

// A span over the static array, so it stays valid for the whole run.
std::span<const TOptionSpec> OptionTable() { return kOptionTable; }

// --- Output ----------------------------------------------------------------------------

TVectorOptions OutputOptionsOf(const TCliOptions& options)
{
    TVectorOptions vector;
    // The size of one pixel in millimetres is derived from the module size, the dpi and the zoom
    // together.
    vector.PixelMm = PrintedPixelMm(TPrintSize{options.ModuleMm, options.Dpi}, options.Zoom);
    // A background alpha of 00 counts as transparent even without --transparent.
    vector.Transparent = options.Transparent || options.BackAlpha == 0;
    vector.ForeAlpha = options.ForeAlpha;
    vector.BackAlpha = options.BackAlpha;
    return vector;
}

std::string AlphaRefusal(TImageFormat format, std::uint8_t foreAlpha, std::uint8_t backAlpha)
{
    // Formats an alpha as two upper-case hex digits: 0x80 gives "80", 0x0A gives "0A".
    const auto hex = [](std::uint8_t alpha) {
        constexpr char kDigits[] = "0123456789ABCDEF";
        return std::string{kDigits[alpha >> 4], kDigits[alpha & 15]};
    };
    const bool foreOpaque = foreAlpha == 0xFF;
    const bool backOpaque = backAlpha == 0xFF;
    // The name is read only in the GIF and EPS branch.
    const std::string name = format == TImageFormat::Gif ? "GIF" : "EPS";
    switch (format) {
    case TImageFormat::Png:
    case TImageFormat::Svg:
    case TImageFormat::Pdf:
    case TImageFormat::None: return {};
    case TImageFormat::Bmp:
        if (foreOpaque && backOpaque) return {};
        // The message names --fg when the modules are not opaque, otherwise --bg. With fg alpha FF
        // and bg alpha 80 it reads "--bg alpha must be FF, not 80".
        return std::string("BMP has no transparency: --") + (foreOpaque ? "bg" : "fg") + " alpha must be FF, not " +
               hex(foreOpaque ? backAlpha : foreAlpha) + " (PNG, SVG and PDF carry it)";
    case TImageFormat::Gif:
    case TImageFormat::Eps:
        if (!foreOpaque)
            return name + " draws the modules opaque: --fg alpha must be FF, not " +
                   hex(foreAlpha) + " (PNG, SVG and PDF carry it)";
        // 00 is allowed here because it means no background at all. Only a partial value such as
        // 40 is refused.
        if (!backOpaque && backAlpha != 0)
            return name + " has no partial transparency: --bg alpha must be FF or 00 (no background), not " +
                   hex(backAlpha) + " (PNG, SVG and PDF carry it)";
        return {};
    }
    // Reached only for a format value outside the cases listed.
    return {};
}

// --- Parser ---------------------------------------------------------------------------

TParseResult ParseArguments(std::span<const std::string> args)
{
    TParseResult result;
    TCliOptions& o = result.Options;
    // Records the error and returns a copy of the result. Every caller returns that copy at once,
    // so parsing stops at the first error.
    auto fail = [&](std::string message) {
        result.Action = TParseResult::Error;
        result.Message = std::move(message);
        return result;
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An argument is TEXT after "--", when it is a lone "-", or when it does not start with a
        // dash. An unquoted `hello world` gives two and fails on "world".
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            if (o.Text) return fail("give the text as one argument (quote it)");
            o.Text = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const TOptionSpec* spec = nullptr;
        std::optional<std::string_view> attached;  // value given in the same argument
        std::string shown;                         // the option as written, for messages
        if (arg.starts_with("--")) {
            // Splits at the first '=': "--level=H" gives the name level and the value H.
            // "--level=" gives an empty value that still counts as attached.
            const std::string_view body = std::string_view(arg).substr(2);
            const std::size_t eq = body.find('=');
            const std::string_view name = body.substr(0, eq);
            spec = FindLong(name);
            if (spec == nullptr) return fail(UnknownLong(arg, name));
            if (eq != std::string_view::npos) attached = body.substr(eq + 1);
            shown = "--" + std::string(name);
        } else {
            // Only the second character picks the option; the rest is its attached value. So "-lH"
            // sets the level to H, and "-z10" sets the zoom to 10.
            spec = FindShort(arg[1]);
            if (spec == nullptr) {
                // Only the first two characters are used for the hint, so "-s4" still finds the
                // entry for "-s".
                std::string hint = ForeignHint(arg.substr(0, 2), arg.substr(0, 2));
                return fail(hint.empty() ? "unknown option " + Quoted(arg.substr(0, 2)) : hint);
            }
            if (arg.size() > 2) attached = std::string_view(arg).substr(2);
            shown = arg.substr(0, 2);
        }
        std::string_view value;
        // A flag refuses an attached value, so "-hx" fails. Otherwise the next argument is taken
        // even when it starts with a dash: "-o --zoom" sets the output to "--zoom".
        if (spec->Value == nullptr) {
            if (attached) return fail(shown + " takes no value");
        } else if (attached) {
            value = *attached;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return fail(shown + " needs a value (" + spec->Value + ")");
        }
        const std::string_view name = spec->Long;
        // help and version stop the parse where they stand. "--help --bogus" prints the help,
        // while "--bogus --help" fails first.
        if (name == "help") {
            result.Action = TParseResult::Help;
            return result;
        }
        if (name == "version") {
            result.Action = TParseResult::Version;
            return result;
        }
        if (IsFieldOption(*spec)) {
            // Field values are stored under their long name, and a repeated field keeps its last
            // value.
            o.Fields[spec->Long] = std::string(value);
        } else if (std::string message = spec->Set(o, value); !message.empty()) {
            return fail(message);
        }
    }

    // These checks run after the loop, so the order of the options on the line never matters.
    if (o.Json && o.Read.empty()) return fail("--json goes with --read FILE");
    // Read mode returns before the kind, field and alpha checks. Fields also counts hidden, so
    // --hidden is refused here.
    if (!o.Read.empty()) {
        if (o.Text || !o.Batch.empty() || !o.Output.empty() || o.Matrix || o.Payload || o.Verify ||
            o.Terminal != TTerminalStyle::None || !o.Fields.empty())
            return fail("--read prints what a picture holds; it takes no text, fields or output options");
        return result;
    }
    const bool toStdout = o.Output == "-";
    // Batch mode also returns before the kind, field, output-format and alpha checks below, so
    // none of them runs for --batch.
    if (!o.Batch.empty()) {
        if (o.Text) return fail("--batch takes the texts from its CSV file, not from TEXT");
        if (o.Matrix || o.Payload || o.Terminal != TTerminalStyle::None)
            return fail("--batch writes picture files; --matrix, --payload and --terminal are for one symbol");
        if (toStdout) return fail("--batch writes one file per row; -o names their folder, not '-'");
        if (!o.Logo.empty()) return fail("--logo is for one symbol; --batch takes none yet");
        return result;
    }
    // TEXT goes only with the text kind. With --kind wifi, for example, the fields must come as
    // options.
    if (o.Kind != TContentKind::Text && o.Text)
        return fail("TEXT is only for --kind text; give the fields of --kind " + std::string(KindName(o.Kind)) +
                    " as options");
    std::string error;
    // FieldsOfKind checks the collected fields against the final kind and fills error when it
    // refuses them.
    if (!FieldsOfKind(o.Kind, o.Fields, true, &error)) return fail(error);
    if (toStdout && (o.Matrix || o.Payload || o.Terminal != TTerminalStyle::None))
        return fail("-o - writes the picture to standard output; it cannot go with --matrix, --payload or --terminal");
    // The format must come from the file name or from --format, and when both are given they must
    // agree. "-o code --format gif" passes; "-o code.svg --format png" fails.
    if (!o.Output.empty() && !toStdout) {
        const TImageFormat named = ImageFormatOf(o.Output);
        if (named == TImageFormat::None && o.Format == TImageFormat::None)
            return fail("--output must name a .png, .gif, .bmp, .svg, .pdf or .eps file (or give --format), not " + Quoted(o.Output));
        if (named != TImageFormat::None && o.Format != TImageFormat::None && named != o.Format)
            return fail("--format " + std::string(ImageFormatSuffix(o.Format)) + " does not match the extension of " +
                        Quoted(o.Output));
    }
    if (!o.Output.empty()) {
        // --format comes first, then PNG for standard output, then the file's extension. For
        // example, "-o - --bg FFFFFF80" resolves to PNG and is accepted.
        const TImageFormat format = o.Format != TImageFormat::None ? o.Format
                                    : toStdout                         ? TImageFormat::Png
                                                                       : ImageFormatOf(o.Output);
        // Alpha is checked only when a picture is written; terminal drawing and --matrix ignore
        // it.
        if (std::string refusal = AlphaRefusal(format, o.ForeAlpha, o.BackAlpha); !refusal.empty()) return fail(refusal);
    }
    return result;
}
