// A kind's fields by name and the strict value readers, for the options and
// the batch cells alike.
#include "cli/Values.h"

#include <algorithm>

namespace {

std::string Quoted(std::string_view value) { return "'" + std::string(value) + "'"; }

}  // namespace

std::optional<int> WholeNumber(std::string_view text, int low, int high)
{
    // At most nine digits keeps the value at or below 999,999,999, inside int, so the loop cannot
    // overflow. Empty text is rejected.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // The range is checked after parsing, and leading zeros pass; with range 1 to 40, "007" gives
    // 7.
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<std::uint32_t> WebColour(std::string_view text)
{
    // Only one leading '#' is removed.
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    std::uint32_t rgb = 0;
    for (char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        // Each hex digit shifts in four bits; "FF8000" builds 0xFF8000 before the byte swap.
        rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    // RRGGBB as written -> TColor 0x00BBGGRR.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

std::optional<TColourAlpha> WebColourAlpha(std::string_view text)
{
    if (text.starts_with('#')) text.remove_prefix(1);
    // Six digits mean opaque, alpha 0xFF.
    if (text.size() == 6) {
        const auto colour = WebColour(text);
        if (!colour) return std::nullopt;
        return TColourAlpha{*colour, 0xFF};
    }
    if (text.size() != 8) return std::nullopt;
    const auto colour = WebColour(text.substr(0, 6));
    // The alpha digits reuse WebColour on "0000AA". That puts AA in the low byte, and the swap
    // moves it to bits 16 to 23, hence the >> 16 below; "80" gives 0x800000, then 0x80.
    const auto alpha = WebColour("0000" + std::string(text.substr(6)));  // AA as the blue byte
    if (!colour || !alpha) return std::nullopt;
    return TColourAlpha{*colour, static_cast<std::uint8_t>(*alpha >> 16)};
}

std::optional<double> DecimalNumber(std::string_view text, double low, double high)
{
    // Digits, then at most one point with digits after it.
    const std::size_t point = text.find('.');
    // Without a point, substr(0, npos) is the whole text and the fraction stays empty.
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    auto digits = [](std::string_view s) {
        return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // A point needs digits on both sides, so "12." and ".5" fail. A second point leaves a
    // non-digit in the fraction. Each part has at most nine digits.
    if (!digits(whole) || (point != std::string_view::npos && !digits(fraction))) return std::nullopt;
    double value = 0;
    for (char c : whole) value = value * 10 + (c - '0');
    // Fraction digits are added at falling scales; "12.5" gives 12 + 5 × 0.1.
    double scale = 0.1;
    for (char c : fraction) {
        value += (c - '0') * scale;
        scale /= 10;
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<TContentFields> FieldsOfKind(TContentKind kind, const std::map<std::string, std::string>& values,
                                           bool optionStyle, std::string* error)
{
    const std::string dashes = optionStyle ? "--" : "";
    const std::string kindWord = std::string(optionStyle ? "--kind " : "kind ") + KindName(kind);
    auto fail = [&](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return std::nullopt;
    };
    TContentFields fields;
    for (const auto& [name, value] : values) {
        std::string words;
        // SetField describes an unacceptable value in words; stored false means the name does not
        // apply to the kind.
        const bool stored = SetField(fields, kind, name, value, &words);
        if (!words.empty()) return fail(dashes + name + " must be " + words + ", not " + Quoted(value));
        // A name that does not apply is accepted when its value is empty, as with a batch cell
        // from another kind's column.
        if (!stored && !value.empty()) {
            // A non-empty text field given to another kind gets its own message instead of the
            // generic one.
            if (name == "text") return fail("a text is only for kind text; " + kindWord + " takes its fields");
            return fail(dashes + name + " does not apply to " + kindWord);
        }
    }
    return fields;
}
