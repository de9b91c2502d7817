// Payload of every content kind: one table per kind of fields -> payload, or
// fields whose check fails (and then no payload). Expected payloads are
// written out by hand from the format of each kind.
#include "content/Content.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

void PrintTo(TField field, std::ostream* os)
{
    static const char* const names[] = {"SmsTel",   "Phone",     "EMail",    "MeName", "MeEmail", "MePhone",
                                        "URL",      "Latitude",  "Longitude", "Altitude", "WiFiSSID"};
    *os << names[static_cast<int>(field)];
}

namespace {

struct TCase {
    const char* Name;
    TContentFields Fields;
    std::string Data;            // empty when a check fails
    std::vector<TField> Failed;  // in check order
};

std::vector<TField> FailedFields(const TPayload& payload)
{
    std::vector<TField> failed;
    for (const TFieldVerdict& v : payload.Checks)
        if (!v.Valid) failed.push_back(v.Field);
    return failed;
}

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
    };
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

TEST(Payload, Text)
{
    ExpectPayloads(TContentKind::Text, {
        {"lines as typed", {.Memo = "one\r\ntwo; x:y"}, "one\r\ntwo; x:y", {}},
        {"empty memo", {.Memo = ""}, "", {}},
    });
}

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

TEST(Payload, EMail)
{
    ExpectPayloads(TContentKind::EMail, {
        {"as typed", {.EMail = "ann@example.com"}, "MAILTO:ann@example.com", {}},
        {"blanks kept", {.EMail = " a@b.c "}, "MAILTO: a@b.c ", {}},
        {"no point after the @", {.EMail = "a.b@cd"}, "", {TField::EMail}},
    });
}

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

TEST(Payload, Geo)
{
    const std::vector<TCase> cases = {
        {"commas, no altitude", {.Latitude = "52,52", .Longitude = "13,40"}, "GEO:52.52,13.40", {}},
        {"points, altitude", {.Latitude = "52.52", .Longitude = "13.40", .Altitude = "34"}, "GEO:52.52,13.40,34", {}},
        {"blank kept", {.Latitude = " 52.5", .Longitude = "-1e3", .Altitude = "0,5"}, "GEO: 52.5,-1e3,0.5", {}},
        {"thousands separator", {.Latitude = "1,000.5", .Longitude = "13"}, "", {TField::Latitude}},
        {"missing latitude, bad altitude", {.Longitude = "13", .Altitude = "x"}, "",
         {TField::Latitude, TField::Altitude}},
    };
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(std::string("separator ") + separator);
        ExpectPayloads(TContentKind::Geo, cases, separator);
    }
}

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
    });
}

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
    for (const TCaptionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Pos << "/" << c.Align << " '" << c.Text << "'");
        const TCaptions captions = ComposeCaptions(c.Pos, c.Align, c.Text);
        EXPECT_EQ(captions.Top, c.Expected.Top);
        EXPECT_EQ(captions.Bottom, c.Expected.Bottom);
        EXPECT_EQ(captions.TopAlignment, c.Expected.TopAlignment);
        EXPECT_EQ(captions.BottomAlignment, c.Expected.BottomAlignment);
    }
}
