// One parser per form, each the inverse of its composer in Payload.cpp for
// the texts we write, and lenient about what other generators add.
#include "content/Recognise.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

using TParse = std::optional<TRecognised>;

// Casts to unsigned char first because std::tolower is undefined for negative values, which bytes
// from 0x80 up take where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool StartsNoCase(std::string_view text, std::string_view prefix)
{
    // Compares only the first prefix.size() characters of text, so an empty prefix matches any
    // text and a text shorter than the prefix never matches.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) { return Lower(a) == Lower(b); });
}

// With equal sizes a case-blind prefix test covers the whole of both views, e.g. "TRUE" equals
// "true" but "truer" does not.
bool EqualNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && StartsNoCase(a, b); }

std::string Upper(std::string_view text)
{
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Names are compared exactly, so a repeated key is listed once at the place it was first met; the
// list keeps its order of arrival.
void NotLoaded(TRecognised& r, std::string name)
{
    if (std::find(r.NotLoaded.begin(), r.NotLoaded.end(), name) == r.NotLoaded.end()) r.NotLoaded.push_back(std::move(name));
}

// Sets a field the first time; a second value of it is reported, not kept.
void Keep(TRecognised& r, std::string& field, std::string value, std::string_view name)
{
    // An empty first value leaves the field empty, so a later value still fills it; an empty later
    // value is neither kept nor reported.
    if (field.empty()) field = std::move(value);
    else if (!value.empty()) NotLoaded(r, std::string(name));
}

// Splits at `separator` where it is not escaped by a backslash; the pieces
// keep their escapes.
std::vector<std::string_view> SplitUnescaped(std::string_view text, char separator)
{
    // A backslash skips the character after it, so "a\;b;c" splits into "a\;b" and "c". A trailing
    // backslash just ends the scan. The result always has at least one piece: an empty text gives
    // one empty piece.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Backslash escapes as the MECARD and WIFI composers write them: the
// character after a backslash stands for itself.
std::string Unescape(std::string_view text)
{
    // A lone backslash at the very end has nothing to escape and is kept as it is.
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        result += text[i];
    }
    return result;
}

// "KEY:value" pieces of the MECARD, MEBKM, MATMSG and WIFI forms: the body
// after the form's prefix, fields ended by unescaped ';'.
std::vector<std::pair<std::string, std::string_view>> KeyedFields(std::string_view body)
{
    std::vector<std::pair<std::string, std::string_view>> fields;
    for (std::string_view piece : SplitUnescaped(body, ';')) {
        const std::size_t colon = piece.find(':');
        if (piece.empty() || colon == std::string_view::npos) continue;
        fields.emplace_back(Upper(piece.substr(0, colon)), piece.substr(colon + 1));
    }
    return fields;
}

std::string PercentDecode(std::string_view text)
{
    // Gives a hex digit's value, or -1 for any other character.
    auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' without two hex digits after it is kept literally, so "100%" stays "100%" while
        // "%41" decodes to one byte.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            result += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            // '+' stands for a space in query values, as in form encoding.
            result += text[i] == '+' ? ' ' : text[i];
        }
    }
    return result;
}

// "a=1&b=2" after a URI's '?': names in order with their decoded values.
std::vector<std::pair<std::string, std::string>> QueryParts(std::string_view query)
{
    // Names and values are both decoded. A part without '=' gets an empty value, and empty parts
    // from "&&" are skipped; e.g. "body=Hi%20there&x" gives ("body", "Hi there") and ("x", "").
    std::vector<std::pair<std::string, std::string>> parts;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        const std::size_t eq = part.find('=');
        if (!part.empty())
            parts.emplace_back(PercentDecode(part.substr(0, eq)),
                               eq == std::string_view::npos ? std::string() : PercentDecode(part.substr(eq + 1)));
        // When there is no '&' left, the last part has been taken and the loop ends.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
    return parts;
}

// --- MECARD and MEBKM -------------------------------------------------------------------

TParse MeCard(std::string_view text)
{
    if (!StartsNoCase(text, "MECARD:")) return std::nullopt;
    TRecognised r;
    r.Kind = TContentKind::Contact;
    TContentFields& f = r.Fields;
    // Seven is the length of "MECARD:".
    for (const auto& [key, raw] : KeyedFields(text.substr(7))) {
        std::string value = Unescape(raw);
        // The raw value is split before unescaping, so an escaped "\," inside a name is not taken
        // as the family-given separator.
        if (key == "N") {
            // Ours: the name, and the company on a second line. Others write
            // "family,given" with a bare comma.
            const auto parts = SplitUnescaped(raw, ',');
            // Exactly two pieces are read as family then given: "Doe,Ann" becomes "Ann Doe". One
            // piece or three or more keep the whole unescaped value.
            if (parts.size() == 2) value = Unescape(parts[1]) + ' ' + Unescape(parts[0]);
            const std::size_t line = value.find('\n');
            if (line != std::string::npos) {
                Keep(r, f.MeCompany, value.substr(line + 1), "ORG");
                value.resize(line);
            }
            Keep(r, f.MeName, std::move(value), key);
        } else if (key == "TEL") {
            Keep(r, f.MePhone, std::move(value), key);
        } else if (key == "EMAIL") {
            Keep(r, f.MeEmail, std::move(value), key);
        } else if (key == "URL") {
            Keep(r, f.MeWebsite, std::move(value), key);
        } else if (key == "ADR") {
            Keep(r, f.MeAddr, std::move(value), key);
        } else if (key == "NOTE") {
            Keep(r, f.MeMemo, std::move(value), key);
        } else if (key == "ORG") {
            Keep(r, f.MeCompany, std::move(value), key);
        } else if (!value.empty()) {
            NotLoaded(r, key);
        }
    }
    return r;
}

TParse Bookmark(std::string_view text)
{
    // Six is the length of "MEBKM:".
    if (!StartsNoCase(text, "MEBKM:")) return std::nullopt;
    TRecognised r;
    r.Kind = TContentKind::Url;
    for (const auto& [key, raw] : KeyedFields(text.substr(6))) {
        if (key == "URL") Keep(r, r.Fields.URL, Unescape(raw), key);
        else if (!raw.empty()) NotLoaded(r, key);
    }
    // The bookmark choice writes its own scheme; another address is kept as
    // written when it still reads as that same address and as nothing else
    // (a bookmark inside a bookmark would read back as the inner one).
    if (StartsNoCase(r.Fields.URL, "http://")) {
        // 1 marks an http address and 2 an https one; other addresses leave URLStandard unset.
        r.Fields.URLStandard = 1;
    } else if (StartsNoCase(r.Fields.URL, "https://")) {
        r.Fields.URLStandard = 2;
    } else {
        const TRecognised bare = RecogniseContent(r.Fields.URL);
        if (bare.Kind != TContentKind::Url || bare.Fields.URL != r.Fields.URL) return std::nullopt;
    }
    return r;
}

// --- vCard --------------------------------------------------------------------------------

// Content lines with folding undone (a line starting with a blank or tab
// continues the previous one); CR LF or LF ends a line.
std::vector<std::string> ContentLines(std::string_view text)
{
    // A folded continuation loses only its first blank, so "NOTE:ab" followed by " cd" gives
    // "NOTE:abcd". A continuation before any line starts a line of its own.
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Handles both CR LF and bare LF line ends.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!lines.empty() && !line.empty() && (line[0] == ' ' || line[0] == '\t'))
            lines.back() += line.substr(1);
        else
            lines.emplace_back(line);
    }
    return lines;
}

// vCard and iCalendar text values: \n or \N is a line break, \, \; \\ stand
// for themselves.
std::string VUnescape(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            // Any other escaped character stands for itself, so "\;" gives ';' and "\\" gives a
            // single backslash.
            result += text[i] == 'n' || text[i] == 'N' ? '\n' : text[i];
        } else {
            result += text[i];
        }
    }
    return result;
}

// A structured value's non-empty parts, joined by ", ".
std::string VJoined(std::string_view raw)
{
    // Empty parts are skipped, so an ADR of ";;Main St 1;Town;;12345;" joins to "Main St 1, Town,
    // 12345".
    std::string joined;
    for (std::string_view part : SplitUnescaped(raw, ';')) {
        if (part.empty()) continue;
        if (!joined.empty()) joined += ", ";
        joined += VUnescape(part);
    }
    return joined;
}

// One content line split into the property name and its value.
struct TVLine {
    std::string Name;   // upper case, without group and parameters
    std::string Value;  // raw, escapes kept
};

std::optional<TVLine> SplitVLine(std::string_view line)
{
    // Parameter values may be quoted and hold ':'.
    bool quoted = false;
    std::size_t colon = std::string_view::npos;
    // Stops at the first colon outside double quotes, so in X-A;LABEL="a:b":v the value is "v".
    for (std::size_t i = 0; i < line.size() && colon == std::string_view::npos; ++i) {
        if (line[i] == '"') quoted = !quoted;
        else if (line[i] == ':' && !quoted) colon = i;
    }
    if (colon == std::string_view::npos) return std::nullopt;
    // The name ends at the first ';' or the colon, whichever comes first; a ';' inside the value
    // does not count.
    std::string_view name = line.substr(0, std::min(colon, line.find(';')));
    // Drops a group prefix: "item1.TEL;TYPE=CELL:+123" gives the name "TEL" and the value "+123".
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) name = name.substr(dot + 1);
    return TVLine{Upper(name), std::string(line.substr(colon + 1))};
}

TParse VCard(std::string_view text)
{
    // The card must start the text; a vCard after other text is not found.
    if (!StartsNoCase(text, "BEGIN:VCARD")) return std::nullopt;
    TRecognised r;
    r.Kind = TContentKind::Contact;
    TContentFields& f = r.Fields;
    std::string structuredName;
    // Every content line of the whole text is read, including any after END:VCARD.
    for (const std::string& line : ContentLines(text)) {
        const std::optional<TVLine> v = SplitVLine(line);
        // Lines without an unquoted colon, such as blank lines, are skipped.
        if (!v) continue;
        const std::string& key = v->Name;
        if (key == "BEGIN" || key == "END" || key == "VERSION" || key == "PRODID") continue;
        if (key == "FN") {
            Keep(r, f.MeName, VUnescape(v->Value), key);
        } else if (key == "N") {
            // family;given;additional;prefix;suffix, used when there is no FN.
            const auto parts = SplitUnescaped(v->Value, ';');
            // Orders the N parts as prefix, given, additional, family and suffix, so
            // "Doe;Ann;;Dr.;" gives "Dr. Ann Doe".
            for (std::size_t i : {3u, 1u, 2u, 0u, 4u})
                if (i < parts.size() && !parts[i].empty())
                    structuredName += (structuredName.empty() ? "" : " ") + VUnescape(parts[i]);
        } else if (key == "ORG") {
            Keep(r, f.MeCompany, VJoined(v->Value), key);
        } else if (key == "TEL") {
            Keep(r, f.MePhone, VUnescape(v->Value), key);
        } else if (key == "EMAIL") {
            Keep(r, f.MeEmail, VUnescape(v->Value), key);
        } else if (key == "ADR") {
            Keep(r, f.MeAddr, VJoined(v->Value), key);
        } else if (key == "URL") {
            // A URI value: no text escapes.
            Keep(r, f.MeWebsite, v->Value, key);
        } else if (key == "NOTE") {
            Keep(r, f.MeMemo, VUnescape(v->Value), key);
        } else if (!v->Value.empty()) {
            // Unknown properties with an empty value are dropped without being reported.
            NotLoaded(r, key);
        }
    }
    f.ContactFormat = kVCard;
    // FN wins over N whenever both are present and FN is not empty.
    if (f.MeName.empty()) f.MeName = structuredName;
    // A line break would end the name in a MECARD (the company follows it).
    for (char& c : f.MeName)
        if (c == '\n' || c == '\r') c = ' ';
    return r;
}

// --- Email ---------------------------------------------------------------------------------

// A bare address, as a whole text: the characters addresses are written
// with, one '@', and a dotted domain. Stricter than the field check, which
// would take a MECARD that holds an address for one.
bool IsPlainAddress(std::string_view text)
{
    // The '@' may be neither first nor missing nor repeated.
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view local = text.substr(0, at), domain = text.substr(at + 1);
    auto all = [](std::string_view part, std::string_view extra) {
        return std::all_of(part.begin(), part.end(), [&](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || extra.find(c) != std::string_view::npos;
        });
    };
    const std::size_t dot = domain.find('.');
    return all(local, ".!#$%&'*+/=?^_`{|}~-") && all(domain, ".-") && dot != std::string_view::npos && dot > 0 &&
           !domain.ends_with('.');
}

TParse Mail(std::string_view text)
{
    TRecognised r;
    r.Kind = TContentKind::EMail;
    // In MATMSG only TO has a field; keys such as SUB or BODY are reported when they hold text.
    if (StartsNoCase(text, "MATMSG:")) {
        for (const auto& [key, raw] : KeyedFields(text.substr(7))) {
            if (key == "TO") Keep(r, r.Fields.EMail, Unescape(raw), key);
            else if (!raw.empty()) NotLoaded(r, key);
        }
        return r;
    }
    if (StartsNoCase(text, "mailto:")) {
        const std::string_view rest = text.substr(7);
        // The query is the first '?' that starts "name=": ours writes the
        // address as typed, and an address may hold a '?'.
        std::size_t question = rest.find('?');
        while (question != std::string_view::npos) {
            const std::string_view after = rest.substr(question + 1);
            const std::size_t name = after.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
            if (name > 0 && name != std::string_view::npos && after[name] == '=') break;
            question = rest.find('?', question + 1);
        }
        // Several addresses stay together: the field writes them back as they are.
        r.Fields.EMail = std::string(rest.substr(0, question));
        // Every query value that is not empty is reported by its name, since the email kind keeps
        // only the address.
        if (question != std::string_view::npos)
            for (const auto& [name, value] : QueryParts(rest.substr(question + 1)))
                if (!value.empty()) NotLoaded(r, name);
        return r;
    }
    // Bare addresses are matched strictly, so a plain word containing '@' is left to the later
    // parsers.
    if (IsPlainAddress(text)) {
        r.Fields.EMail = std::string(text);
        return r;
    }
    return std::nullopt;
}

// --- Phone and SMS -------------------------------------------------------------------------

TParse Tel(std::string_view text)
{
    if (!StartsNoCase(text, "tel:")) return std::nullopt;
    TRecognised r;
    r.Kind = TContentKind::Phone;
    // Everything after "tel:" is kept verbatim, even when it is empty.
    r.Fields.Phone = std::string(text.substr(4));
    return r;
}

TParse Sms(std::string_view text)
{
    std::string_view rest;
    for (std::string_view prefix : {"SMSTO:", "SMS:", "MMSTO:", "MMS:"})
        if (StartsNoCase(text, prefix)) {
            rest = text.substr(prefix.size());
            break;
        }
    // A default view has a null data pointer, while the remainder after a matched prefix does not.
    // This tells "no prefix" apart from a prefix with nothing after it, such as "SMS:".
    if (rest.data() == nullptr) return std::nullopt;
    TRecognised r;
    r.Kind = TContentKind::Sms;
    TContentFields& f = r.Fields;
    // Ours and SMSTO: number ':' message. The URI form: number '?' body=.
    const std::size_t colon = rest.find(':');
    const std::size_t question = rest.find('?');
    // A colon before any '?' selects the number:message form, so "SMSTO:+123:Hello?" gives the
    // number "+123" and the message "Hello?". Otherwise "sms:+123?body=Hi" gives "+123" and "Hi".
    if (colon != std::string_view::npos && (question == std::string_view::npos || colon < question)) {
        f.SmsTel = std::string(rest.substr(0, colon));
        f.SmsText = std::string(rest.substr(colon + 1));
    } else {
        f.SmsTel = std::string(rest.substr(0, question));
        if (question != std::string_view::npos)
            for (const auto& [name, value] : QueryParts(rest.substr(question + 1))) {
                if (name == "body") Keep(r, f.SmsText, value, name);
                else if (!value.empty()) NotLoaded(r, name);
            }
    }
    // A list of several numbers keeps only the first; the rest is reported as "phone".
    if (const std::size_t comma = f.SmsTel.find(','); comma != std::string::npos) {
        f.SmsTel.resize(comma);
        NotLoaded(r, "phone");
    }
    return r;
}

// --- Geo -----------------------------------------------------------------------------------

bool IsDecimal(std::string_view s)
{
    // Accepts an optional sign and at least one digit on either side of a single point: "52.5",
    // "-.5" and "5." pass, while ".", "" and "1.2.3" fail, the last because its fraction holds a
    // point.
    if (s.starts_with('-') || s.starts_with('+')) s.remove_prefix(1);
    const std::size_t point = s.find('.');
    const std::string_view whole = s.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    auto digits = [](std::string_view d) { return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; }); };
    return !(whole.empty() && fraction.empty()) && digits(whole) && digits(fraction) &&
           (point == std::string_view::npos || !fraction.empty() || !whole.empty());
}

TParse Geo(std::string_view text)
{
    // Four is the length of "geo:".
    if (!StartsNoCase(text, "geo:")) return std::nullopt;
    std::string_view rest = text.substr(4);
    const std::size_t question = rest.find('?');
    const std::string_view query = question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);
    rest = rest.substr(0, question);
    const auto numbers = SplitUnescaped(rest, ',');
    // Two or three plain decimals are required. A URI parameter such as "geo:1,2;u=35" fails,
    // because "2;u=35" is not a decimal, so the text is not geo.
    if (numbers.size() < 2 || numbers.size() > 3 || !std::all_of(numbers.begin(), numbers.end(), IsDecimal))
        return std::nullopt;
    TRecognised r;
    r.Kind = TContentKind::Geo;
    r.Fields.Latitude = std::string(numbers[0]);
    r.Fields.Longitude = std::string(numbers[1]);
    if (numbers.size() == 3) r.Fields.Altitude = std::string(numbers[2]);
    // Every query name is reported, even one with an empty value, because the geo kind keeps no
    // query at all; e.g. "?q=Cafe" reports "q".
    for (const auto& [name, value] : QueryParts(query)) NotLoaded(r, name);
    return r;
}

// --- Wi-Fi ---------------------------------------------------------------------------------

TParse WiFi(std::string_view text)
{
    if (!StartsNoCase(text, "WIFI:")) return std::nullopt;
    TRecognised r;
    r.Kind = TContentKind::WiFi;
    TContentFields& f = r.Fields;
    std::optional<std::string> type;
    for (const auto& [key, raw] : KeyedFields(text.substr(5))) {
        if (key == "S") Keep(r, f.WiFiSSID, Unescape(raw), key);
        else if (key == "P") Keep(r, f.WiFiPassword, Unescape(raw), key);
        else if (key == "T" && !type) type = Upper(Unescape(raw));
        else if (key == "H") f.WiFiHidden = EqualNoCase(raw, "true");
        else if (!raw.empty()) {
            NotLoaded(r, key);
        }
    }
    // No type written: open when there is no password.
    if (!type) type = f.WiFiPassword.empty() ? "NOPASS" : "WPA";
    // The type is already upper case, so "wpa" matches too.
    if (*type == "WEP") f.WiFiNetType = kWep;
    else if (*type == "NOPASS" || type->empty()) f.WiFiNetType = kNoEncryption;
    else if (*type == "SAE" || *type == "WPA3") f.WiFiNetType = kWpa3;
    else if (type->starts_with("WPA")) f.WiFiNetType = kWpa;
    else {
        // An unknown type falls back to kWpa, and "T" is reported so the change is visible.
        f.WiFiNetType = kWpa;
        NotLoaded(r, "T");
    }
    return r;
}

// --- Calendar event ------------------------------------------------------------------------

// "20261224" or "20261224T180000[Z]" -> the field's ISO form; `lastDay`
// turns an all-day end (the day after the last day) into the last day.
std::optional<std::string> IsoTime(std::string_view value, bool lastDay)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    // Reads n digits starting at `at` into *out. It fails past the end of the value or on a
    // non-digit.
    auto digits = [&](std::size_t at, std::size_t n, int* out) {
        if (at + n > value.size()) return false;
        *out = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (value[i] < '0' || value[i] > '9') return false;
            *out = *out * 10 + (value[i] - '0');
        }
        return true;
    };
    if (!digits(0, 4, &y) || !digits(4, 2, &mo) || !digits(6, 2, &d)) return std::nullopt;
    const bool allDay = value.size() == 8;
    // Only lengths 8 (date), 15 (local time) and 16 ending in 'Z' (UTC time) are accepted.
    const bool utc = value.size() == 16 && value[15] == 'Z';
    if (!allDay && !((value.size() == 15 || utc) && value[8] == 'T' && digits(9, 2, &h) && digits(11, 2, &mi) &&
                     digits(13, 2, &se)))
        return std::nullopt;
    using namespace std::chrono;
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Rejects dates that do not exist, such as 20260230.
    if (!date.ok()) return std::nullopt;
    // Only an all-day DTEND moves back a day: "20261225" becomes "2026-12-24". Timed ends are kept
    // as they are.
    if (allDay && lastDay) date = year_month_day{sys_days{date} - days{1}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    std::string iso = text;
    if (!allDay) {
        // Each part has at most two digits here, so the output fits the buffer; "20261224T180000Z"
        // gives "2026-12-24T18:00:00Z".
        std::snprintf(text, sizeof text, "T%02d:%02d:%02d%s", h % 100, mi % 100, se % 100, utc ? "Z" : "");
        iso += text;
    }
    return iso;
}

TParse Event(std::string_view text)
{
    // Phone scanners take the VEVENT wherever it is, a VCALENDAR around it or not.
    std::size_t begin = std::string_view::npos;
    // A VEVENT counts only where "BEGIN:VEVENT" starts a line.
    for (std::size_t at = text.find_first_of("Bb"); at != std::string_view::npos; at = text.find_first_of("Bb", at + 1))
        if (StartsNoCase(text.substr(at), "BEGIN:VEVENT") && (at == 0 || text[at - 1] == '\n')) {
            begin = at;
            break;
        }
    // The text itself must open with "BEGIN:V", a VCALENDAR or the VEVENT itself, so a VEVENT
    // after unrelated text is not taken.
    if (begin == std::string_view::npos || !StartsNoCase(text, "BEGIN:V")) return std::nullopt;
    TRecognised r;
    r.Kind = TContentKind::Event;
    TContentFields& f = r.Fields;
    for (const std::string& line : ContentLines(text.substr(begin))) {
        const std::optional<TVLine> v = SplitVLine(line);
        if (!v) continue;
        const std::string& key = v->Name;
        // Lines after END:VEVENT, such as the closing of a VCALENDAR, are not read.
        if (key == "END" && EqualNoCase(v->Value, "VEVENT")) break;
        if (key == "BEGIN") continue;
        if (key == "SUMMARY") {
            Keep(r, f.EvSummary, VUnescape(v->Value), key);
        } else if (key == "LOCATION") {
            Keep(r, f.EvLocation, VUnescape(v->Value), key);
        } else if (key == "DESCRIPTION") {
            Keep(r, f.EvDescription, VUnescape(v->Value), key);
        } else if (key == "DTSTART" || key == "DTEND") {
            // DTSTART;VALUE=DATE:20261224 arrives here with the name "DTSTART", since SplitVLine
            // drops the parameters.
            const std::optional<std::string> iso = IsoTime(v->Value, key == "DTEND");
            if (!iso) NotLoaded(r, key);
            else Keep(r, key == "DTSTART" ? f.EvStart : f.EvEnd, *iso, key);
            // The time is loaded without its zone, so a TZID parameter is reported as dropped.
            if (line.find("TZID=") != std::string::npos) NotLoaded(r, "TZID");
        } else if (!v->Value.empty()) {
            NotLoaded(r, key);
        }
    }
    return r;
}

// --- SEPA payment --------------------------------------------------------------------------

TParse Payment(std::string_view text)
{
    std::vector<std::string> lines;
    // The second condition makes an empty text still give one empty line. A final line break adds
    // no empty line after it.
    for (std::string_view rest = text; !rest.empty() || lines.empty();) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        rest = rest.substr(end + 1);
    }
    // Needs the "BCD" header and "SCT" on the fourth line. The version and character-set lines are
    // not checked.
    if (lines.size() < 7 || lines[0] != "BCD" || lines[3] != "SCT") return std::nullopt;
    // Padding to twelve lines lets indexes 7 to 11 be read even when the text ends early; the
    // missing lines read as empty.
    lines.resize(std::max<std::size_t>(lines.size(), 12));
    TRecognised r;
    r.Kind = TContentKind::Payment;
    TContentFields& f = r.Fields;
    f.PayBic = lines[4];
    f.PayName = lines[5];
    f.PayIban = lines[6];
    // "EUR12.50" gives "12.50"; any other currency is reported as "amount".
    if (StartsNoCase(lines[7], "EUR")) f.PayAmount = lines[7].substr(3);
    else if (!lines[7].empty()) NotLoaded(r, "amount");
    f.PayPurpose = lines[8];
    f.PayReference = lines[9];
    f.PayRemittance = lines[10];
    f.PayInfo = lines[11];
    for (std::size_t i = 12; i < lines.size(); ++i)
        if (!lines[i].empty()) NotLoaded(r, "line " + std::to_string(i + 1));
    return r;
}

// --- URL -----------------------------------------------------------------------------------

TParse Url(std::string_view text)
{
    // Rejects spaces and control bytes; bytes from 0x80 up pass because of the unsigned
    // comparison.
    if (text.empty() || std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
        return std::nullopt;
    const std::size_t sep = text.find("://");
    const std::string_view scheme = text.substr(0, sep);
    const bool schemed = sep != std::string_view::npos && !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                         std::all_of(scheme.begin(), scheme.end(), [](char c) {
                             return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                         });
    if (!schemed && !StartsNoCase(text, "www.")) return std::nullopt;
    TRecognised r;
    r.Kind = TContentKind::Url;
    r.Fields.URL = std::string(text);
    return r;
}

}  // namespace

TRecognised RecogniseContent(std::string_view text)
{
    using TParser = TParse (*)(std::string_view);
    // The first parser that returns a value wins. Each parser returns nothing for texts it does
    // not take, so the order only matters where two forms could both read a text.
    static constexpr TParser kParsers[] = {Bookmark, MeCard, VCard, Event, Mail, Tel, Sms, Geo, WiFi, Payment, Url};
    for (TParser parse : kParsers)
        if (TParse r = parse(text)) return std::move(*r);
    // Anything no parser takes stays the default Text kind with the whole text as its memo.
    TRecognised r;
    r.Fields.Memo = std::string(text);
    return r;
}
