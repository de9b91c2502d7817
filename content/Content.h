// Content kinds: the payload text of each of the eight kinds, the checks of
// their fields, and the caption rule. Plain functions of the field texts; the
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

// Kind index = notebook page = KindMenu item = settings "ActivePage".
enum class TContentKind : int {
    Text = 0,
    Sms = 1,
    Phone = 2,
    EMail = 3,
    Contact = 4,
    Url = 5,
    Geo = 6,
    WiFi = 7,
};
inline constexpr int kContentKindCount = 8;

// Page captions, in kind order: "Text", "SMS", ... "Wifi network".
extern const char* const kKindCaptions[kContentKindCount];

// The texts and choices of every page, as the controls hold them. Every
// member has an initializer, so designated initializers may name only some.
struct TContentFields {
    std::string Memo{};                     // Text: lines joined by CR LF
    std::string SmsTel{}, SmsText{};        // SMS
    std::string Phone{};                    // Phone number
    std::string EMail{};                    // Email address
    std::string MeName{}, MeCompany{}, MePhone{}, MeEmail{}, MeAddr{}, MeWebsite{}, MeMemo{};  // Contact
    std::string URL{};
    int URLStandard = 0;                    // 0 "As Is", 1 DoCoMo HTTP, 2 DoCoMo HTTPS
    std::string Latitude{}, Longitude{}, Altitude{};
    std::string WiFiSSID{}, WiFiPassword{};
    int WiFiNetType = 0;                    // 0 "WEP", 1 "WPA", 2 "No encryption"
};

// Fields that a check judges; each has a label in the window.
enum class TField : int {
    SmsTel, Phone, EMail, MeName, MeEmail, MePhone, URL, Latitude, Longitude, Altitude, WiFiSSID,
};

struct TFieldVerdict {
    TField Field;
    bool Valid;
};

struct TPayload {
    std::string Data;                    // empty when any check failed
    bool Valid = true;                   // every check of the kind passed
    std::vector<TFieldVerdict> Checks;   // every check run, in order
};

// Composes the payload of a kind; every check of the kind runs, so every
// faulty field is reported at once. decimalSeparator is the user's locale
// separator for the number checks. Scanners read some characters as structure
// inside WIFI and MECARD values, so the Wi-Fi name and password get
// \ ; , : " and every contact value gets \ ; : , escaped with a backslash;
// no other kind escapes anything.
TPayload ComposePayload(TContentKind kind, const TContentFields& fields, char decimalSeparator);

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

// The decimal separator of the process's user locale (LC_NUMERIC).
char LocaleDecimalSeparator();
