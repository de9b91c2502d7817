// File names proposed for a picture: plain text in, a name stem out, so the
// window and the command-line tool propose the same names.
#pragma once

#include <string>
#include <string_view>

struct TContentFields;

// Longest result of MakeFileName, in characters.
inline constexpr int kMaxFileNameChars = 25;

// A file-name stem from free text (UTF-8): characters of code 32 or below
// trimmed at both ends, '"' and LF removed, CR, space and * / : < > ? \ |
// each turned into "_", then cut to the first 25 characters. Characters are
// counted as UTF-8 sequences and never cut apart; nothing else is changed.
std::string MakeFileName(std::string_view text);

// The proposed file name (without extension) for a content kind from its
// page's fields: a prefix ("", "SMS_", "Tel_", "Mail_", "Contact_", "URL_",
// "Geo_", "WIFI_", "Event_", "Payment_") + MakeFileName of the kind's source
// text. SMS uses the raw number, "_" and the message; Geo the longitude;
// Contact the name; Wifi the SSID; Event the summary; Payment the
// beneficiary. An unknown kind gives "".
std::string SuggestFileName(int kind, const TContentFields& fields);
