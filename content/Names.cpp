// Names of the kinds and of their fields, shared by every reader of fields:
// the command line, the batch columns and the window.
#include "content/Content.h"
#include "content/Translatable.h"

#include <algorithm>
#include <cctype>

const char* const kKindCaptions[kKindCount] = {
    TRANSLATABLE("Content", "Text"),          TRANSLATABLE("Content", "SMS"),
    TRANSLATABLE("Content", "Phone number"),  TRANSLATABLE("Content", "Email address"),
    TRANSLATABLE("Content", "Contact information"), TRANSLATABLE("Content", "URL"),
    TRANSLATABLE("Content", "Geo location"),  TRANSLATABLE("Content", "Wifi network"),
    TRANSLATABLE("Content", "Calendar event"), TRANSLATABLE("Content", "SEPA payment"),
};

// Lower-case names matched exactly by KindByName and returned by KindName. Their order must follow
// TContentKind, because both functions convert between array index and kind with a plain cast.
const char* const kKindNames[kKindCount] = {
    "text", "sms", "phone", "email", "contact", "url", "geo", "wifi", "event", "payment",
};

namespace {

using K = TContentKind;
using F = TContentFields;

// Compares byte by byte with tolower on unsigned char values, so bytes above 127 never reach
// tolower as negative numbers. Texts of different lengths are never equal. SetField uses it so
// that "wpa" matches "WPA".
bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Joins the words for a message. {"WEP", "WPA", "none", "WPA3"} gives "WEP, WPA, none or WPA3",
// two words give "false or true", one word gives itself and no words give "".
std::string WordList(const std::vector<const char*>& words)
{
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return list;
}

// Index 0 means false and index 1 means true, because SetField sets a switch to whether the
// matched index is 1.
const std::vector<const char*> kSwitchWords = {"false", "true"};

}  // namespace

// Each row names a kind, a field name and one member to fill. That member is a text, an int choice
// set to the index of the matching word, or a bool switch. Names such as "phone" and "email"
// repeat across kinds, so a lookup needs the kind as well as the name.
const std::vector<TFieldSpec> kFieldTable = {
    {K::Text, "text", &F::Memo},
    {K::Sms, "phone", &F::SmsTel},
    {K::Sms, "message", &F::SmsText},
    {K::Phone, "phone", &F::Phone},
    {K::EMail, "email", &F::EMail},
    {K::Contact, "name", &F::MeName},
    {K::Contact, "company", &F::MeCompany},
    {K::Contact, "phone", &F::MePhone},
    {K::Contact, "email", &F::MeEmail},
    {K::Contact, "address", &F::MeAddr},
    {K::Contact, "website", &F::MeWebsite},
    {K::Contact, "memo", &F::MeMemo},
    {K::Contact, "contact-format", nullptr, &F::ContactFormat, nullptr, {"mecard", "vcard"}},
    {K::Url, "url", &F::URL},
    {K::Url, "url-standard", nullptr, &F::URLStandard, nullptr, {"asis", "http", "https"}},
    {K::Geo, "latitude", &F::Latitude},
    {K::Geo, "longitude", &F::Longitude},
    {K::Geo, "altitude", &F::Altitude},
    {K::WiFi, "ssid", &F::WiFiSSID},
    {K::WiFi, "password", &F::WiFiPassword},
    {K::WiFi, "net-type", nullptr, &F::WiFiNetType, nullptr, {"WEP", "WPA", "none", "WPA3"}},
    {K::WiFi, "hidden", nullptr, nullptr, &F::WiFiHidden, kSwitchWords},
    {K::Event, "summary", &F::EvSummary},
    {K::Event, "start", &F::EvStart},
    {K::Event, "end", &F::EvEnd},
    {K::Event, "location", &F::EvLocation},
    {K::Event, "description", &F::EvDescription},
    {K::Payment, "beneficiary", &F::PayName},
    {K::Payment, "iban", &F::PayIban},
    {K::Payment, "bic", &F::PayBic},
    {K::Payment, "amount", &F::PayAmount},
    {K::Payment, "purpose", &F::PayPurpose},
    {K::Payment, "reference", &F::PayReference},
    {K::Payment, "remittance", &F::PayRemittance},
    {K::Payment, "info", &F::PayInfo},
};

// Case-sensitive: "Text" gives nothing, and only "text" gives TContentKind::Text.
std::optional<TContentKind> KindByName(std::string_view name)
{
    for (int k = 0; k < kKindCount; ++k)
        if (name == kKindNames[k]) return static_cast<TContentKind>(k);
    return std::nullopt;
}

// A value cast from an int outside 0..kKindCount-1 gives "?" rather than an index past the array.
const char* KindName(TContentKind kind)
{
    const int k = static_cast<int>(kind);
    return k >= 0 && k < kKindCount ? kKindNames[k] : "?";
}

// Several fields of different kinds share one name, matching their rows in kFieldTable. Values not
// listed fall through to "?".
const char* FieldName(TField field)
{
    switch (field) {
    case TField::SmsTel:
    case TField::Phone:
    case TField::MePhone: return "phone";
    case TField::EMail:
    case TField::MeEmail: return "email";
    case TField::MeName: return "name";
    case TField::URL: return "url";
    case TField::Latitude: return "latitude";
    case TField::Longitude: return "longitude";
    case TField::Altitude: return "altitude";
    case TField::WiFiSSID: return "ssid";
    case TField::EvSummary: return "summary";
    case TField::EvStart: return "start";
    case TField::EvEnd: return "end";
    case TField::PayName: return "beneficiary";
    case TField::PayIban: return "iban";
    case TField::PayBic: return "bic";
    case TField::PayAmount: return "amount";
    case TField::PayPurpose: return "purpose";
    case TField::PayReference: return "reference";
    case TField::PayRemittance: return "remittance";
    case TField::PayInfo: return "info";
    }
    return "?";
}

// True when any kind has a field of this name, whatever the kind.
bool IsFieldName(std::string_view name)
{
    return std::any_of(kFieldTable.begin(), kFieldTable.end(), [&](const TFieldSpec& spec) { return name == spec.Name; });
}

// Returns false in two cases, and only in the second is a non-null words filled with the allowed
// list. The first is when no row has this kind and name, which leaves words as it was. The second
// is when a choice or switch value matches none of its words.
bool SetField(TContentFields& fields, TContentKind kind, std::string_view name, std::string_view value,
              std::string* words)
{
    for (const TFieldSpec& spec : kFieldTable) {
        if (spec.Kind != kind || name != spec.Name) continue;
        if (spec.Text != nullptr) {
            // Text fields take any value, the empty text too, with no check.
            fields.*spec.Text = value;
            return true;
        }
        // The first word that matches, ignoring case, decides: "wpa3" for net-type stores 3.
        for (std::size_t i = 0; i < spec.Words.size(); ++i)
            if (EqualNoCase(spec.Words[i], value)) {
                if (spec.Choice != nullptr) fields.*spec.Choice = static_cast<int>(i);
                if (spec.Switch != nullptr) fields.*spec.Switch = i == 1;
                return true;
            }
        if (words != nullptr) *words = WordList(spec.Words);
        return false;
    }
    return false;
}
