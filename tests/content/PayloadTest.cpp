// Payload of every content kind: one table per kind of fields -> payload, or
// fields whose check fails (and then no payload). Expected payloads are
// written out by hand from the format of each kind.
#include "content/Content.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// googletest prints a value through a matching PrintTo overload, so a failed comparison of TField
// vectors shows each field by its FieldName text rather than as a bare enum number.
void PrintTo(TField field, std::ostream* os) { *os << FieldName(field); }

namespace {

// One row of a kind's table. Failed lists the fields whose checks fail, in the order
// ComposePayload runs its checks. When that list is non-empty, Data must be the empty string,
// because ComposePayload writes no payload then.
struct TCase {
    const char* Name;
    TContentFields Fields;
    std::string Data;            // empty when a check fails
    std::vector<TField> Failed;  // in check order
};

// Keeps the failing verdicts in the order of payload.Checks, so comparing against TCase::Failed
// tests the check order too. For example, a contact with MePhone "12a" and MeEmail "a@b" yields
// {MeEmail, MePhone}, because the e-mail is checked first.
std::vector<TField> FailedFields(const TPayload& payload)
{
    std::vector<TField> failed;
    for (const TFieldVerdict& v : payload.Checks)
        if (!v.Valid) failed.push_back(v.Field);
    return failed;
}

// Each case is checked three ways: the exact payload bytes, the failing fields in order, and Valid
// being true exactly when no field failed. A payload that is right but marked invalid, or the
// other way round, still fails the test.
void ExpectPayloads(TContentKind kind, const std::vector<TCase>& cases, char separator = '.')
{
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPayload payload = ComposePayload(kind, c.Fields, separator);
        EXPECT_EQ(payload.Data, c.Data);
        EXPECT_EQ(FailedFields(payload), c.Failed);
        EXPECT_EQ(payload.Valid, c.Failed.empty());
    }
}

}  // namespace

// With every field empty each kind runs all its checks, in order, and only
// the required ones fail.
TEST(Payload, EveryCheckRunsInOrder)
{
    using enum TField;
    // Checked holds every field that has a verdict, passing or not. Failed is the part of it that
    // is required and so fails on empty input, e.g. Geo checks the altitude but only latitude and
    // longitude fail.
    struct TKindCase {
        TContentKind Kind;
        std::vector<TField> Checked;
        std::vector<TField> Failed;
    } const cases[] = {
        {TContentKind::Text, {}, {}},
        {TContentKind::Sms, {SmsTel}, {SmsTel}},
        {TContentKind::Phone, {Phone}, {Phone}},
        {TContentKind::EMail, {EMail}, {EMail}},
        {TContentKind::Contact, {MeName, MeEmail, MePhone}, {MeName}},
        {TContentKind::Url, {URL}, {URL}},
        {TContentKind::Geo, {Latitude, Longitude, Altitude}, {Latitude, Longitude}},
        {TContentKind::WiFi, {WiFiSSID}, {WiFiSSID}},
        {TContentKind::Event, {EvSummary, EvStart, EvEnd}, {EvSummary, EvStart}},
        {TContentKind::Payment, {PayName, PayIban, PayBic, PayAmount, PayPurpose, PayReference, PayRemittance, PayInfo},
         {PayName, PayIban}},
    };
    // Composing from all-empty fields ({}) lists every verdict, so a check that is skipped, added
    // or moved shows up in the comparison. Data is empty for every kind: the kinds with required
    // fields fail, and Text's payload is its empty memo.
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(kKindCaptions[static_cast<int>(c.Kind)]);
        const TPayload payload = ComposePayload(c.Kind, {}, '.');
        std::vector<TField> checked;
        for (const TFieldVerdict& v : payload.Checks) checked.push_back(v.Field);
        EXPECT_EQ(checked, c.Checked);
        EXPECT_EQ(FailedFields(payload), c.Failed);
        EXPECT_EQ(payload.Data, "");
    }
}

// The memo is the payload byte for byte, line breaks, semicolons and colons included. An empty
// memo is valid, since Text runs no checks.
TEST(Payload, Text)
{
    ExpectPayloads(TContentKind::Text, {
        {"lines as typed", {.Memo = "one\r\ntwo; x:y"}, "one\r\ntwo; x:y", {}},
        {"empty memo", {.Memo = ""}, "", {}},
    });
}

// The number loses blanks, brackets and dashes, and a leading plus stays. The message keeps its
// leading blank and inner line breaks, but trailing blanks, CR, LF and tabs are cut. The last byte
// of "á" (0xA1) is not cut, so that byte is not compared as a signed char, which would put it
// below the blank.
TEST(Payload, Sms)
{
    ExpectPayloads(TContentKind::Sms, {
        {"cleaned number, trailing blanks cut", {.SmsTel = "+1 (555) 010-99", .SmsText = "Hi  "},
         "SMS:+155501099:Hi", {}},
        {"empty message", {.SmsTel = "0049 30 1234", .SmsText = ""}, "SMS:0049301234:", {}},
        {"inner line breaks stay", {.SmsTel = "+49", .SmsText = " a\r\nb\r\n\t "}, "SMS:+49: a\r\nb", {}},
        {"last byte of a UTF-8 letter is no blank", {.SmsTel = "12", .SmsText = "Ol\xC3\xA1"},
         "SMS:12:Ol\xC3\xA1", {}},
        {"letter in the number", {.SmsTel = "12a", .SmsText = "Hi"}, "", {TField::SmsTel}},
        {"plus sign alone", {.SmsTel = "+", .SmsText = "Hi"}, "", {TField::SmsTel}},
    });
}

// A plus survives only as the first character, so "  +1 555" becomes "TEL:1555". A single digit
// fails, and so does a point, which is not among the dropped separators.
TEST(Payload, Phone)
{
    ExpectPayloads(TContentKind::Phone, {
        {"spaces dropped", {.Phone = "0049 30 1234"}, "TEL:0049301234", {}},
        {"plus after blanks dropped", {.Phone = "  +1 555"}, "TEL:1555", {}},
        {"leading plus kept", {.Phone = "+1 (555) 010-99"}, "TEL:+155501099", {}},
        {"one digit", {.Phone = "1"}, "", {TField::Phone}},
        {"point", {.Phone = "1.2"}, "", {TField::Phone}},
    });
}

// The address is written as typed, surrounding blanks included. The check needs a point after the
// "@": "a.b@cd" fails because its only point comes before it.
TEST(Payload, EMail)
{
    ExpectPayloads(TContentKind::EMail, {
        {"as typed", {.EMail = "ann@example.com"}, "MAILTO:ann@example.com", {}},
        {"blanks kept", {.EMail = " a@b.c "}, "MAILTO: a@b.c ", {}},
        {"no point after the @", {.EMail = "a.b@cd"}, "", {TField::EMail}},
    });
}

// MECARD fields come in the order N, TEL, URL, EMAIL, ADR, NOTE, closed by ";;". The company joins
// the name after an LF. Comma, semicolon, colon and backslash get a backslash, while a double
// quote stays bare. The check order is name, e-mail, phone, and a blank phone fails rather than
// being treated as empty.
TEST(Payload, Contact)
{
    ExpectPayloads(TContentKind::Contact, {
        {"name alone", {.MeName = "Ann"}, "MECARD:N:Ann;;", {}},
        {"company is the name's second line",
         {.MeName = "Ann", .MeCompany = "Acme", .MeEmail = "a@b.c"},
         "MECARD:N:Ann\nAcme;EMAIL:a@b.c;;", {}},
        {"every field, in card order",
         {.MeName = "Ann", .MeCompany = "Acme", .MePhone = "+1 (555) 0100", .MeEmail = "a@b.c",
          .MeAddr = "1 Main St", .MeWebsite = "www.acme.org", .MeMemo = "Hi"},
         "MECARD:N:Ann\nAcme;TEL:+15550100;URL:www.acme.org;EMAIL:a@b.c;ADR:1 Main St;NOTE:Hi;;", {}},
        {"special characters escaped",
         {.MeName = "Doe, Ann", .MeCompany = "A;B", .MeAddr = "x:y\\z", .MeWebsite = "http://a.b", .MeMemo = "\"q\""},
         "MECARD:N:Doe\\, Ann\nA\\;B;URL:http\\://a.b;ADR:x\\:y\\\\z;NOTE:\"q\";;", {}},
        {"no name", {.MeCompany = "Acme"}, "", {TField::MeName}},
        {"bad e-mail and phone both reported", {.MeName = "Ann", .MePhone = "12a", .MeEmail = "a@b"}, "",
         {TField::MeEmail, TField::MePhone}},
        {"blank phone is typed text", {.MeName = "Ann", .MePhone = " "}, "", {TField::MePhone}},
    });
}

TEST(Payload, Url)
{
    ExpectPayloads(TContentKind::Url, {
        {"as is", {.URL = "https://a.b/c?d=e;f", .URLStandard = 0}, "https://a.b/c?d=e;f", {}},
        {"typed scheme replaced", {.URL = "ftp://a.b/c", .URLStandard = 1}, "MEBKM:URL:http\\://a.b/c;;", {}},
        {"no separator: whole text", {.URL = "a.b", .URLStandard = 2}, "MEBKM:URL:https\\://a.b;;", {}},
        {"up to the first separator", {.URL = "x://a.b://c", .URLStandard = 1}, "MEBKM:URL:http\\://a.b://c;;", {}},
        {"colon and two backslashes", {.URL = "file:\\\\srv\\d", .URLStandard = 1}, "MEBKM:URL:http\\://srv\\d;;", {}},
        {"remainder not escaped", {.URL = "a.b/c;d:e,f", .URLStandard = 1}, "MEBKM:URL:http\\://a.b/c;d:e,f;;", {}},
        {"blank is a text", {.URL = " ", .URLStandard = 0}, " ", {}},
        {"empty", {.URL = "", .URLStandard = 1}, "", {TField::URL}},
    });
}

// Comma and point are both read as the decimal mark and written as a point, whatever separator is
// passed. Blanks and exponents pass through as typed. "1,000.5" fails because it would hold two
// marks. Latitude bounds are ±90 and longitude bounds ±180, inclusive.
TEST(Payload, Geo)
{
    const std::vector<TCase> cases = {
        {"commas, no altitude", {.Latitude = "52,52", .Longitude = "13,40"}, "GEO:52.52,13.40", {}},
        {"points, altitude", {.Latitude = "52.52", .Longitude = "13.40", .Altitude = "34"}, "GEO:52.52,13.40,34", {}},
        {"blank kept", {.Latitude = " 52.5", .Longitude = "-1e2", .Altitude = "0,5"}, "GEO: 52.5,-1e2,0.5", {}},
        {"thousands separator", {.Latitude = "1,000.5", .Longitude = "13"}, "", {TField::Latitude}},
        {"missing latitude, bad altitude", {.Longitude = "13", .Altitude = "x"}, "",
         {TField::Latitude, TField::Altitude}},
        // The poles and the date line are in range, a step beyond is not;
        // the altitude has no range.
        {"range limits", {.Latitude = "-90", .Longitude = "180,0", .Altitude = "-1e4"}, "GEO:-90,180.0,-1e4", {}},
        {"range limits, other side", {.Latitude = "90", .Longitude = "-180"}, "GEO:90,-180", {}},
        {"beyond the limits", {.Latitude = "90.0001", .Longitude = "-180,01"}, "",
         {TField::Latitude, TField::Longitude}},
        {"far beyond", {.Latitude = "500", .Longitude = "1e3"}, "", {TField::Latitude, TField::Longitude}},
        {"beyond, other side", {.Latitude = "-90.5", .Longitude = "181"}, "", {TField::Latitude, TField::Longitude}},
    };
    // The same table, expected payloads included, must hold for both separators, which proves the
    // Geo payload does not depend on the separator.
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(std::string("separator ") + separator);
        ExpectPayloads(TContentKind::Geo, cases, separator);
    }
}

// The type index maps 0 to WEP, 1 to WPA and kWpa3 to SAE, with 2 and kNoEncryption giving nopass
// in the shown cases. Any other index writes an empty T value. A password is written whenever it
// is non-empty, even with nopass. H:true appears only for a hidden network.
TEST(Payload, WiFi)
{
    ExpectPayloads(TContentKind::WiFi, {
        {"no password", {.WiFiSSID = "N", .WiFiPassword = "", .WiFiNetType = 1}, "WIFI:S:N;T:WPA;;", {}},
        {"WEP with password", {.WiFiSSID = "Home", .WiFiPassword = "secret", .WiFiNetType = 0},
         "WIFI:S:Home;T:WEP;P:secret;;", {}},
        {"no encryption keeps the password", {.WiFiSSID = "Cafe", .WiFiPassword = "pw", .WiFiNetType = 2},
         "WIFI:S:Cafe;T:nopass;P:pw;;", {}},
        {"special characters escaped", {.WiFiSSID = "a;b,c", .WiFiPassword = "p:\"w\"\\", .WiFiNetType = 2},
         "WIFI:S:a\\;b\\,c;T:nopass;P:p\\:\\\"w\\\"\\\\;;", {}},
        {"no name", {.WiFiSSID = "", .WiFiPassword = "pw", .WiFiNetType = 1}, "", {TField::WiFiSSID}},
        {"WPA3 is SAE, hidden", {.WiFiSSID = "Net", .WiFiPassword = "pw", .WiFiNetType = kWpa3, .WiFiHidden = true},
         "WIFI:S:Net;T:SAE;P:pw;H:true;;", {}},
        {"hidden, open", {.WiFiSSID = "Caf\xC3\xA9 \xF0\x9F\x98\x80", .WiFiNetType = kNoEncryption, .WiFiHidden = true},
         "WIFI:S:Caf\xC3\xA9 \xF0\x9F\x98\x80;T:nopass;H:true;;", {}},
        {"unknown type writes none", {.WiFiSSID = "N", .WiFiNetType = 4}, "WIFI:S:N;T:;;", {}},
    });
}

// Each of the five special characters, alone between two letters, must gain exactly one backslash
// in both the SSID and the password. For ';' the expected payload is "WIFI:S:a\;b;T:WPA;P:a\;b;;".
TEST(Payload, WiFiEscapesEachSpecialCharacter)
{
    for (const char c : std::string("\\;,\":")) {
        SCOPED_TRACE(std::string("character ") + c);
        const std::string text = std::string("a") + c + "b";
        const std::string escaped = std::string("a\\") + c + "b";
        const TPayload payload =
            ComposePayload(TContentKind::WiFi, {.WiFiSSID = text, .WiFiPassword = text, .WiFiNetType = kWpa}, '.');
        EXPECT_EQ(payload.Data, "WIFI:S:" + escaped + ";T:WPA;P:" + escaped + ";;");
    }
}

TEST(Payload, VCard)
{
    // Wraps the expected property lines in the vCard 3.0 frame; every line, the closing one too,
    // ends in CRLF.
    const auto card = [](const std::string& lines) {
        return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n";
    };
    ExpectPayloads(TContentKind::Contact, {
        {"given and family name", {.MeName = "Ann Doe", .ContactFormat = kVCard},
         card("N:Doe;Ann;;;\r\nFN:Ann Doe\r\n"), {}},
        {"family name first", {.MeName = " Doe ,  Ann ", .ContactFormat = kVCard},
         card("N:Doe;Ann;;;\r\nFN: Doe \\,  Ann \r\n"), {}},
        {"one word is the family name", {.MeName = "Cher", .ContactFormat = kVCard},
         card("N:Cher;;;;\r\nFN:Cher\r\n"), {}},
        {"every field; accents, emoji, specials and line breaks",
         {.MeName = "Zo\xC3\xAB \xF0\x9F\x98\x80 Smith", .MeCompany = "A;B,C\\D: E", .MePhone = "+1 (555) 0100",
          .MeEmail = "z@b.c", .MeAddr = "1 Main St\r\nTown", .MeWebsite = "https://ex.com/a,b;c",
          .MeMemo = "one\ntwo\rthree\r\n", .ContactFormat = kVCard},
         card("N:Smith;Zo\xC3\xAB \xF0\x9F\x98\x80;;;\r\n"
              "FN:Zo\xC3\xAB \xF0\x9F\x98\x80 Smith\r\n"
              "ORG:A\\;B\\,C\\\\D: E\r\n"
              "TEL:+15550100\r\n"
              "EMAIL:z@b.c\r\n"
              "ADR:;;1 Main St\\nTown;;;;\r\n"
              "URL:https://ex.com/a,b;c\r\n"
              "NOTE:one\\ntwo\\nthree\\n\r\n"),
         {}},
        {"a line break in the URL is dropped", {.MeName = "A", .MeWebsite = "a.b/\r\nc", .ContactFormat = kVCard},
         card("N:A;;;;\r\nFN:A\r\nURL:a.b/c\r\n"), {}},
        {"checks as for MECARD", {.MePhone = "12a", .ContactFormat = kVCard}, "", {TField::MeName, TField::MePhone}},
    });
}

TEST(Payload, Event)
{
    // Wraps the expected lines in a VEVENT frame with CRLF line ends; no VCALENDAR around it.
    const auto event = [](const std::string& lines) { return "BEGIN:VEVENT\r\n" + lines + "END:VEVENT\r\n"; };
    using enum TField;
    // Times gain seconds and lose separators ("2026-12-24T18:00" becomes "20261224T180000"), and a
    // trailing Z is kept. A date alone becomes VALUE=DATE, and an all-day end is written one day
    // later: 2028-02-29 becomes 20280301 because 2028 is a leap year. The end may equal the start
    // but not precede it, and it must match the start in form and zone. 2026-02-29 fails because
    // 2026 has no leap day.
    ExpectPayloads(TContentKind::Event, {
        {"local times", {.EvSummary = "Party", .EvStart = "2026-12-24T18:00", .EvEnd = "2026-12-24T23:30:15"},
         event("SUMMARY:Party\r\nDTSTART:20261224T180000\r\nDTEND:20261224T233015\r\n"), {}},
        {"UTC, no end", {.EvSummary = "Call", .EvStart = "2026-06-01T08:05:09Z"},
         event("SUMMARY:Call\r\nDTSTART:20260601T080509Z\r\n"), {}},
        {"end at the start", {.EvSummary = "x", .EvStart = "2026-01-01T00:00Z", .EvEnd = "2026-01-01T00:00:00Z"},
         event("SUMMARY:x\r\nDTSTART:20260101T000000Z\r\nDTEND:20260101T000000Z\r\n"), {}},
        {"one whole day", {.EvSummary = "Holiday", .EvStart = "2026-12-24"},
         event("SUMMARY:Holiday\r\nDTSTART;VALUE=DATE:20261224\r\n"), {}},
        // The payload's end of an all-day event is the day after the last one.
        {"all day into a leap day's next month", {.EvSummary = "Fair", .EvStart = "2028-02-28", .EvEnd = "2028-02-29"},
         event("SUMMARY:Fair\r\nDTSTART;VALUE=DATE:20280228\r\nDTEND;VALUE=DATE:20280301\r\n"), {}},
        {"all day over the year's end", {.EvSummary = "Eve", .EvStart = "2026-12-31", .EvEnd = "2026-12-31"},
         event("SUMMARY:Eve\r\nDTSTART;VALUE=DATE:20261231\r\nDTEND;VALUE=DATE:20270101\r\n"), {}},
        {"texts escaped; accents and emoji",
         {.EvSummary = "D\xC3\xAE" "ner; \xC3\xA0 8, \\ \xF0\x9F\x8E\x89", .EvStart = "2026-12-24",
          .EvLocation = "Rue 1\r\nParis", .EvDescription = "a:b\nc"},
         event("SUMMARY:D\xC3\xAE" "ner\\; \xC3\xA0 8\\, \\\\ \xF0\x9F\x8E\x89\r\nDTSTART;VALUE=DATE:20261224\r\n"
               "LOCATION:Rue 1\\nParis\r\nDESCRIPTION:a:b\\nc\r\n"),
         {}},
        {"no summary, no start", {.EvLocation = "Here"}, "", {EvSummary, EvStart}},
        {"a second before the start", {.EvSummary = "x", .EvStart = "2026-12-24T18:00:01", .EvEnd = "2026-12-24T18:00"},
         "", {EvEnd}},
        {"a day before the start", {.EvSummary = "x", .EvStart = "2026-12-24", .EvEnd = "2026-12-23"}, "", {EvEnd}},
        {"all-day end of a timed start", {.EvSummary = "x", .EvStart = "2026-12-24T18:00", .EvEnd = "2026-12-25"},
         "", {EvEnd}},
        {"UTC end of a local start", {.EvSummary = "x", .EvStart = "2026-12-24T18:00", .EvEnd = "2026-12-24T20:00Z"},
         "", {EvEnd}},
        {"malformed start and end", {.EvSummary = "x", .EvStart = "2026-02-29", .EvEnd = "tomorrow"}, "",
         {EvStart, EvEnd}},
    });
}

TEST(Payload, Payment)
{
    using enum TField;
    // An IBAN whose check digits are valid, used wherever a case tests another field.
    const std::string iban = "DE89370400440532013000";
    // The fixed EPC header lines, each ended by LF: service tag, version 002, character set 1 and
    // SCT.
    const std::string head = "BCD\n002\n1\nSCT\n";
    // "é" is two bytes in UTF-8. So accents70 is 70 characters in 140 bytes, and accents71 adds
    // one ASCII letter to reach 71 characters. This proves the name, remittance and information
    // limits are counted in characters while the 331 total is counted in bytes.
    std::string accents140, accents70, accents71;
    for (int i = 0; i < 140; ++i) accents140 += "\xC3\xA9";
    for (int i = 0; i < 70; ++i) accents70 += "\xC3\xA9";
    accents71 = accents70 + "e";
    const std::vector<TCase> cases = {
        // The EPC guideline's sample, as version 002 with two decimals.
        {"every line", {.PayName = "Red Cross of Belgium", .PayIban = "BE72000000001616", .PayBic = "BPOTBEB1",
                        .PayAmount = "1", .PayPurpose = "CHAR", .PayRemittance = "Urgency fund",
                        .PayInfo = "Sample EPC QR code"},
         head + "BPOTBEB1\nRed Cross of Belgium\nBE72000000001616\nEUR1.00\nCHAR\n\nUrgency fund\nSample EPC QR code", {}},
        {"trailing empty lines left out", {.PayName = "N", .PayIban = iban}, head + "\nN\n" + iban, {}},
        {"cleaned: blanks out, upper case",
         {.PayName = "Zo\xC3\xAB \xF0\x9F\x98\x80", .PayIban = "gb82 west 1234 5698 7654 32", .PayBic = "bpot beb1 xxx",
          .PayAmount = "007,5", .PayPurpose = "gdds", .PayReference = "rf18 5390 0754 7034"},
         head + "BPOTBEB1XXX\nZo\xC3\xAB \xF0\x9F\x98\x80\nGB82WEST12345698765432\nEUR7.50\nGDDS\nRF18539007547034", {}},
        {"amount limits", {.PayName = "N", .PayIban = iban, .PayAmount = "999999999.99"},
         head + "\nN\n" + iban + "\nEUR999999999.99", {}},
        {"smallest amount", {.PayName = "N", .PayIban = iban, .PayAmount = " 0.01 "}, head + "\nN\n" + iban + "\nEUR0.01", {}},
        {"longest name and information, in characters", {.PayName = accents70, .PayIban = iban, .PayInfo = accents70},
         head + "\n" + accents70 + "\n" + iban + "\n\n\n\n\n" + accents70, {}},
        {"longest remittance", {.PayName = "N", .PayIban = iban, .PayRemittance = std::string(140, 'r')},
         head + "\nN\n" + iban + "\n\n\n\n" + std::string(140, 'r'), {}},
        // 43 bytes up to the remittance, its 280 and a line feed: 7 bytes of
        // information make the 331 allowed.
        {"331 bytes", {.PayName = "N", .PayIban = iban, .PayRemittance = accents140, .PayInfo = "abcdefg"},
         head + "\nN\n" + iban + "\n\n\n\n" + accents140 + "\nabcdefg", {}},
        {"332 bytes: the longest text is marked",
         {.PayName = "N", .PayIban = iban, .PayRemittance = accents140, .PayInfo = "abcdefgh"}, "", {PayRemittance}},
        {"no name, no IBAN", {.PayAmount = "5"}, "", {PayName, PayIban}},
        {"one over each length", {.PayName = accents71, .PayIban = iban, .PayRemittance = std::string(141, 'r'),
                                  .PayInfo = accents71},
         "", {PayName, PayRemittance, PayInfo}},
        {"line breaks", {.PayName = "A\nB", .PayIban = iban, .PayRemittance = "x\r", .PayInfo = "\t"}, "",
         {PayName, PayRemittance, PayInfo}},
        {"IBAN check digits", {.PayName = "N", .PayIban = "GB82WEST12345698765433"}, "", {PayIban}},
        {"IBAN form", {.PayName = "N", .PayIban = "8GB2WEST12345698765432"}, "", {PayIban}},
        {"IBAN too short", {.PayName = "N", .PayIban = "GB82WEST"}, "", {PayIban}},
        {"BIC of 7", {.PayName = "N", .PayIban = iban, .PayBic = "BPOTBEB"}, "", {PayBic}},
        {"BIC of 10", {.PayName = "N", .PayIban = iban, .PayBic = "BPOTBEB1XX"}, "", {PayBic}},
        {"BIC country", {.PayName = "N", .PayIban = iban, .PayBic = "BPOT1EB1"}, "", {PayBic}},
        {"amount zero", {.PayName = "N", .PayIban = iban, .PayAmount = "0.00"}, "", {PayAmount}},
        {"amount too large", {.PayName = "N", .PayIban = iban, .PayAmount = "1000000000"}, "", {PayAmount}},
        {"three decimals", {.PayName = "N", .PayIban = iban, .PayAmount = "1.234"}, "", {PayAmount}},
        {"amount sign", {.PayName = "N", .PayIban = iban, .PayAmount = "-1"}, "", {PayAmount}},
        {"amount mark alone", {.PayName = "N", .PayIban = iban, .PayAmount = "5."}, "", {PayAmount}},
        {"thousands", {.PayName = "N", .PayIban = iban, .PayAmount = "1,000.00"}, "", {PayAmount}},
        {"purpose of 3", {.PayName = "N", .PayIban = iban, .PayPurpose = "CHA"}, "", {PayPurpose}},
        {"purpose digit", {.PayName = "N", .PayIban = iban, .PayPurpose = "CH4R"}, "", {PayPurpose}},
        {"reference check digits", {.PayName = "N", .PayIban = iban, .PayReference = "RF19539007547034"}, "",
         {PayReference}},
        {"not an RF reference", {.PayName = "N", .PayIban = iban, .PayReference = "539007547034"}, "", {PayReference}},
        {"reference and text", {.PayName = "N", .PayIban = iban, .PayReference = "RF18539007547034",
                                .PayRemittance = "Invoice 1"},
         "", {PayReference, PayRemittance}},
    };
    // The comma as separator is what lets "007,5" read as 7.5 and be written "EUR7.50".
    ExpectPayloads(TContentKind::Payment, cases, ',');
}

// Position 0 puts the text on top and any other position puts it below. Only the used side gets an
// alignment. The input alignment 0 maps to 0, 1 maps to 2, 2 maps to 1, and anything else maps to
// 2. Empty text fills neither side and leaves both alignments unset, even at position 0.
TEST(Payload, Captions)
{
    struct TCaptionCase {
        int Pos, Align;
        const char* Text;
        TCaptions Expected;
    } const cases[] = {
        {0, 2, "Hi", {"Hi", "", 1, std::nullopt}},   // "Up Text", "Right"
        {1, 1, "Hi", {"", "Hi", std::nullopt, 2}},   // "Down Text", "Center"
        {1, 0, "Hi", {"", "Hi", std::nullopt, 0}},   // "Left"
        {5, 0, "Hi", {"", "Hi", std::nullopt, 0}},   // any other position is below
        {0, 3, "Hi", {"Hi", "", 2, std::nullopt}},   // unknown alignment: centre
        {1, -1, "Hi", {"", "Hi", std::nullopt, 2}},
        {0, 0, "", {"", "", std::nullopt, std::nullopt}},  // alignments untouched
    };
    // Comparing member by member makes a failure name the differing caption field, with the trace
    // giving the position, alignment and text.
    for (const TCaptionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Pos << "/" << c.Align << " '" << c.Text << "'");
        const TCaptions captions = ComposeCaptions(c.Pos, c.Align, c.Text);
        EXPECT_EQ(captions.Top, c.Expected.Top);
        EXPECT_EQ(captions.Bottom, c.Expected.Bottom);
        EXPECT_EQ(captions.TopAlignment, c.Expected.TopAlignment);
        EXPECT_EQ(captions.BottomAlignment, c.Expected.BottomAlignment);
    }
}
