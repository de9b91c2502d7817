// Checks whether a rendered symbol reads back as its payload and advises on its colours. ToGrey
// turns 24-bit rows into the luminance bytes both readers take. CheckScan runs zxing-cpp and then
// zbar over those bytes, compares each reading with the payload, and builds a verdict, a one-line
// summary and a per-reader explanation. RelativeLuminance and ContrastRatio feed AdviseColours and
// AdviseFixes. Every user-facing text goes through Say, which looks it up in the reader's language
// and fills in its placeholders.
#define ZX_USE_UTF8 1
#include "scan/ScanCheck.h"

#include "content/Translatable.h"
#include "scan/ZbarReader.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// A text in the reader's language, its %1, %2 … filled in.
std::string Say(const TTextLookup& lookup, const char* text, std::initializer_list<std::string> values = {})
{
    const std::string pattern = lookup ? lookup("ScanCheck", text) : std::string(text);
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A digit d after '%' selects value d-1 when that many values were given; otherwise, as
        // with a '%' at the end, the '%' is copied as it is. For example, "%1 reads: %2" with
        // {"zbar", "abc"} gives "zbar reads: abc".
        const size_t n = i + 1 < pattern.size() ? static_cast<size_t>(pattern[i + 1] - '1') : values.size();
        if (pattern[i] == '%' && n < values.size()) {
            out += values.begin()[n];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

bool IsUtf8(const std::string& s)
{
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Only well-formed leads are accepted: C2..DF open two-byte sequences, E0..EF three and
        // F0..F4 four; 80..C1 and F5..FF fail.
        const int follow = b < 0x80 ? 0 : b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
        if (follow < 0 || (follow > 0 && i + static_cast<size_t>(follow) >= s.size())) return false;
        for (int k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0xC0) != 0x80) return false;
        i += 1 + static_cast<size_t>(follow);
    }
    return true;
}

TReading ReadZxing(const std::vector<std::uint8_t>& grey, int width, int height, bool binary)
{
    TReading reading{"zxing-cpp", false, {}};
    const ZXing::ImageView view(grey.data(), width, height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // This is a single ReadBarcode pass over the picture as it is, for QR Codes only, without the
    // try-harder or rotation hints.
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return reading;
    reading.Found = true;
    // For a binary payload the raw bytes are kept, so they can be compared byte for byte with the
    // payload.
    if (binary)
        reading.Text.assign(result.bytes().begin(), result.bytes().end());
    else
        reading.Text = result.text();
    return reading;
}

// A reader's text on one line of reasonable length: line breaks and other
// control characters become blanks, and a long text ends in "…".
std::string OneLine(const std::string& text, size_t most)
{
    std::string line;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Characters are counted at bytes that are not continuation bytes, so a multi-byte
        // character counts once; with most 40, the 41st character's lead byte ends the line with
        // an ellipsis.
        if ((b & 0xC0) != 0x80) {
            if (characters == most) return line + "\xE2\x80\xA6";
            ++characters;
        }
        line += b < 0x20 || b == 0x7F ? ' ' : text[i];
    }
    return line;
}

}  // namespace

TGreyPicture ToGrey(const TPixels& picture)
{
    TGreyPicture grey;
    if (picture.IsEmpty()) return grey;
    grey.Width = picture.Width;
    grey.Height = picture.Height;
    grey.Pixels.resize(static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height));
    std::uint8_t* out = grey.Pixels.data();
    for (int y = 0; y < picture.Height; ++y) {
        const std::uint8_t* p = picture.Row(y);
        for (int x = 0; x < picture.Width; ++x, p += 3)
            *out++ = static_cast<std::uint8_t>((306 * p[0] + 601 * p[1] + 117 * p[2] + 0x200) >> 10);
    }
    return grey;
}

TScanResult CheckScan(const TGreyPicture& picture, const std::string& payload, const TTextLookup& lookup)
{
    TScanResult result;
    // A payload that is not valid UTF-8 counts as binary, and both readers are then asked for raw
    // bytes.
    const bool binary = !IsUtf8(payload);
    if (!picture.Pixels.empty()) {
        result.Readings.push_back(ReadZxing(picture.Pixels, picture.Width, picture.Height, binary));
        TReading zbar{"zbar", false, {}};
        zbar.Found = ReadWithZbar(picture.Pixels.data(), picture.Width, picture.Height, binary, zbar.Text);
        result.Readings.push_back(std::move(zbar));
    } else {
        // An empty picture still yields one not-found reading per reader, so the verdict below is
        // DoesNotScan.
        result.Readings = {{"zxing-cpp", false, {}}, {"zbar", false, {}}};
    }

    const TReading* misread = nullptr;
    bool missing = false;
    // A misread outranks a missing reading: if zxing-cpp reads other text and zbar finds nothing,
    // the verdict is MisReads, and the summary names the first reader that misread.
    for (const TReading& r : result.Readings) {
        if (!r.Found)
            missing = true;
        else if (r.Text != payload && !misread)
            misread = &r;
    }
    if (misread) {
        result.Verdict = TScanVerdict::MisReads;
        result.Summary = Say(lookup, TRANSLATABLE("ScanCheck", "%1 reads: %2"), {misread->Reader, OneLine(misread->Text, 40)});
    } else if (missing) {
        result.Verdict = TScanVerdict::DoesNotScan;
        result.Summary = Say(lookup, TRANSLATABLE("ScanCheck", "Does not scan"));
    } else {
        result.Verdict = TScanVerdict::Scans;
        result.Summary = Say(lookup, TRANSLATABLE("ScanCheck", "Scans"));
    }
    for (const TReading& r : result.Readings) {
        if (!result.Explanation.empty()) result.Explanation += "\n";
        if (!r.Found)
            result.Explanation += Say(lookup, TRANSLATABLE("ScanCheck", "%1: finds no readable symbol in the picture"), {r.Reader});
        else if (r.Text == payload)
            result.Explanation += Say(lookup, TRANSLATABLE("ScanCheck", "%1: reads exactly the text of the symbol"), {r.Reader});
        else
            result.Explanation += Say(lookup, TRANSLATABLE("ScanCheck", "%1: reads “%2”, not the text of the symbol"),
                                      {r.Reader, OneLine(r.Text, 200)});
    }
    return result;
}

double RelativeLuminance(TColor color)
{
    // sRGB channels to linear light, then the Rec. 709 weights (WCAG 2).
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        // For example, channel 128 gives c ≈ 0.502, which is above 0.04045, so the result is
        // ((0.502 + 0.055) / 1.055)^2.4 ≈ 0.216.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double ContrastRatio(TColor a, TColor b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The 0.05 offsets keep the ratio finite: white on black gives (1 + 0.05) / (0 + 0.05) = 21,
    // and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// A ratio rounded down, so one just under 3 never reads "3.0".
// One decimal, rounded down (2.96 must not read as the advised 3.0), with
// the reader's language's decimal sign: "%1.%2" is translated as "%1,%2"
// where a comma is the sign.
std::string RatioText(double ratio, const TTextLookup& lookup)
{
    // Ratios are at least 1, so tenths is positive; 4.57 gives 45, shown as "4.5".
    const long tenths = std::lround(std::floor(ratio * 10));
    return Say(lookup, TRANSLATABLE("ScanCheck", "%1.%2"), {std::to_string(tenths / 10), std::to_string(tenths % 10)});
}

// Modules this small, or contrast this low, are what most often keeps a
// camera from reading a symbol that is otherwise sound.
constexpr int kAdvisedZoom = 3;
constexpr double kAdvisedContrast = 4.5;
// A foreground darker than this has little room left to darken.
constexpr double kDarkLuminance = 0.05;

}  // namespace

std::vector<std::string> AdviseFixes(int modulePixels, TColor fore, TColor back, const TTextLookup& lookup)
{
    std::vector<std::string> fixes;
    if (modulePixels < kAdvisedZoom)
        fixes.push_back(Say(lookup, TRANSLATABLE("ScanCheck", "modules of %1 px: choose Zoom %2 or more"),
                            {std::to_string(modulePixels), std::to_string(kAdvisedZoom)}));
    // Light modules on dark get the swap advice and no contrast advice.
    if (RelativeLuminance(fore) > RelativeLuminance(back)) {
        fixes.push_back(Say(lookup, TRANSLATABLE("ScanCheck", "light modules on dark: swap the colours")));
    } else {
        const double contrast = ContrastRatio(fore, back);
        // This is stricter than the 3 : 1 of AdviseColours, so 3.5 : 1 raises no colour warning
        // but still gets advice once a picture fails; a foreground at or below luminance 0.05 has
        // the background lightened instead.
        if (contrast < kAdvisedContrast)
            fixes.push_back(RelativeLuminance(fore) > kDarkLuminance
                                ? Say(lookup, TRANSLATABLE("ScanCheck", "contrast %1 : 1: darker foreground"), {RatioText(contrast, lookup)})
                                : Say(lookup, TRANSLATABLE("ScanCheck", "contrast %1 : 1: lighter background"), {RatioText(contrast, lookup)}));
    }
    return fixes;
}

TColourAdvice AdviseColours(TColor fore, TColor back, const TTextLookup& lookup)
{
    TColourAdvice advice;
    advice.Contrast = ContrastRatio(fore, back);
    advice.LowContrast = advice.Contrast < 3.0;
    advice.LightOnDark = RelativeLuminance(fore) > RelativeLuminance(back);
    if (advice.LowContrast) {
        const std::string ratio = RatioText(advice.Contrast, lookup);
        advice.Summary = Say(lookup, TRANSLATABLE("ScanCheck", "Low contrast (%1 : 1)"), {ratio});
        advice.Explanation = Say(lookup,
                                 TRANSLATABLE("ScanCheck", "The modules and the background differ too little in brightness "
                                                           "(%1 : 1, less than 3 : 1); cameras in poor light or print may "
                                                           "not tell them apart."),
                                 {ratio});
    }
    if (advice.LightOnDark) {
        // Both warnings share one summary, joined by "; ", and one explanation, joined by a line
        // break.
        if (!advice.Summary.empty()) {
            advice.Summary += "; ";
            advice.Explanation += "\n";
        }
        advice.Summary += Say(lookup, TRANSLATABLE("ScanCheck", "Light modules on dark: many phone cameras cannot read this"));
        advice.Explanation += Say(lookup, TRANSLATABLE("ScanCheck", "The modules are lighter than the background. Many "
                                                                    "readers look only for dark modules on a light background."));
    }
    return advice;
}
