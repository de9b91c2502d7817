// The proposed file name: the cleaning of MakeFileName, and which field and
// prefix each content kind uses.
#include "app/ImageOutput.h"
#include "content/Content.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds count copies of text, so the multi-byte rows can state their lengths in characters; a
// count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i) result += text;
    return result;
}

TEST(MakeFileNameTest, CleansAndCutsText)
{
    struct TCase {
        const char* Name;
        std::string Text;
        std::string Expected;
    };
    // Each row pairs an input with the exact MakeFileName result. The quote row shows the order:
    // five quotes plus 26 letters give 25 letters, so the quotes must be dropped before the cut,
    // or only 20 letters would remain.
    const TCase cases[] = {
        {"blanks and controls trimmed, quotes dropped", " \t\x01\"Hello\" World \r\n", "Hello_World"},
        {"CR LF becomes one _, lone LF vanishes", "one\r\ntwo\nthree", "one_twothree"},
        {"a lone CR becomes _", "a\rb", "a_b"},
        {"the eight unfit characters", "a*b/c:d<e>f?g\\h|i", "a_b_c_d_e_f_g_h_i"},
        {"nothing else changes", "Ünïcödé.(x)[y]'~;,=&%#@!", "Ünïcödé.(x)[y]'~;,=&%#@!"},
        {"inner tabs stay", "a\tb", "a\tb"},
        {"only blanks", " \r\n\t ", ""},
        {"cut to 25 characters", "abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxy"},
        {"quotes go before the cut", "\"\"\"\"\"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxy"},
        // Two-byte characters: 25 characters are 50 bytes.
        {"cut counts characters, not bytes", Repeat("é", 30), Repeat("é", 25)},  // 60 bytes -> 50
        {"a 4-byte character at the cut stays whole", std::string(24, 'a') + "😀b", std::string(24, 'a') + "😀"},
        {"a 3-byte character after the cut goes whole", std::string(25, 'a') + "€", std::string(25, 'a')},
    };
    for (const TCase& c : cases) {
        // Names the failing row in the gtest output, since all rows share one expectation.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MakeFileName(c.Text), c.Expected);
    }
}

// Every field holds a decoy, so a kind that reads the wrong field shows.
TContentFields Decoys()
{
    // Any name containing "wrong" shows that a kind read a field other than the one its row names.
    TContentFields f;
    for (std::string* s : {&f.Memo, &f.SmsTel, &f.SmsText, &f.Phone, &f.EMail, &f.MeName, &f.MeCompany, &f.MePhone,
                           &f.MeEmail, &f.MeAddr, &f.MeWebsite, &f.MeMemo, &f.URL, &f.Latitude, &f.Longitude,
                           &f.Altitude, &f.WiFiSSID, &f.WiFiPassword, &f.EvSummary, &f.EvLocation, &f.PayName, &f.PayInfo})
        *s = "wrong";
    return f;
}

TEST(SuggestFileNameTest, UsesEachKindsFieldAndPrefix)
{
    struct TCase {
        const char* Name;
        TContentKind Kind;
        // A pointer to member, so one row can name the field its kind should read; the loop writes
        // Text through it.
        std::string TContentFields::*Field;
        std::string Text;
        std::string Expected;
        // Stays null for kinds that read one field; only the SMS rows set a second field, the
        // message.
        std::string TContentFields::*Second = nullptr;
        std::string SecondText = {};
    };
    // The 25-character cut applies after the prefix: "+1_555_0100_" is 12 characters and
    // "Please_call_m" is 13, so "SMS_" comes on top. In the URL row, "https___www.example.com_p"
    // is likewise exactly 25.
    const TCase cases[] = {
        {"text: two memo lines, cut, no prefix", TContentKind::Text, &TContentFields::Memo,
         "Shopping list\r\nmilk, eggs and bread", "Shopping_list_milk,_eggs_"},
        {"SMS: raw number, _, message", TContentKind::Sms, &TContentFields::SmsTel, "+1 555 0100",
         "SMS_+1_555_0100_Hi_there", &TContentFields::SmsText, "Hi there"},
        {"SMS: the prefix is outside the 25", TContentKind::Sms, &TContentFields::SmsTel, "+1 555 0100",
         "SMS_+1_555_0100_Please_call_m", &TContentFields::SmsText, "Please call me back today"},
        {"SMS: empty message keeps the joining _", TContentKind::Sms, &TContentFields::SmsTel, "0100", "SMS_0100_",
         &TContentFields::SmsText, ""},
        {"phone: the raw text", TContentKind::Phone, &TContentFields::Phone, "+49 (30) 1234", "Tel_+49_(30)_1234"},
        {"mail", TContentKind::EMail, &TContentFields::EMail, "jane@example.com", "Mail_jane@example.com"},
        {"contact: the name", TContentKind::Contact, &TContentFields::MeName, "Doe, Jane", "Contact_Doe,_Jane"},
        {"URL: scheme colon and slashes", TContentKind::Url, &TContentFields::URL,
         "https://www.example.com/path/to/page", "URL_https___www.example.com_p"},
        {"geo: the longitude", TContentKind::Geo, &TContentFields::Longitude, "2.2945", "Geo_2.2945"},
        {"wifi: the SSID", TContentKind::WiFi, &TContentFields::WiFiSSID, "Home Net", "WIFI_Home_Net"},
        {"event: the summary", TContentKind::Event, &TContentFields::EvSummary, "New Year: party", "Event_New_Year__party"},
        {"payment: the beneficiary", TContentKind::Payment, &TContentFields::PayName, "Red Cross", "Payment_Red_Cross"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Fresh decoys for each row, so a field set by an earlier row cannot leak into the next.
        TContentFields fields = Decoys();
        fields.*c.Field = c.Text;
        // Runs after the first field is set, so the SMS message overwrites its decoy too.
        if (c.Second != nullptr) fields.*c.Second = c.SecondText;
        // The kind goes in as an int, the same form the out-of-range checks below use.
        EXPECT_EQ(SuggestFileName(static_cast<int>(c.Kind), fields), c.Expected);
    }
    // One past the last kind and a negative kind both give an empty name, not a read of any field.
    EXPECT_EQ(SuggestFileName(kKindCount, Decoys()), "");
    EXPECT_EQ(SuggestFileName(-1, Decoys()), "");
}

}  // namespace
