// Text tests, normalisations and field checks, one table each.
#include "content/Content.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

TEST(FieldChecks, SchemePos)
{
    struct TCase {
        const char* Text;
        int Pos;
    } const cases[] = {
        {"http://x", 5},
        {"a://b://c", 2},        // the first "://" counts
        {"a:\\\\b", 2},          // a:\\b
        {"a:\\\\b://c", 6},      // "://" wins even when ":\\" comes first
        {"a:\\b", 0},            // one backslash is no separator
        {"://", 1},
        {"example.com", 0},
        {"", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(SchemePos(c.Text), c.Pos);
    }
}

TEST(FieldChecks, EMail)
{
    struct TCase {
        const char* Text;
        bool Plausible;      // IsEMail and CheckEMail
        bool OptionalValid;  // CheckOptionalEMail
    } const cases[] = {
        {"a@b.c", true, true},
        {" a@b.c", true, true},      // a blank before the "@" is not looked at
        {"a@b@c.d", true, true},     // nor a second "@"
        {"a@b.c.d", true, true},
        {"a@.bc", false, false},     // nothing between "@" and point
        {"ab@c.", false, false},     // nothing after the point
        {"a.b@cd", false, false},    // the only point is before the "@"
        {"a@bc", false, false},      // four characters
        {"@ab.c", false, false},
        {"abcde", false, false},
        {"", false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(IsEMail(c.Text), c.Plausible);
        EXPECT_EQ(CheckEMail(c.Text), c.Plausible);
        EXPECT_EQ(CheckOptionalEMail(c.Text), c.OptionalValid);
    }
}

TEST(FieldChecks, Phone)
{
    struct TCase {
        const char* Text;
        const char* Cleaned;
        bool Valid;          // IsPhone(cleaned) and CheckPhone
        bool OptionalValid;  // CheckOptionalPhone
    } const cases[] = {
        {"+1 (555) 010-99", "+155501099", true, true},
        {"(030) 123-4", "0301234", true, true},
        {"  +1 555", "1555", true, true},  // a plus sign after blanks is stripped
        {"1+2", "12", true, true},
        {"++12", "+12", true, true},       // only the first one is kept
        {"+1", "+1", true, true},
        {"+", "+", false, false},
        {"1", "1", false, false},
        {"12a", "12a", false, false},
        {"1.2", "1.2", false, false},
        {"030/1234", "030/1234", false, false},
        {" ", "", false, false},           // typed, so not optional any more
        {"", "", false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(CleanPhone(c.Text), c.Cleaned);
        EXPECT_EQ(IsPhone(c.Cleaned), c.Valid);
        EXPECT_EQ(CheckPhone(c.Text), c.Valid);
        EXPECT_EQ(CheckOptionalPhone(c.Text), c.OptionalValid);
    }
}

TEST(FieldChecks, RequiredTakesAnyText)
{
    EXPECT_TRUE(CheckRequired(" "));
    EXPECT_FALSE(CheckRequired(""));
}

TEST(FieldChecks, NumberUnderEitherSeparator)
{
    struct TCase {
        const char* Text;
        bool Valid;  // the same under "." and "," as the locale's separator
    } const cases[] = {
        {"52.5", true},
        {"52,5", true},
        {" 52.5 ", true},
        {"-1.5e3", true},
        {"+2E-1", true},
        {"1e+2", true},
        {"500", true},       // no range test
        {"1,000.5", false},  // a thousands separator leaves two decimal marks
        {"1.000,5", false},
        {"1.5.2", false},
        {"1e", false},
        {"e5", false},
        {".", false},
        {"-", false},
        {" ", false},
        {"1 5", false},
        {"abc", false},
        {"0x10", false},     // forms a C library conversion would take
        {"inf", false},
        {"nan", false},
        {"1e999", false},    // beyond a double
    };
    for (const char separator : {'.', ','}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Text) + " with separator " + separator);
            EXPECT_EQ(CheckNumber(c.Text, true, separator), c.Valid);
            EXPECT_EQ(CheckNumber(c.Text, false, separator), c.Valid);
        }
    }
}

TEST(FieldChecks, EmptyNumberIsValidOnlyWhenOptional)
{
    EXPECT_FALSE(CheckNumber("", true, '.'));
    EXPECT_TRUE(CheckNumber("", false, '.'));
    EXPECT_TRUE(CheckNumber("", false, ','));
}

// The separator comes from the user's settings in the environment, not from
// the process locale, which stays "C".
class LocaleSeparator : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* value = std::getenv("LC_ALL")) Saved = value;
    }
    void TearDown() override
    {
        if (Saved) setenv("LC_ALL", Saved->c_str(), 1);
        else unsetenv("LC_ALL");
    }
    std::optional<std::string> Saved;
};

TEST_F(LocaleSeparator, FollowsTheUserLocale)
{
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(LocaleDecimalSeparator(), '.');
    setenv("LC_ALL", "xx_XX.unknown", 1);
    EXPECT_EQ(LocaleDecimalSeparator(), '.');

    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
        locale_t loc = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
        if (!loc) continue;
        freelocale(loc);
        SCOPED_TRACE(name);
        setenv("LC_ALL", name, 1);
        EXPECT_EQ(LocaleDecimalSeparator(), ',');
        return;
    }
    GTEST_SKIP() << "no locale with a decimal comma is installed";
}

// Published examples: the IBAN registry's and the EPC guideline's accounts,
// the creditor references of ISO 11649 and its common illustrations.
TEST(FieldChecks, PaymentCheckDigits)
{
    struct TCase {
        const char* Text;
        bool Valid;
    };
    const TCase ibans[] = {
        {"GB82WEST12345698765432", true},
        {"DE89370400440532013000", true},
        {"FR1420041010050500013M02606", true},
        {"NL91ABNA0417164300", true},
        {"BE71096123456769", true},
        {"NO9386011117947", true},                  // the shortest, 15
        {"MT84MALT011000012345MTLCAST001S", true},
        {"GB82WEST12345698765433", false},          // last digit changed
        {"GB28WEST12345698765432", false},          // check digits swapped
        {"DE89370400440523013000", false},          // two digits swapped
        {"NO938601111794", false},                  // 14
        {"GB82WEST1234569876543212345678901234", false},  // 36
        {"gb82west12345698765432", false},          // cleaned upper case only
        {"GB82 WEST 1234 5698 7654 32", false},     // and without blanks
        {"GB82WEST-2345698765432", false},
    };
    for (const TCase& c : ibans) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(IsIban(c.Text), c.Valid);
    }
    const TCase references[] = {
        {"RF18539007547034", true},
        {"RF45G72UUR", true},
        {"RF712348231", true},
        {"RF19539007547034", false},
        {"RF18539007547035", false},
        {"RF18", false},                          // no reference after the check digits
        {"RF18000000000000000000000", false},     // 25 long, wrong digits
        {"RF1853900754703400000000000", false},   // 27
        {"XX18539007547034", false},
        {"RFAB539007547034", false},
    };
    for (const TCase& c : references) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(IsRfReference(c.Text), c.Valid);
    }
    EXPECT_EQ(CompactUpper(" rf18 5390 0754 7034 "), "RF18539007547034");
}

TEST(FieldChecks, EventTimes)
{
    struct TCase {
        const char* Text;
        std::optional<std::array<int, 6>> Time;  // year, month, day, hour, minute, second
        bool AllDay, Utc;
    } const cases[] = {
        {"2026-12-24", std::array{2026, 12, 24, 0, 0, 0}, true, false},
        {"2026-12-24T18:00", std::array{2026, 12, 24, 18, 0, 0}, false, false},
        {"2026-12-24T23:59:59Z", std::array{2026, 12, 24, 23, 59, 59}, false, true},
        {"2028-02-29", std::array{2028, 2, 29, 0, 0, 0}, true, false},     // leap year
        {"2000-02-29", std::array{2000, 2, 29, 0, 0, 0}, true, false},     // every 400 years
        {"2026-01-31T00:00:00", std::array{2026, 1, 31, 0, 0, 0}, false, false},
        {"2026-02-29", std::nullopt, false, false},
        {"1900-02-29", std::nullopt, false, false},
        {"2026-04-31", std::nullopt, false, false},
        {"2026-13-01", std::nullopt, false, false},
        {"2026-00-10", std::nullopt, false, false},
        {"2026-12-00", std::nullopt, false, false},
        {"2026-12-24T24:00", std::nullopt, false, false},
        {"2026-12-24T23:60", std::nullopt, false, false},
        {"2026-12-24T23:59:60", std::nullopt, false, false},
        {"2026-12-24T18", std::nullopt, false, false},
        {"2026-12-24 18:00", std::nullopt, false, false},
        {"2026-12-24T18:00:0", std::nullopt, false, false},
        {"2026-12-24Z", std::nullopt, false, false},
        {"2026-12-24T18:00z", std::nullopt, false, false},
        {"26-12-24", std::nullopt, false, false},
        {"2026-1-24", std::nullopt, false, false},
        {"20261224", std::nullopt, false, false},
        {"", std::nullopt, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<TEventTime> t = ParseEventTime(c.Text);
        ASSERT_EQ(t.has_value(), c.Time.has_value());
        if (!t) continue;
        EXPECT_EQ((std::array{t->Year, t->Month, t->Day, t->Hour, t->Minute, t->Second}), *c.Time);
        EXPECT_EQ(t->AllDay, c.AllDay);
        EXPECT_EQ(t->Utc, c.Utc);
    }
}
