// Content composition and the field checks with any field texts for each
// kind. A payload stands exactly when every check passed; the values a
// scanner splits on come back out of the Wi-Fi, contact and event payloads
// as they were typed; a payment keeps its line layout and size; and every
// payload that stands round-trips through a symbol read back by zxing-cpp.
#include "content/Content.h"
#include "component/QRCode.h"
#include "fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <map>
#include <vector>
#include <string>

namespace {

// The fields of a WIFI: or MECARD: payload after its prefix: KEY:value
// pairs up to an unescaped ';', a backslash taking the next byte as it is.
// Keys may repeat (the contact's name takes its company as a second line).
std::multimap<std::string, std::string> Fields(std::string_view text)
{
    std::multimap<std::string, std::string> fields;
    std::size_t i = 0;
    // Pairs are read until a ';' stands where a key would start, which is the second ';' of the
    // closing ";;"; for "S:ab;P:c\;d;;" this gives S = "ab" and P = "c;d" and stops on the last
    // byte.
    while (i < text.size() && text[i] != ';') {
        const std::size_t colon = text.find(':', i);
        // A key with no ':' after it is a failed run, not a skipped field.
        if (colon == std::string_view::npos) FuzzFail("payload", "no ':' after a key in %.*s", int(text.size()), text.data());
        std::string key(text.substr(i, colon - i)), value;
        i = colon + 1;
        while (i < text.size() && text[i] != ';') {
            // A backslash escapes the next byte whatever it is; a backslash in the last byte is
            // kept as a plain byte.
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            value += text[i++];
        }
        // Each value must be closed by a ';' before the text ends.
        FUZZ_CHECK(i < text.size(), "a value runs to the end of the payload");
        ++i;
        fields.emplace(std::move(key), std::move(value));
    }
    // After the loop i sits on the closing ';', so exactly one byte may remain; trailing bytes or
    // a missing second ';' fail here.
    FUZZ_CHECK(i + 1 == text.size(), "the payload does not end in \";;\"");
    return fields;
}

std::string Only(const std::multimap<std::string, std::string>& fields, const std::string& key)
{
    // An absent key reads as an empty string, so an empty typed field and a field the payload
    // leaves out compare equal.
    FUZZ_CHECK(fields.count(key) <= 1, "key %s more than once", key.c_str());
    const auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

// The value of the content line NAME (parameters after ';' allowed) of a
// vCard or VEVENT, unescaped; every line ends in CR LF and holds no other
// line break.
std::string VValue(std::string_view text, std::string_view name)
{
    std::string found;
    int count = 0;
    // Lines are cut at CR LF; text that does not end in CR LF fails at its last line.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        FUZZ_CHECK(end != std::string_view::npos, "a content line without CR LF");
        const std::string_view line = text.substr(at, end - at);
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string_view::npos, "a line break inside a content line");
        at = end + 2;
        const std::size_t colon = line.find(':');
        FUZZ_CHECK(colon != std::string_view::npos);
        // The name ends at the first ';' or ':', whichever comes first: "FN;CHARSET=UTF-8:Ann" has
        // the key "FN"; with no ';' the find gives npos and the colon wins.
        const std::string_view key = line.substr(0, std::min(colon, line.find(';')));
        if (key != name) continue;
        ++count;
        for (std::size_t i = colon + 1; i < line.size(); ++i) {
            // "\n" unescapes to LF and any other escaped byte stands for itself, so "\;" gives ';'
            // and "\\" gives one backslash.
            if (line[i] == '\\' && i + 1 < line.size()) {
                ++i;
                found += line[i] == 'n' ? '\n' : line[i];
            } else {
                FUZZ_CHECK(line[i] != ';' && line[i] != ',', "an unescaped ; or , in a text value");
                found += line[i];
            }
        }
    }
    // A line that is not there gives an empty value; the same line twice fails.
    FUZZ_CHECK(count <= 1, "line %.*s more than once", int(name.size()), name.data());
    return found;
}

// Line breaks as a text value carries them: CR LF, CR and LF each one LF.
std::string OneBreak(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "a\r\nb\rc\nd" becomes "a\nb\nc\nd": each CR, with or without a following LF, counts as
        // one break.
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            result += '\n';
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string Hex(std::string_view s)
{
    std::string out;
    // At most the first 48 bytes are shown, with no mark that the text was cut.
    for (unsigned char c : s.substr(0, 48)) {
        char b[4];
        std::snprintf(b, sizeof b, "%02x", c);
        out += b;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    FuzzedDataProvider fdp(input, size);
    // The options and fields are taken in a fixed order, so moving any of these lines changes what
    // every corpus input means.
    const auto kind = static_cast<TContentKind>(fdp.ConsumeIntegralInRange(0, kKindCount - 1));
    const char separator = fdp.ConsumeBool() ? ',' : '.';
    TContentFields f;
    f.URLStandard = fdp.ConsumeIntegralInRange(-1, 3);
    f.WiFiNetType = fdp.ConsumeIntegralInRange(-1, 4);
    f.WiFiHidden = fdp.ConsumeBool();
    f.ContactFormat = fdp.ConsumeIntegralInRange(0, 1);
    // Each field takes up to 400 bytes; once the input runs out, the remaining fields come out
    // empty.
    for (std::string* field : {&f.Memo, &f.SmsTel, &f.SmsText, &f.Phone, &f.EMail, &f.MeName, &f.MeCompany, &f.MePhone,
                               &f.MeEmail, &f.MeAddr, &f.MeWebsite, &f.MeMemo, &f.URL, &f.Latitude, &f.Longitude,
                               &f.Altitude, &f.WiFiSSID, &f.WiFiPassword, &f.EvSummary, &f.EvStart, &f.EvEnd,
                               &f.EvLocation, &f.EvDescription, &f.PayName, &f.PayIban, &f.PayBic, &f.PayAmount,
                               &f.PayPurpose, &f.PayReference, &f.PayRemittance, &f.PayInfo})
        *field = fdp.ConsumeRandomLengthString(400);

    const TPayload payload = ComposePayload(kind, f, separator);
    bool all = true;
    // Valid must be the logical AND of every field verdict; an empty Checks list makes it true.
    for (const TFieldVerdict& v : payload.Checks) all = all && v.Valid;
    FUZZ_CHECK(payload.Valid == all);
    if (!payload.Valid) {
        // A refused payload carries no data at all, not a partial one.
        FUZZ_CHECK(payload.Data.empty());
        return 0;
    }
    const std::string& data = payload.Data;
    switch (kind) {
    case TContentKind::Text:
        FUZZ_CHECK(data == f.Memo);
        break;
    case TContentKind::Phone:
        FUZZ_CHECK(data == "TEL:" + CleanPhone(f.Phone));
        FUZZ_CHECK(IsPhone(CleanPhone(f.Phone)));
        break;
    case TContentKind::WiFi: {
        FUZZ_CHECK(data.rfind("WIFI:", 0) == 0);
        const auto fields = Fields(std::string_view(data).substr(5));
        // Unescaped, the SSID and password must be exactly what was typed; H must read "true" only
        // for a hidden network and be empty or absent otherwise.
        FUZZ_CHECK(Only(fields, "S") == f.WiFiSSID, "SSID %s read back as %s", Hex(f.WiFiSSID).c_str(),
                   Hex(Only(fields, "S")).c_str());
        FUZZ_CHECK(Only(fields, "P") == f.WiFiPassword, "password %s read back as %s", Hex(f.WiFiPassword).c_str(),
                   Hex(Only(fields, "P")).c_str());
        FUZZ_CHECK(Only(fields, "H") == (f.WiFiHidden ? "true" : ""));
        break;
    }
    case TContentKind::Contact: {
        if (f.ContactFormat == kVCard) {
            FUZZ_CHECK(data.starts_with("BEGIN:VCARD\r\nVERSION:3.0\r\n") && data.ends_with("END:VCARD\r\n"));
            // vCard text values carry every line break as an escaped LF, so the typed text is
            // compared after OneBreak.
            FUZZ_CHECK(VValue(data, "FN") == OneBreak(f.MeName), "name %s read back as %s", Hex(f.MeName).c_str(),
                       Hex(VValue(data, "FN")).c_str());
            FUZZ_CHECK(VValue(data, "ORG") == OneBreak(f.MeCompany));
            FUZZ_CHECK(VValue(data, "NOTE") == OneBreak(f.MeMemo));
            break;
        }
        FUZZ_CHECK(data.rfind("MECARD:", 0) == 0);
        const auto fields = Fields(std::string_view(data).substr(7));
        // MECARD holds name and company in one N value joined by LF; Only makes sure N appears
        // once.
        const std::string name = f.MeCompany.empty() ? f.MeName : f.MeName + '\n' + f.MeCompany;
        FUZZ_CHECK(Only(fields, "N") == name, "name %s read back as %s", Hex(name).c_str(),
                   Hex(Only(fields, "N")).c_str());
        FUZZ_CHECK(Only(fields, "EMAIL") == f.MeEmail);
        FUZZ_CHECK(Only(fields, "ADR") == f.MeAddr);
        FUZZ_CHECK(Only(fields, "URL") == f.MeWebsite);
        FUZZ_CHECK(Only(fields, "NOTE") == f.MeMemo);
        break;
    }
    case TContentKind::Event:
        FUZZ_CHECK(data.starts_with("BEGIN:VEVENT\r\n") && data.ends_with("END:VEVENT\r\n"));
        FUZZ_CHECK(VValue(data, "SUMMARY") == OneBreak(f.EvSummary), "summary %s read back as %s",
                   Hex(f.EvSummary).c_str(), Hex(VValue(data, "SUMMARY")).c_str());
        FUZZ_CHECK(VValue(data, "LOCATION") == OneBreak(f.EvLocation));
        FUZZ_CHECK(VValue(data, "DESCRIPTION") == OneBreak(f.EvDescription));
        FUZZ_CHECK(ParseEventTime(f.EvStart).has_value());
        break;
    case TContentKind::Payment: {
        FUZZ_CHECK(data.size() <= 331, "a payment of %zu bytes", data.size());
        // The vector starts with one empty line, so "BCD\n002" splits into two lines; a trailing
        // LF leaves an empty last line, which the next check refuses.
        std::vector<std::string> lines(1);
        for (char c : data) {
            if (c == '\n') lines.emplace_back();
            else lines.back() += c;
        }
        FUZZ_CHECK(lines.size() >= 7 && lines.size() <= 12 && !lines.back().empty());
        FUZZ_CHECK(lines[0] == "BCD" && lines[1] == "002" && lines[2] == "1" && lines[3] == "SCT");
        FUZZ_CHECK(lines[5] == f.PayName && IsIban(lines[6]));
        FUZZ_CHECK(lines.size() < 10 || lines[9].empty() || lines.size() < 11 || lines[10].empty(),
                   "both a reference and a remittance text");
        break;
    }
    case TContentKind::Geo:
        // The Geo payload itself is not compared; only both coordinates, once converted to a point
        // decimal, must pass CheckNumber.
        FUZZ_CHECK(CheckNumber(DotDecimal(f.Latitude), true, '.') && CheckNumber(DotDecimal(f.Longitude), true, '.'),
                   "a checked number is not a number with a point: %s", data.c_str());
        break;
    default:
        break;
    }

    // Through a symbol and back.
    static TQRCode* q = [] {
        auto* code = new TQRCode;
        code->CodePage = TCodePage::ForName("UTF-8");
        return code;
    }();
    q->SetData(data);
    q->Regenerate();
    // Empty data is only regenerated, with nothing checked about it.
    if (data.empty()) return 0;
    // Under UTF-8 the prepared bytes must be the payload byte for byte.
    FUZZ_CHECK(q->PreparedBytes() == data);
    if (!q->Completed()) {
        // A payload up to 2900 bytes must always encode; only longer ones may fail to fit.
        FUZZ_CHECK(data.size() > 2900, "a payload of %zu bytes was not encoded", data.size());
        return 0;
    }
    // Modules are taken from IsDark, not from the drawn picture, so this round trip checks the
    // encoding alone.
    const auto read = ReadModules(q->Size(), [&](int r, int c) { return q->IsDark(r, c); });
    FUZZ_CHECK(read.has_value(), "the symbol of the payload is not read back");
    FUZZ_CHECK(*read == data, "payload %s read back as %s", Hex(data).c_str(), Hex(*read).c_str());
    return 0;
}
