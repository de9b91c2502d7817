// Content kinds: the payload text of each kind, the checks of their fields,
// the names of kinds and fields, and the caption rule. Plain functions of the field texts; the
// window and the command-line tool are thin layers over them.
//
// Texts are in the host code page (UTF-8 on a normal desktop); positions in
// the descriptions are 1-based character positions as in the field rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Kind index = notebook page = KindMenu item = settings "ActivePage". New
// kinds go after the last one, so stored indexes keep their kind.
enum class TContentKind : int {
    Text = 0,
    Sms = 1,
    Phone = 2,
    EMail = 3,
    Contact = 4,
    Url = 5,
    Geo = 6,
    WiFi = 7,
    Event = 8,
    Payment = 9,
};
inline constexpr int kKindCount = 10;

// Page captions, in kind order: "Text", "SMS", ... "Wifi network",
// "Calendar event", "SEPA payment".
extern const char* const kKindCaptions[kKindCount];
// Names of the kinds on the command line and in CSV files, in kind order:
// "text", "sms", ... "wifi", "event", "payment".
extern const char* const kKindNames[kKindCount];
std::optional<TContentKind> KindByName(std::string_view name);  // exact, lower case
const char* KindName(TContentKind kind);                         // "?" out of range

// Choice values of TContentFields, in item order.
enum TContactFormat : int { kMeCard = 0, kVCard = 1 };
enum TWiFiNetType : int { kWep = 0, kWpa = 1, kNoEncryption = 2, kWpa3 = 3 };

// The texts and choices of every page, as the controls hold them. Every
// member has an initializer, so designated initializers may name only some.
struct TContentFields {
    std::string Memo{};                     // Text: lines joined by CR LF
    std::string SmsTel{}, SmsText{};        // SMS
    std::string Phone{};                    // Phone number
    std::string EMail{};                    // Email address
    std::string MeName{}, MeCompany{}, MePhone{}, MeEmail{}, MeAddr{}, MeWebsite{}, MeMemo{};  // Contact
    int ContactFormat = kMeCard;            // TContactFormat
    std::string URL{};
    int URLStandard = 0;                    // 0 "As Is", 1 DoCoMo HTTP, 2 DoCoMo HTTPS
    std::string Latitude{}, Longitude{}, Altitude{};
    std::string WiFiSSID{}, WiFiPassword{};
    int WiFiNetType = kWep;                 // TWiFiNetType: "WEP", "WPA", "No encryption", "WPA3"
    bool WiFiHidden = false;                // the network does not announce its name
    // Calendar event. Start and end in ISO 8601: 2026-12-24 (all day, the
    // end being the last day), 2026-12-24T18:00[:00] local time, a trailing
    // Z for UTC.
    std::string EvSummary{}, EvStart{}, EvEnd{}, EvLocation{}, EvDescription{};
    // SEPA credit transfer. The amount in euro takes a point or the
    // decimal separator passed to ComposePayload; the reference is an RF
    // creditor reference, the remittance a free text (one of them at most).
    std::string PayName{}, PayIban{}, PayBic{}, PayAmount{}, PayPurpose{}, PayReference{}, PayRemittance{},
        PayInfo{};
};

// Fields that a check judges; each has a label in the window. New ones go at
// the end.
enum class TField : int {
    SmsTel, Phone, EMail, MeName, MeEmail, MePhone, URL, Latitude, Longitude, Altitude, WiFiSSID,
    EvSummary, EvStart, EvEnd,
    PayName, PayIban, PayBic, PayAmount, PayPurpose, PayReference, PayRemittance, PayInfo,
};
// The field's name as in kFieldTable ("phone", "latitude", "iban").
const char* FieldName(TField field);

struct TFieldVerdict {
    TField Field;
    bool Valid;
    const char* Reason = nullptr;  // for a failed check of the newer kinds: why, in a few words
};

struct TPayload {
    std::string Data;                    // empty when any check failed
    bool Valid = true;                   // every check of the kind passed
    std::vector<TFieldVerdict> Checks;   // every check run, in order
};

// Every field of every kind by name: the command-line option without its
// dashes, the CSV column, and the name any other reader of fields should
// use. A field is a text, a choice among words (stored as the word's index)
// or a switch (words "false", "true"). A name may serve several kinds
// ("phone"); a name + kind pair appears once.
struct TFieldSpec {
    TContentKind Kind;
    const char* Name;
    std::string TContentFields::*Text = nullptr;  // a text field
    int TContentFields::*Choice = nullptr;        // a choice field, with Words
    bool TContentFields::*Switch = nullptr;       // a switch
    std::vector<const char*> Words{};             // choice words in item order, matched without case
};
extern const std::vector<TFieldSpec> kFieldTable;

// A field name of any kind: the CSV column names of the batch mode and the
// long options that fill a content field. "text" is the text of kind text.
bool IsFieldName(std::string_view name);

// Stores a field value by name into `fields`. Returns false when the name is
// not a field of the kind, or when a choice or switch value is none of its
// words (then `words` gets them, "asis, http or https", when not null).
bool SetField(TContentFields& fields, TContentKind kind, std::string_view name, std::string_view value,
              std::string* words = nullptr);

// Composes the payload of a kind; every check of the kind runs, so every
// faulty field is reported at once. decimalSeparator is the user's locale
// separator for the number checks. Scanners read some characters as structure
// inside WIFI and MECARD values, so the Wi-Fi name and password get
// \ ; , : " and every MECARD value gets \ ; : , escaped with a backslash.
// vCard, event and payment formats are described at their composers.
TPayload ComposePayload(TContentKind kind, const TContentFields& fields, char decimalSeparator);

// What a kind demands of its symbol: the payment standard fixes level M,
// forbids an ECI and caps the version at 13 (its 331 bytes are what one byte
// segment holds there). A symbol beyond the cap must not be handed out.
struct TSymbolRules {
    std::optional<int> Level;  // 0 L, 1 M, 2 Q, 3 H; nothing: the user's choice
    bool AllowEci = true;      // false: no character set declaration whatever the text
    int MaxVersion = 40;
};
TSymbolRules SymbolRulesOf(TContentKind kind);

// Caption inputs -> component captions. captionPos 0 "Up Text", else below;
// alignIndex is the item of "Left", "Center", "Right".
inline constexpr std::uint8_t kCaptionAlignments[3] = {0, 2, 1};
struct TCaptions {
    std::string Top, Bottom;                     // both cleared on every rebuild
    std::optional<std::uint8_t> TopAlignment;    // set only for the caption in use
    std::optional<std::uint8_t> BottomAlignment;
};
TCaptions ComposeCaptions(int captionPos, int alignIndex, const std::string& text);

// Text tests and normalisations.
int SchemePos(std::string_view text);            // first "://", else ":\\", 1-based; 0 none
bool IsEMail(std::string_view text);
std::string StripPhoneChars(std::string_view text);
std::string CleanPhone(std::string_view text);
bool IsPhone(std::string_view cleaned);
std::string DotDecimal(std::string_view text);

// Field checks: true when valid.
bool CheckRequired(std::string_view text);
bool CheckPhone(std::string_view text);
bool CheckOptionalPhone(std::string_view text);
bool CheckEMail(std::string_view text);
bool CheckOptionalEMail(std::string_view text);
// required: the field's label is marked with "* ".
bool CheckNumber(std::string_view text, bool required, char decimalSeparator);
// CheckNumber, and the value within low..high.
bool CheckNumberInRange(std::string_view text, bool required, char decimalSeparator, double low, double high);

// Payment checks on the cleaned values (blanks removed, upper case).
bool IsIban(std::string_view iban);          // ISO 13616: 15..34 characters, mod-97 check
bool IsBic(std::string_view bic);            // 8 or 11 characters: bank, country, location, branch
bool IsRfReference(std::string_view ref);    // ISO 11649: RF, 2 check digits, 1..21 characters, mod-97
// Blanks removed, letters in upper case: how IBAN, BIC and reference are written.
std::string CompactUpper(std::string_view text);
// An ISO 8601 date or date-time of the event forms (see TContentFields);
// nothing when malformed or not a real date.
struct TEventTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    bool AllDay = false;
    bool Utc = false;
};
std::optional<TEventTime> ParseEventTime(std::string_view text);
// The same time one calendar day later (for the exclusive end of all-day events).
TEventTime NextDay(TEventTime time);
// UTF-8 characters in the text (bytes that do not begin a sequence are not counted).
std::size_t Utf8Length(std::string_view text);

// The decimal separator of the process's user locale (LC_NUMERIC).
char LocaleDecimalSeparator();
