// The SEPA credit transfer of the European Payments Council's QR Code
// guideline, version 002: twelve lines, LF between them, at most 331 bytes.
// The account and reference checks are the mod-97 ones of ISO 13616 (IBAN)
// and ISO 11649 (creditor reference).
#include "content/Compose.h"
#include "content/Translatable.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace {

// Counted in bytes of the joined payload, with the LF separators included.
constexpr std::size_t kMaxPaymentBytes = 331;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// ASCII-only tests that do not depend on the locale. Lower-case letters fail, so callers pass text
// through CompactUpper first.
bool IsUpperAlnum(char c) { return IsUpper(c) || IsDigit(c); }

// The text with its first four characters moved to the end, letters read as
// 10..35, taken modulo 97; both standards accept exactly a remainder of 1.
int Mod97(std::string_view text)
{
    // The remainder stays below 97, so remainder * 100 + 35 stays under 9,700 and the int cannot
    // overflow at any length. Callers ensure at least four characters, all digits or A-Z.
    int remainder = 0;
    auto add = [&](char c) {
        if (IsDigit(c)) {
            remainder = (remainder * 10 + (c - '0')) % 97;
        } else {
            // A letter stands for two digits, hence the factor 100. For example, with remainder 5,
            // 'B' gives (500 + 11) % 97 = 26.
            remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
        }
    };
    // Rotation: the leading two letters and two check digits are read last.
    for (char c : text.substr(4)) add(c);
    for (char c : text.substr(0, 4)) add(c);
    return remainder;
}

bool HasControl(std::string_view text)
{
    // Only bytes below 32 count, such as tab, LF and CR; bytes of UTF-8 sequences pass.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

// "12", "12.5", "0,01" -> "12.00", "12.50", "0.01"; nothing when malformed or
// out of 0.01..999999999.99.
std::optional<std::string> EpcAmount(std::string_view text, char decimalSeparator)
{
    // Only spaces are trimmed; an empty or all-space text gives no amount.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // A point is always taken as the mark, and the given separator only when no point is present.
    // With ',' as separator, "1,5" and "1.5" both give "1.50". "1,000.50" fails because its whole
    // part holds a comma.
    std::size_t mark = text.find('.');
    if (mark == std::string_view::npos) mark = text.find(decimalSeparator);
    std::string_view whole = text.substr(0, mark);
    const std::string_view fraction = mark == std::string_view::npos ? std::string_view() : text.substr(mark + 1);
    auto digits = [](std::string_view s) { return std::all_of(s.begin(), s.end(), IsDigit); };
    // ".5" fails for its empty whole part, and "1.234" fails for its third decimal.
    if (whole.empty() || !digits(whole) || !digits(fraction) || fraction.size() > 2) return std::nullopt;
    // "12." has a mark but no decimals, so it fails.
    if (mark != std::string_view::npos && fraction.empty()) return std::nullopt;
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    // Zeros are stripped first, so "0000012" counts as two digits. Ten digits or more would exceed
    // 999999999.
    if (whole.size() > 9) return std::nullopt;
    std::string cents(fraction);
    cents.resize(2, '0');
    // Zero in any form, such as "0" or "00.00", is below the minimum of 0.01.
    if (whole == "0" && cents == "00") return std::nullopt;
    return std::string(whole) + '.' + cents;
}

}  // namespace

bool IsIban(std::string_view iban)
{
    // Expects the compacted upper-case form: two letters, two check digits, then letters and
    // digits.
    if (iban.size() < 15 || iban.size() > 34) return false;
    if (!IsUpper(iban[0]) || !IsUpper(iban[1]) || !IsDigit(iban[2]) || !IsDigit(iban[3])) return false;
    if (!std::all_of(iban.begin(), iban.end(), IsUpperAlnum)) return false;
    return Mod97(iban) == 1;
}

bool IsBic(std::string_view bic)
{
    // Indices 4 and 5 hold the country code and must be letters; the other positions may be
    // letters or digits.
    if (bic.size() != 8 && bic.size() != 11) return false;
    if (!std::all_of(bic.begin(), bic.end(), IsUpperAlnum)) return false;
    return IsUpper(bic[4]) && IsUpper(bic[5]);  // the country code
}

bool IsRfReference(std::string_view ref)
{
    // The reference is "RF", two check digits and 1 to 21 further characters. Mod97 rotates the
    // first four to the end, as with an IBAN.
    if (ref.size() < 5 || ref.size() > 25 || !ref.starts_with("RF") || !IsDigit(ref[2]) || !IsDigit(ref[3]))
        return false;
    if (!std::all_of(ref.begin(), ref.end(), IsUpperAlnum)) return false;
    return Mod97(ref) == 1;
}

// Every field is checked before the first return, so all faults are reported together. Any failure
// gives an empty payload.
std::string ComposePayment(const TContentFields& f, char decimalSeparator, TChecks& checks)
{
    static constexpr const char* kNoBreaks = TRANSLATABLE("Content", "no line breaks or control characters");
    // Field limits count UTF-8 characters, but the total limit counts bytes. Texts within their
    // own limits can therefore still make the payload too long.
    const std::size_t nameLength = Utf8Length(f.PayName);
    checks.Add(TField::PayName, !f.PayName.empty() && nameLength <= 70 && !HasControl(f.PayName),
               f.PayName.empty() ? TRANSLATABLE("Content", "required") : nameLength > 70 ? TRANSLATABLE("Content", "at most 70 characters") : kNoBreaks);

    // The compacted form is both checked and written, so "de12 34" becomes "DE1234".
    const std::string iban = CompactUpper(f.PayIban);
    checks.Add(TField::PayIban, IsIban(iban), iban.empty() ? TRANSLATABLE("Content", "required") : TRANSLATABLE("Content", "not a valid IBAN"));

    const std::string bic = CompactUpper(f.PayBic);
    // The BIC is optional; an empty one passes and leaves its line empty.
    checks.Add(TField::PayBic, bic.empty() || IsBic(bic), TRANSLATABLE("Content", "8 or 11 letters and digits"));

    std::optional<std::string> amount;
    if (!f.PayAmount.empty()) amount = EpcAmount(f.PayAmount, decimalSeparator);
    checks.Add(TField::PayAmount, f.PayAmount.empty() || amount.has_value(),
               TRANSLATABLE("Content", "from 0.01 to 999999999.99 with at most two decimals"));

    const std::string purpose = CompactUpper(f.PayPurpose);
    checks.Add(TField::PayPurpose,
               purpose.empty() || (purpose.size() == 4 && std::all_of(purpose.begin(), purpose.end(), IsUpper)),
               TRANSLATABLE("Content", "four letters"));

    // One remittance only: a structured reference or a text.
    const std::string reference = CompactUpper(f.PayReference);
    // When both are filled, both fields are marked with the same reason.
    const bool both = !reference.empty() && !f.PayRemittance.empty();
    static constexpr const char* kNotBoth = TRANSLATABLE("Content", "a reference or a remittance text, not both");
    checks.Add(TField::PayReference, !both && (reference.empty() || IsRfReference(reference)),
               both ? kNotBoth : TRANSLATABLE("Content", "an RF creditor reference with valid check digits"));
    const std::size_t textLength = Utf8Length(f.PayRemittance);
    checks.Add(TField::PayRemittance, !both && textLength <= 140 && !HasControl(f.PayRemittance),
               both ? kNotBoth : textLength > 140 ? TRANSLATABLE("Content", "at most 140 characters") : kNoBreaks);

    const std::size_t infoLength = Utf8Length(f.PayInfo);
    checks.Add(TField::PayInfo, infoLength <= 70 && !HasControl(f.PayInfo),
               infoLength > 70 ? TRANSLATABLE("Content", "at most 70 characters") : kNoBreaks);
    if (!checks.Result.Valid) return {};

    // The twelve lines come in a fixed order: service tag, version, character set, identification,
    // BIC, name, IBAN, amount such as "EUR12.50", purpose, reference, remittance text,
    // information. Empty lines inside are kept so each field stays on its own line number.
    std::vector<std::string> lines = {
        "BCD", "002", "1", "SCT", bic, f.PayName, iban, amount ? "EUR" + *amount : std::string(),
        purpose, reference, f.PayRemittance, f.PayInfo,
    };
    while (lines.back().empty()) lines.pop_back();
    std::string data;
    // Lines are joined with LF between them and none after the last. Trailing empty lines were
    // dropped first, but the IBAN line is never empty once the checks pass, so at least seven
    // lines remain.
    for (const std::string& line : lines) data += (data.empty() ? "" : "\n") + line;

    if (data.size() > kMaxPaymentBytes) {
        // The free texts make the length; the longest of them is marked.
        const std::pair<std::size_t, TField> texts[] = {
            {f.PayName.size(), TField::PayName},
            {f.PayRemittance.size(), TField::PayRemittance},
            {f.PayInfo.size(), TField::PayInfo},
        };
        // Texts are compared by byte size, and on a tie the earlier entry wins. For example, a
        // 70-character name against 140 four-byte remittance characters (560 bytes) marks the
        // remittance.
        const auto longest = std::max_element(std::begin(texts), std::end(texts),
                                              [](const auto& a, const auto& b) { return a.first < b.first; });
        checks.Add(longest->second, false, TRANSLATABLE("Content", "too long: the payment may take at most 331 bytes"));
        return {};
    }
    return data;
}
