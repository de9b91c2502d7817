// Payloads through our encoder and back through zxing-cpp: the symbol carries
// the payload byte for byte, and the escaped Wi-Fi and contact values read
// back as typed.
#include "content/Content.h"
#include "encoder/QRCode.h"
#include "tests/support/Decode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::optional<TDecoded> EncodeAndDecode(const std::string& payload)
{
    TQRCode q;
    q.SetData(payload);
    q.Regenerate();
    if (!q.Completed()) return std::nullopt;
    return DecodeMatrix(q.Size(), [&](int r, int c) { return q.IsDark(r, c); });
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
