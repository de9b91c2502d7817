// Text tests, normalisations and field checks, one table each.
#include "content/Content.h"

#include <gtest/gtest.h>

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
