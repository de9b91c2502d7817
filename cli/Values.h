// What the parser and the batch columns both read: a kind's fields from
// values by name, and the strict readers of numbers and colours.
#pragma once

#include "content/Content.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The fields of a kind from field values by name. A name that does not apply
// to the kind is an error when its value is not empty (empty cells of other
// kinds' columns are normal in a batch); a choice (url-standard, net-type,
// contact-format) or switch (hidden: true or false) must be one of its words. On error
// the message names the field; `optionStyle` writes it as --name, else as the
// bare column name.
std::optional<TContentFields> FieldsOfKind(TContentKind kind, const std::map<std::string, std::string>& values,
                                           bool optionStyle, std::string* error);

// Each reader returns nothing for anything but the exact form: no blanks, signs, radix
// prefixes, exponents, nan or inf.
std::optional<int> WholeNumber(std::string_view text, int low, int high);
std::optional<std::uint32_t> WebColour(std::string_view text);  // RRGGBB or #RRGGBB -> 0x00BBGGRR
struct TColourAlpha {
    std::uint32_t Colour;  // 0x00BBGGRR
    std::uint8_t Alpha;    // 0xFF opaque
};
// RRGGBB or RRGGBBAA, with or without '#'; six digits are opaque.
std::optional<TColourAlpha> WebColourAlpha(std::string_view text);
std::optional<double> DecimalNumber(std::string_view text, double low, double high);  // 12 or 12.5
