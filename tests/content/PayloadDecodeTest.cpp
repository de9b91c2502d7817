// Payloads through our encoder and back through zxing-cpp: the symbol carries
// the payload byte for byte, and the escaped Wi-Fi and contact values read
// back as typed.
#include "content/Content.h"
#include "component/QRCode.h"
#include "tests/support/Decode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::optional<TDecoded> EncodeAndDecode(const std::string& payload, const TSymbolRules& rules = {})
{
    TQRCode q;
    q.SetECLevel(static_cast<std::uint8_t>(rules.Level.value_or(0)));
    q.SetDeclareUtf8(rules.AllowEci);
    q.SetData(payload);
    q.Regenerate();
    if (!q.Completed()) return std::nullopt;
    auto decoded = DecodeMatrix(q.Size(), [&](int r, int c) { return q.IsDark(r, c); });
    // The version by the size of the matrix read, where the reader does not say.
    if (decoded && decoded->Version == 0) decoded->Version = (q.Size() - 17) / 4;
    return decoded;
}

// Every value of `key` the way scanners' result parsers find it: "KEY:"
// anywhere in the text, the value running to the first unescaped ";", each
// backslash taking the next character literally. A special character left
// unescaped in a value shows up as a cut value or a second match.
std::vector<std::string> FieldValues(std::string_view text, std::string_view key)
{
    const std::string prefix = std::string(key) + ':';
    std::vector<std::string> values;
    for (size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at + 1)) {
        std::string value;
        for (size_t i = at + prefix.size(); i < text.size() && text[i] != ';'; ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            value += text[i];
        }
        values.push_back(value);
    }
    return values;
}

struct TKindCase {
    TContentKind Kind;
    TContentFields Fields;
};

}  // namespace

TEST(PayloadDecode, EveryKindRoundTrips)
{
    const TKindCase cases[] = {
        {TContentKind::Text, {.Memo = "Hello\r\nWorld 123"}},
        {TContentKind::Sms, {.SmsTel = "+1 (555) 010-99", .SmsText = "See you at 8"}},
        {TContentKind::Phone, {.Phone = "0049 30 1234"}},
        {TContentKind::EMail, {.EMail = "ann@example.com"}},
        {TContentKind::Contact, {.MeName = "Ann", .MeCompany = "Acme", .MePhone = "+1 555 0100", .MeEmail = "a@b.c"}},
        {TContentKind::Url, {.URL = "https://example.com/path?q=1", .URLStandard = 2}},
        {TContentKind::Geo, {.Latitude = "52,52", .Longitude = "13,40", .Altitude = "34"}},
        {TContentKind::WiFi, {.WiFiSSID = "Home", .WiFiPassword = "secret", .WiFiNetType = 1}},
    };
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(kKindCaptions[static_cast<int>(c.Kind)]);
        const TPayload payload = ComposePayload(c.Kind, c.Fields, ',');
        ASSERT_TRUE(payload.Valid);
        const auto decoded = EncodeAndDecode(payload.Data);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->Bytes, payload.Data);
    }
}

TEST(PayloadDecode, EscapedValuesReadBackAsTyped)
{
    struct TCase {
        const char* Name;
        TKindCase Input;
        std::vector<std::pair<const char*, std::string>> Values;  // key -> the one value read back
    } const cases[] = {
        {"Wi-Fi",
         {TContentKind::WiFi, {.WiFiSSID = "My;Net:T:WEP,\"x\"\\", .WiFiPassword = "p;P:w,\\\"", .WiFiNetType = 2}},
         {{"S", "My;Net:T:WEP,\"x\"\\"}, {"T", "nopass"}, {"P", "p;P:w,\\\""}}},
        {"contact",
         {TContentKind::Contact,
          {.MeName = "Doe, Ann;N:x", .MeCompany = "Acme: \\Labs; Inc.", .MePhone = "+1 555", .MeEmail = "a@b.c",
           .MeAddr = "1 Main St, Town; TEL:9", .MeWebsite = "https://ex.com/a;b", .MeMemo = "note: a\\b"}},
         {{"N", "Doe, Ann;N:x\nAcme: \\Labs; Inc."},  // the company is the name's second line
          {"TEL", "+1555"},
          {"URL", "https://ex.com/a;b"},
          {"EMAIL", "a@b.c"},
          {"ADR", "1 Main St, Town; TEL:9"},
          {"NOTE", "note: a\\b"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPayload payload = ComposePayload(c.Input.Kind, c.Input.Fields, '.');
        ASSERT_TRUE(payload.Valid);
        const auto decoded = EncodeAndDecode(payload.Data);
        ASSERT_TRUE(decoded.has_value());
        for (const auto& [key, value] : c.Values) {
            SCOPED_TRACE(key);
            EXPECT_EQ(FieldValues(decoded->Bytes, key), std::vector<std::string>{value});
        }
    }
}

// The newer kinds with awkward values, through a symbol made under the kind's
// rules and back: the bytes come back whole, and the payment symbol is
// level M of version 13 at most.
TEST(PayloadDecode, NewerKindsRoundTrip)
{
    const std::string emoji = "\xF0\x9F\x98\x80", accent = "\xC3\xA9";
    std::string accents140;
    for (int i = 0; i < 140; ++i) accents140 += accent;
    const TKindCase cases[] = {
        {TContentKind::Contact,
         {.MeName = "Zo" + accent + " " + emoji + " O'Neil, Jr.", .MeCompany = "A;B,C\\D", .MePhone = "+49 30 1",
          .MeEmail = "z@b.c", .MeAddr = "Stra\xC3\x9F" "e 1\r\nBerlin", .MeWebsite = "https://ex.com/?a=1,2;3",
          .MeMemo = "\"quoted\": yes", .ContactFormat = kVCard}},
        {TContentKind::Event,
         {.EvSummary = "F" + accent + "te " + emoji + "; a, b \\ c", .EvStart = "2026-12-24T18:00Z",
          .EvEnd = "2026-12-25T01:30:00Z", .EvLocation = "Caf" + accent + "\r\nParis", .EvDescription = "line\nline"}},
        {TContentKind::Event, {.EvSummary = "x", .EvStart = "2028-02-28", .EvEnd = "2028-02-29"}},
        {TContentKind::WiFi, {.WiFiSSID = emoji + " \\;,\":", .WiFiPassword = ":\\" + accent, .WiFiNetType = kWpa3,
                              .WiFiHidden = true}},
        {TContentKind::Payment,
         {.PayName = "Fran" + std::string("\xC3\xA7") + "ois " + emoji, .PayIban = "FR14 2004 1010 0505 0001 3M02 606",
          .PayBic = "PSSTFRPPXXX", .PayAmount = "0.01", .PayPurpose = "GDDS", .PayReference = "RF18539007547034",
          .PayInfo = "Merci !"}},
        {TContentKind::Payment, {.PayName = "N", .PayIban = "DE89370400440532013000", .PayRemittance = accents140}},
    };
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(KindName(c.Kind));
        const TPayload payload = ComposePayload(c.Kind, c.Fields, '.');
        ASSERT_TRUE(payload.Valid);
        const TSymbolRules rules = SymbolRulesOf(c.Kind);
        const auto decoded = EncodeAndDecode(payload.Data, rules);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->Bytes, payload.Data);
        if (c.Kind == TContentKind::Payment) {
            EXPECT_EQ(decoded->ECLevel, "M");
            EXPECT_LE(decoded->Version, 13);
        }
    }
}

// A payment at its 331 bytes is exactly one byte segment of version 13 at
// M. The greedy segmentation splits the digits and capitals of its lines off
// and would need version 14; the encoder takes the byte segment where that
// is a version smaller.
TEST(PayloadDecode, PaymentAtItsLimitFitsVersion13)
{
    std::string accents140;
    for (int i = 0; i < 140; ++i) accents140 += "\xC3\xA9";
    const TPayload payload = ComposePayload(
        TContentKind::Payment,
        {.PayName = "N", .PayIban = "DE89370400440532013000", .PayRemittance = accents140, .PayInfo = "abcdefg"}, '.');
    ASSERT_EQ(payload.Data.size(), 331u);
    const auto decoded = EncodeAndDecode(payload.Data, SymbolRulesOf(TContentKind::Payment));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->Version, 13);
}
