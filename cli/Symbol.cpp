#include "cli/Symbol.h"

#include "encoder/QRCode.h"
#include "image/Raster.h"
#include "scan/Verify.h"

#include <algorithm>
#include <cmath>

int Fail(TCliStreams& io, int status, const std::string& message)
{
    io.Err() << "ovistrel-cli: " << message << "\n";
    io.Err().flush();
    return status;
}

void NoteQuietZone(TCliStreams& io, const TCliOptions& o)
{
    if (o.Margin >= kStandardQuietZone) return;
    io.Err() << "ovistrel-cli: note: a quiet zone of " << o.Margin << (o.Margin == 1 ? " module" : " modules")
             << "; the standard asks for " << kStandardQuietZone << ", and readers may miss the symbol without it\n";
    io.Err().flush();
}

void ConfigureSymbol(TQRCode& code, const TCliOptions& o)
{
    code.BeginUpdate();
    code.TildeEscapes = o.Tilde;
    code.SetDeclareUtf8(o.Eci);
    code.SetECLevel(static_cast<std::uint8_t>(o.Level));
    code.SetMinVersion(o.MinVersion);
    // The window's 1..10 is no bound here: the picture-size limit is.
    code.SetZoomUnbounded(o.Zoom);
    code.SetQuietZone(o.Margin);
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
    // Only the geo fields read numbers; other kinds need not load the locale.
    const char separator = kind == TContentKind::Geo ? LocaleDecimalSeparator() : '.';
    TPayload payload = ComposePayload(kind, fields, separator);
    if (!payload.Valid) {
        std::string faulty;
        for (const TFieldVerdict& check : payload.Checks)
            if (!check.Valid) {
                const std::string name = std::string(optionStyle ? "--" : "") + FieldOption(check.Field);
                if (faulty.find(name) == std::string::npos) faulty += (faulty.empty() ? "" : ", ") + name;
            }
        if (error != nullptr) *error = "missing or invalid: " + faulty;
        return std::nullopt;
    }
    if (payload.Data.empty()) {
        if (error != nullptr) *error = "nothing to encode";
        return std::nullopt;
    }
    return std::move(payload.Data);
}

std::string DoesNotFitMessage(TQRCode& code)
{
    static constexpr std::string_view kAlphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    static constexpr char kLevels[] = "LMQH";
    const std::string& text = code.GetPreparedText();
    const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const bool alphanumeric = std::all_of(text.begin(), text.end(),
                                          [](char c) { return c != 0 && kAlphanumeric.find(c) != std::string_view::npos; });
    // Capacity columns: numeric, alphanumeric, byte.
    const int mode = digits ? 0 : alphanumeric ? 1 : 2;
    const char* unit = digits ? "digits" : alphanumeric ? "characters" : "bytes";
    const int level = code.ECLevel() & 3;
    // A UTF-8 declaration takes 12 bits, one byte of the capacity.
    const int most = code.VersionInfo(kMaxVersion).Levels[static_cast<std::size_t>(level)].Capacity[static_cast<std::size_t>(mode)] -
                     (code.DeclaresUtf8() ? 1 : 0);
    return "the data does not fit: " + std::to_string(text.size()) + " " + unit + "; at most " + std::to_string(most) +
           " fit at level " + kLevels[level];
}

// The check itself is linked in by the caller: the readers directly in tests,
// their plugin in the tool.
std::string VerifyPicture(TQRCode& code)
{
    return VerifyReason(code.GetBitmap().Pixels(), std::string(code.PreparedBytes()), code.ForeColor(),
                        code.BackColor());
}
