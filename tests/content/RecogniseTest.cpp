// Recognising decoded text: every payload we compose reads back into the
// same kind and fields (a property over random values, special characters
// included), and the forms other generators write fill what they can and
// name what they cannot.
#include "content/Recognise.h"
#include "tests/support/ContentFields.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// All helpers draw from one seeded mt19937, so a fixed seed and a fixed order of calls reproduce
// the same fields. Changing the order or number of draws in RandomFields changes every later
// value.
class TRandomFields {
public:
    explicit TRandomFields(unsigned seed) : FRandom(seed) {}

    // Pieces that break payloads: every escaped character, both line ends,
    // blanks, accents, Japanese and an emoji.
    std::string Text(int minLength = 0, bool lineBreaks = true)
    {
        // Each piece counts as one unit of length, so a text of 12 pieces can hold up to 48 bytes
        // through the four-byte pieces.
        static const std::vector<std::string> kPieces = {
            "a", "Z", "7", " ", "\\", ";", ",", ":", "\"", "?", "&", "=", "%", "+", "#", "/", "'",
            "\xC3\xA9", "\xC3\x9F", "\xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x98\x80", "\r\n", "\n", "\t",
        };
        std::string text;
        const int length = Number(minLength, 12);
        for (int i = 0; i < length;) {
            const std::string& piece = kPieces[static_cast<std::size_t>(Number(0, static_cast<int>(kPieces.size()) - 1))];
            // A skipped piece does not advance i, so the drawn length counts only kept pieces.
            // With lineBreaks false, "\r\n", "\n" and "\t" are never kept.
            if (!lineBreaks && (piece.find('\n') != std::string::npos || piece == "\t")) continue;
            text += piece;
            ++i;
        }
        return text;
    }
    std::string Digits(int min, int max)
    {
        std::string digits;
        for (int i = Number(min, max); i > 0; --i) digits += static_cast<char>('0' + Number(0, 9));
        return digits;
    }
    // The number is already in the cleaned form the composer writes: an optional leading plus and
    // 2 to 15 digits, so it reads back unchanged.
    std::string Phone() { return (Number(0, 1) ? "+" : "") + Digits(2, 15); }
    std::string Word(int min, int max)
    {
        std::string word;
        // Number(0, 39) indexes the 40 characters of the literal, its terminating null excluded.
        for (int i = Number(min, max); i > 0; --i) word += "abcdefghijklmnopqrstuvwxyz0123456789._-+"[Number(0, 39)];
        return word;
    }
    // The address always has a point after the "@", so it passes the e-mail check.
    std::string Address() { return "x" + Word(1, 10) + "@mail" + Word(0, 8) + ".org"; }
    std::string Decimal(int maxWhole)
    {
        // The whole part stays at or below maxWhole, so Decimal(89) yields at most "89.999999",
        // inside the latitude bound of 90, and Decimal(179) stays inside the longitude bound.
        return (Number(0, 1) ? "-" : "") + std::to_string(Number(0, maxWhole)) + (Number(0, 1) ? "." + Digits(1, 6) : "");
    }
    template <typename T>
    T Maybe(T value)
    {
        // Returns the empty value in one draw out of three, so optional fields are tested both
        // empty and filled.
        return Number(0, 2) == 0 ? T{} : value;
    }
    int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FRandom); }

private:
    std::mt19937 FRandom;
};

// Line breaks as the vCard family writes them back: each one LF.
std::string OneBreak(std::string text)
{
    // Both a CRLF pair and a lone CR become one LF, e.g. "a\r\nb\rc" becomes "a\nb\nc". This is
    // the form the vCard and VEVENT texts read back in.
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        result += text[i] == '\r' ? '\n' : text[i];
    }
    return result;
}

// Fields as a user could type them, already in the form the payload keeps
// (clean phone numbers, no trailing blanks after an SMS text), so the
// fields read back must equal them exactly.
TContentFields RandomFields(TContentKind kind, TRandomFields& r)
{
    TContentFields f;
    switch (kind) {
    case TContentKind::Text:
        // A sentence, not something another kind would claim.
        f.Memo = "Note " + r.Text();
        break;
    case TContentKind::Sms:
        f.SmsTel = r.Phone();
        f.SmsText = r.Text();
        while (!f.SmsText.empty() && static_cast<unsigned char>(f.SmsText.back()) <= 32) f.SmsText.pop_back();
        break;
    case TContentKind::Phone: f.Phone = r.Phone(); break;
    case TContentKind::EMail: f.EMail = r.Address(); break;
    case TContentKind::Contact:
        f.ContactFormat = r.Number(0, 1);
        // Name and company share the MECARD's N value, a line apart; vCard
        // writes every line break as \n.
        f.MeName = r.Text(1, false);
        // The company takes no line breaks, because an LF inside it could not be told apart from
        // the one separating it from the name in the MECARD N value.
        f.MeCompany = r.Maybe(r.Text(0, false));
        f.MePhone = r.Maybe(r.Phone());
        f.MeEmail = r.Maybe(r.Address());
        f.MeAddr = r.Maybe(r.Text());
        f.MeWebsite = r.Maybe(r.Text());
        f.MeMemo = r.Maybe(r.Text());
        if (f.ContactFormat == kVCard) {
            // Only the vCard form rewrites line breaks, so only its text fields are normalised.
            // The MECARD form keeps CRLF as typed.
            for (std::string* text : {&f.MeCompany, &f.MeAddr, &f.MeMemo}) *text = OneBreak(*text);
            // A URI value: no escapes, and line breaks are dropped.
            f.MeWebsite = r.Maybe("https://" + r.Word(1, 12) + ".example/a;b,c");
        }
        break;
    case TContentKind::Url:
        f.URLStandard = r.Number(0, 2);
        // The bookmark form writes the rest of the address as it is; only
        // the scheme's colon is escaped.
        f.URL = std::string(f.URLStandard == 1 ? "http" : "https") + "://" + r.Word(1, 12) + ".example/" +
                (f.URLStandard == 0 ? r.Word(0, 10) + "?q=" + r.Word(0, 5) + "&x=%20;" : r.Word(0, 10));
        break;
    case TContentKind::Geo:
        f.Latitude = r.Decimal(89);
        f.Longitude = r.Decimal(179);
        f.Altitude = r.Maybe(r.Decimal(9000));
        break;
    case TContentKind::WiFi:
        f.WiFiSSID = r.Text(1);
        f.WiFiPassword = r.Maybe(r.Text(1));
        // Drawn from 0 to 3, so every type the shown tests name is covered, nopass included.
        f.WiFiNetType = r.Number(0, 3);
        f.WiFiHidden = r.Number(0, 1) == 1;
        break;
    case TContentKind::Event: {
        f.EvSummary = OneBreak(r.Text(1));
        f.EvLocation = r.Maybe(OneBreak(r.Text()));
        f.EvDescription = r.Maybe(OneBreak(r.Text()));
        // Dates as the fields keep them once written: seconds always shown.
        const int day = r.Number(1, 28), form = r.Number(0, 2);
        const std::string date = "2026-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        const std::string time = form == 0 ? "" : form == 1 ? "T18:30:00" : "T18:30:00Z";
        f.EvStart = date + time;
        if (r.Number(0, 1)) f.EvEnd = "2026-03-01" + time;  // past the month's end for all-day events
        break;
    }
    case TContentKind::Payment:
        f.PayName = r.Text(1, false);
        // The IBAN is fixed, since random text would fail its check digits.
        f.PayIban = "DE02120300000000202051";
        f.PayBic = r.Maybe(std::string("BYLADEM1001"));
        f.PayAmount = r.Maybe(r.Digits(1, 6) + "." + r.Digits(2, 2));
        // An amount made only of zeros and the point would fail the non-zero check, so it becomes
        // the smallest valid amount, "0.01".
        if (!f.PayAmount.empty() && f.PayAmount.find_first_not_of("0.") == std::string::npos) f.PayAmount = "0.01";
        while (f.PayAmount.size() > 4 && f.PayAmount[0] == '0') f.PayAmount.erase(0, 1);
        f.PayPurpose = r.Maybe(std::string("GDDS"));
        // A reference and a remittance text fail together, so at most one of them is drawn.
        if (r.Number(0, 1)) f.PayReference = r.Maybe(std::string("RF18539007547034"));
        else f.PayRemittance = r.Maybe(r.Text(0, false));
        f.PayInfo = r.Maybe(r.Text(0, false));
        break;
    }
    return f;
}

// Every kind gets 300 random field sets. Each must compose validly and be recognised as the same
// kind with equal fields and nothing left unloaded, which makes composing and recognising exact
// inverses.
TEST(Recognise, EveryComposedPayloadReadsBackIntoItsFields)
{
    TRandomFields random(20261213);
    for (int k = 0; k < kKindCount; ++k)
        for (int round = 0; round < 300; ++round) {
            const auto kind = static_cast<TContentKind>(k);
            const TContentFields fields = RandomFields(kind, random);
            const TPayload payload = ComposePayload(kind, fields, '.');
            ASSERT_TRUE(payload.Valid) << "kind " << k << ": " << ShowFields(fields);
            // The payload is traced only after the validity assertion, so a failing composition
            // reports the fields instead.
            SCOPED_TRACE(payload.Data);
            const TRecognised read = RecogniseContent(payload.Data);
            ASSERT_EQ(static_cast<int>(read.Kind), k);
            EXPECT_EQ(FieldsTie(read.Fields), FieldsTie(fields)) << ShowFields(read.Fields) << "\n" << ShowFields(fields);
            EXPECT_TRUE(read.NotLoaded.empty());
        }
}

TEST(Recognise, OtherGeneratorsFormsFillWhatTheyCan)
{
    struct TCase {
        const char* Text;
        TContentKind Kind;
        TContentFields Fields;
        std::vector<std::string> NotLoaded;
    };
    using K = TContentKind;
    // Foreign forms fill the fields they can. NotLoaded names each skipped key in the order and
    // spelling of the text, a second TEL included. vCard folded lines are joined and ADR and ORG
    // components joined with ", ". An exclusive all-day end of 20261226 reads back as 2026-12-25.
    // A WIFI text without T reads as type 2.
    const TCase cases[] = {
        {"MECARD:N:Doe,Ann;TEL:+4930123;TEL:+4930999;BDAY:19700101;EMAIL:ann@example.org;;", K::Contact,
         {.MeName = "Ann Doe", .MePhone = "+4930123", .MeEmail = "ann@example.org"}, {"TEL", "BDAY"}},
        {"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Ann;;;\r\nTITLE:Engineer\r\nORG:Acme;Research\r\n"
         "TEL;TYPE=work,voice:+49 30 123\r\nitem1.EMAIL;TYPE=INTERNET:ann@example.org\r\n"
         "ADR;TYPE=HOME:;;Main St. 1;Berlin;;10115;Germany\r\nNOTE:two\\nlines\\, one\r\n  continued\r\n"
         "END:VCARD",
         K::Contact,
         {.MeName = "Ann Doe", .MeCompany = "Acme, Research", .MePhone = "+49 30 123", .MeEmail = "ann@example.org",
          .MeAddr = "Main St. 1, Berlin, 10115, Germany", .MeMemo = "two\nlines, one continued", .ContactFormat = kVCard},
         {"TITLE"}},
        {"mailto:ann@example.org?subject=Hi%20there&body=text", K::EMail, {.EMail = "ann@example.org"},
         {"subject", "body"}},
        {"MATMSG:TO:ann@example.org;SUB:Hi;BODY:text;;", K::EMail, {.EMail = "ann@example.org"}, {"SUB", "BODY"}},
        {"ann@example.org", K::EMail, {.EMail = "ann@example.org"}, {}},
        {"tel:+4930123", K::Phone, {.Phone = "+4930123"}, {}},
        {"SMSTO:+4930123:see you", K::Sms, {.SmsTel = "+4930123", .SmsText = "see you"}, {}},
        {"sms:+4930123?body=see%20you%3A%20soon", K::Sms, {.SmsTel = "+4930123", .SmsText = "see you: soon"}, {}},
        {"geo:52.52,13.405?q=Berlin", K::Geo, {.Latitude = "52.52", .Longitude = "13.405"}, {"q"}},
        {"geo:Berlin", K::Text, {.Memo = "geo:Berlin"}, {}},
        {"WIFI:T:WPA2-EAP;S:corp;E:PEAP;I:ann;P:secret;H:true;;", K::WiFi,
         {.WiFiSSID = "corp", .WiFiPassword = "secret", .WiFiNetType = kWpa, .WiFiHidden = true}, {"E", "I"}},
        {"WIFI:T:SAE;S:home;P:pw;;", K::WiFi, {.WiFiSSID = "home", .WiFiPassword = "pw", .WiFiNetType = kWpa3}, {}},
        {"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:1@x\r\nSUMMARY:Party\\, late\r\n"
         "DTSTART;VALUE=DATE:20261224\r\nDTEND;VALUE=DATE:20261226\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
         K::Event, {.EvSummary = "Party, late", .EvStart = "2026-12-24", .EvEnd = "2026-12-25"}, {"UID"}},
        {"BCD\n001\n1\nSCT\n\nAnn Doe\nDE02120300000000202051\nEUR5\n\n\nInvoice 7", K::Payment,
         {.PayName = "Ann Doe", .PayIban = "DE02120300000000202051", .PayAmount = "5", .PayRemittance = "Invoice 7"}, {}},
        {"WIFI:S:open;;", K::WiFi, {.WiFiSSID = "open", .WiFiNetType = 2}, {}},
        {"MEBKM:TITLE:Example;URL:https\\://example.org/a;;", K::Url, {.URL = "https://example.org/a", .URLStandard = 2},
         {"TITLE"}},
        {"www.example.org", K::Url, {.URL = "www.example.org"}, {}},
        // A bookmark inside a bookmark: written bare it would read as the inner one.
        {"MEBKM:URL:MEBKM:URL:www.example.org;;", K::Text, {.Memo = "MEBKM:URL:MEBKM:URL:www.example.org;;"}, {}},
        {"see https://example.org", K::Text, {.Memo = "see https://example.org"}, {}},
        {"", K::Text, {}, {}},
    };
    // Kind, fields and unloaded keys are checked independently, so one case can report several
    // mismatches.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const TRecognised read = RecogniseContent(c.Text);
        EXPECT_EQ(read.Kind, c.Kind);
        EXPECT_EQ(FieldsTie(read.Fields), FieldsTie(c.Fields)) << ShowFields(read.Fields);
        EXPECT_EQ(read.NotLoaded, c.NotLoaded);
    }
}

}  // namespace
