// The settings file: TIniFile's reading and writing rules, robustness against
// files it did not write, safe replacement, and where the file lives.
#include "app/IniFile.h"
#include "app/SettingsFile.h"
#include "tests/appsupport/FileHelpers.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Every file a test loads or writes sits in this fixture's own temporary folder, so no test
    // sees another's files.
    QString PathOf(const QString& name) const { return FDir.filePath(name); }

    // A TIniFile loaded from these bytes.
    TIniFile Load(const QByteArray& bytes, const QString& name = QStringLiteral("settings.ini"))
    {
        // A failed write fails the test here but still returns a TIniFile, which then loads
        // whatever is at the path.
        EXPECT_TRUE(WriteAll(PathOf(name), bytes));
        return TIniFile(PathOf(name));
    }

    // A fresh folder for each test, removed with its contents when the fixture is destroyed.
    QTemporaryDir FDir;
};

// No case in these tests parses to -77, so reading -77 back shows that the default was returned
// rather than a parsed value.
constexpr int kDef = -77;

TEST_F(IniFileTest, ReadsByTheLineRules)
{
    // Mixes CRLF, LF and a bare CR line end ("HexUpper=0XfF\r"), so each of the three must end a
    // line.
    const TIniFile ini = Load(
        "Top=1\r\n"  // before any section
        "; Zoom=99\r\n"
        "[QR]\r\n"
        "  Zoom = 7 \t\r\n"
        "zoom=9\r\n"  // a repeated key: the first counts
        "Hex=0x1F\n"
        "HexUpper=0XfF\r"
        "HexBare=0x\r\n"
        "HexWrap=0xFFFFFFFF\r\n"
        "HexTooLong=0x100000000\r\n"
        "HexJunk=0x1G\r\n"
        "Negative=-12\r\n"
        "Max=2147483647\r\n"
        "Min=-2147483648\r\n"
        "TooBig=2147483648\r\n"
        "Minus=-\r\n"
        "Word=abc\r\n"
        "Mixed=12abc\r\n"
        "Spaced=1 2\r\n"
        "Empty=\r\n"
        "Equation= a = b=c \r\n"
        ";Commented=3\r\n"
        "no equals sign here\r\n"
        "\t[ View ]\x01\r\n"
        "[broken\r\n"  // neither section nor key: Left stays in View
        "Left=3\r\n"
        "[qr]\r\n"  // continues QR
        "Late=4\r\n");

    struct TCase {
        const char* Section;
        const char* Key;
        // Text and Integer are both checked for every case, so each row fixes what ValueExists,
        // ReadString and ReadInteger give for one key.
        const char* Text;  // nullptr: the key is missing
        int Integer;
    };
    // Worked values: "  Zoom = 7 \t" trims to key Zoom and value 7. 0xFFFFFFFF fills 32 bits and
    // reads as -1. 0x100000000 needs 33 bits and gives the default, as does 2147483648 (INT_MAX +
    // 1). " a = b=c " splits at the first '=' and trims to "a = b=c".
    const TCase cases[] = {
        {"QR", "Zoom", "7", 7},
        {"qr", "ZOOM", "7", 7},
        {"QR", "Hex", "0x1F", 31},
        {"QR", "HexUpper", "0XfF", 255},
        {"QR", "HexBare", "0x", kDef},
        {"QR", "HexWrap", "0xFFFFFFFF", -1},
        {"QR", "HexTooLong", "0x100000000", kDef},
        {"QR", "HexJunk", "0x1G", kDef},
        {"QR", "Negative", "-12", -12},
        {"QR", "Max", "2147483647", INT_MAX},
        {"QR", "Min", "-2147483648", INT_MIN},
        {"QR", "TooBig", "2147483648", kDef},
        {"QR", "Minus", "-", kDef},
        {"QR", "Word", "abc", kDef},
        {"QR", "Mixed", "12abc", kDef},
        {"QR", "Spaced", "1 2", kDef},
        {"QR", "Empty", "", kDef},
        {"QR", "Equation", "a = b=c", kDef},
        {"QR", "Commented", nullptr, kDef},
        {"QR", "Top", nullptr, kDef},
        {"QR", "no equals sign here", nullptr, kDef},
        {"view", "LEFT", "3", 3},
        {"QR", "Late", "4", 4},
        {"Missing", "Zoom", nullptr, kDef},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Section) + "/" + c.Key);
        const QString section = QString::fromUtf8(c.Section), key = QString::fromUtf8(c.Key);
        // A key whose value is empty still exists, while commented keys, keys before any section
        // and lines without '=' do not.
        EXPECT_EQ(ini.ValueExists(section, key), c.Text != nullptr);
        // "<def>" never appears in the file, so a match on it shows that the default was returned.
        EXPECT_EQ(ini.ReadString(section, key, QStringLiteral("<def>")).toStdString(), c.Text ? c.Text : "<def>");
        EXPECT_EQ(ini.ReadInteger(section, key, kDef), c.Integer);
    }
    // Section names match without regard to case, and "\t[ View ]\x01" still counts as the View
    // section.
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("VIEW")));
    // "[broken" has no closing bracket, so it is not a section, and the Left that follows it is
    // read as part of View.
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("broken")));
}

TEST_F(IniFileTest, ReadsBooleansAsIntegers)
{
    // The file says "[B]" but the reads ask for "b", so section lookup is also checked for case
    // here.
    const TIniFile ini = Load("[B]\r\nOne=1\r\nZero=0\r\nTwo=2\r\nMinusOne=-1\r\nHexZero=0x0\r\nWord=yes\r\n");
    struct TCase {
        const char* Key;
        bool Default;
        bool Expected;
    };
    // Per these rows, a nonzero integer, hex included, is true and zero is false. Text that is not
    // an integer, such as "yes", and a missing key both give the default, whichever it is.
    const TCase cases[] = {
        {"One", false, true},      {"Zero", true, false},  {"Two", false, true},   {"MinusOne", false, true},
        {"HexZero", true, false},  {"Word", true, true},   {"Word", false, false}, {"Missing", true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + (c.Default ? " default true" : " default false"));
        EXPECT_EQ(ini.ReadBool(QStringLiteral("b"), QString::fromUtf8(c.Key), c.Default), c.Expected);
    }
}

// Keys the program writes land in place or at the end of their section;
// everything else of the old file survives in its order.
TEST_F(IniFileTest, WritesBackUnknownContentAndKeepsPlaces)
{
    TIniFile ini = Load(
        "[View]\r\n"
        "Top=10\r\n"
        "Extra=keep me\r\n"
        "\r\n"
        "[Other]\r\n"
        "Alpha = 1\r\n"
        "; comment\r\n"
        "Beta=two words\n"
        "[QR]\r\n"
        "zoom=3\r\n"
        "Custom=0x10\r\n");
    // Writes to existing keys change them in place, and matching ignores case: "VIEW" finds View
    // and "Zoom" finds "zoom", which keeps its stored spelling.
    ini.WriteInteger(QStringLiteral("View"), QStringLiteral("Top"), -20);
    ini.WriteInteger(QStringLiteral("VIEW"), QStringLiteral("Left"), 5);
    ini.WriteInteger(QStringLiteral("QR"), QStringLiteral("Zoom"), 7);
    ini.WriteBool(QStringLiteral("QR"), QStringLiteral("Monochrome"), false);
    // URL is not in the file yet, so it is added as a new section after every existing one.
    ini.WriteInteger(QStringLiteral("URL"), QStringLiteral("Standard"), 2);
    ini.WriteString(QStringLiteral("QR"), QStringLiteral("FontName"), QStringLiteral("DejaVu Sans"));
    ini.WriteBool(QStringLiteral("QR"), QStringLiteral("FontBold"), true);

    // Per this text, the written file uses CRLF throughout, drops the spaces around '=', ends each
    // section with one blank line and writes booleans as 0 and 1. The "; comment" line is not in
    // it.
    const QByteArray expected =
        "[View]\r\nTop=-20\r\nExtra=keep me\r\nLeft=5\r\n\r\n"
        "[Other]\r\nAlpha=1\r\nBeta=two words\r\n\r\n"
        "[QR]\r\nzoom=7\r\nCustom=0x10\r\nMonochrome=0\r\nFontName=DejaVu Sans\r\nFontBold=1\r\n\r\n"
        "[URL]\r\nStandard=2\r\n\r\n";
    // Text() already holds the bytes that UpdateFile will write, so the check can be made before
    // the disk is touched.
    EXPECT_EQ(ini.Text().toStdString(), expected.toStdString());
    QString error;
    ASSERT_TRUE(ini.UpdateFile(&error)) << error.toStdString();
    EXPECT_EQ(ReadAll(ini.FileName()).toStdString(), expected.toStdString());
}

TEST_F(IniFileTest, ValuesSurviveAFileRoundTrip)
{
    const QString path = PathOf(QStringLiteral("fresh.ini"));
    {
        // The file does not exist yet, so this object starts empty.
        TIniFile ini(path);
        EXPECT_FALSE(ini.SectionExists(QStringLiteral("QR")));
        ini.WriteInteger(QStringLiteral("QR"), QStringLiteral("ForeColor"), 255);
        ini.WriteInteger(QStringLiteral("QR"), QStringLiteral("FontColor"), INT_MIN);  // a system colour
        ini.WriteInteger(QStringLiteral("QR"), QStringLiteral("FontSize"), -11);
        ini.WriteBool(QStringLiteral("QR"), QStringLiteral("Monochrome"), true);
        ini.WriteString(QStringLiteral("QR"), QStringLiteral("FontName"), QStringLiteral("Nimbus Süd ✓"));
        ini.WriteString(QStringLiteral("Ünïcode"), QStringLiteral("Kéy"), QStringLiteral("value"));
        QString error;
        ASSERT_TRUE(ini.UpdateFile(&error)) << error.toStdString();
    }
    // A new object reads the file from disk once the writer has gone out of scope, so every value
    // below comes from the bytes on disk.
    const TIniFile ini(PathOf(QStringLiteral("fresh.ini")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("qr"), QStringLiteral("forecolor"), 0), 255);
    // INT_MIN and negative sizes must round-trip exactly, because ReadInteger accepts the full
    // signed 32-bit range.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("QR"), QStringLiteral("FontColor"), 0), INT_MIN);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("QR"), QStringLiteral("FontSize"), 0), -11);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("QR"), QStringLiteral("Monochrome"), false));
    EXPECT_EQ(ini.ReadString(QStringLiteral("QR"), QStringLiteral("FontName"), {}), QStringLiteral("Nimbus Süd ✓"));
    // Case-insensitive beyond ASCII.
    EXPECT_EQ(ini.ReadString(QStringLiteral("üNÏCODE"), QStringLiteral("KÉY"), {}), QStringLiteral("value"));
}

TEST_F(IniFileTest, NothingWrittenGivesAnEmptyFile)
{
    const QString path = PathOf(QStringLiteral("empty.ini"));
    // UpdateFile creates the file even when nothing was written, and the file is then zero bytes
    // long.
    ASSERT_TRUE(TIniFile(path).UpdateFile());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

// Files the program did not write load without harm, and what is written
// back from them reads back to the same text.
TEST_F(IniFileTest, LoadsGarbageBinaryAndHugeFiles)
{
    // A fixed seed keeps the noise the same on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    QByteArray noise(64 * 1024, '\0');
    // Each byte keeps only the low 8 bits of a 32-bit draw.
    for (char& c : noise) c = static_cast<char>(random());

    // Files past the old 1 MiB read limit, which used to be cut when written back.
    QByteArray manySections;
    int sectionCount = 0;
    // Adds "[sN]\r\n" lines until the file reaches (3 << 20) / 2 = 1572864 bytes, then puts one
    // key in a last section at the end.
    while (manySections.size() < (std::int64_t{3} << 20) / 2)
        manySections += "[s" + QByteArray::number(sectionCount++) + "]\r\n";
    manySections += "[Last]\r\nk=9\r\n";

    // The value of k alone is 1 << 20 = 1048576 bytes, and "after" must still be found on the line
    // that follows it.
    const QByteArray giantLine = "[A]\r\nk=" + QByteArray(1 << 20, 'x') + "\r\nafter=5\r\n";

    struct TCase {
        const char* Name;
        std::function<QString()> Make;            // returns the path to load
        std::function<void(const TIniFile&)> Check;
    };
    const TCase cases[] = {
        {"random bytes", [&] { return WriteAll(PathOf("noise.ini"), noise) ? PathOf("noise.ini") : QString(); },
         [](const TIniFile&) {}},
        {"NUL bytes are control characters",
         [&] {
             // sizeof bytes - 1 drops the terminating NUL of the literal, and the (data, size)
             // constructor keeps the embedded NULs instead of stopping at the first one.
             static const char bytes[] = "[A]\0\r\nk\0=v\0\r\n\0\0\xff\xfe[B]\r\nx=1";
             WriteAll(PathOf("nul.ini"), QByteArray(bytes, sizeof bytes - 1));
             return PathOf("nul.ini");
         },
         [](const TIniFile& ini) {
             EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), {}), QStringLiteral("v"));
             // The line holding "[B]" starts with other bytes, so per these checks it is not a
             // section header and x stays in A.
             EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 1);
             EXPECT_FALSE(ini.SectionExists(QStringLiteral("B")));
         }},
        {"invalid UTF-8 is written back byte for byte",
         [&] {
             WriteAll(PathOf("utf.ini"), "[\xc3\x28]\r\n\xff=\xfe\x80\r\n\r\n");
             return PathOf("utf.ini");
         },
         [](const TIniFile& ini) { EXPECT_EQ(ini.Text(), QByteArray("[\xc3\x28]\r\n\xff=\xfe\x80\r\n\r\n")); }},
        {"1.5 MiB of distinct sections: read whole",
         [&] {
             WriteAll(PathOf("sections.ini"), manySections);
             return PathOf("sections.ini");
         },
         [&](const TIniFile& ini) {
             EXPECT_FALSE(ini.TooLarge());
             EXPECT_TRUE(ini.SectionExists(QStringLiteral("s0")));
             EXPECT_TRUE(ini.SectionExists(QStringLiteral("s%1").arg(sectionCount - 1)));
             EXPECT_EQ(ini.ReadInteger(QStringLiteral("Last"), QStringLiteral("k"), 0), 9);
         }},
        {"one 1 MiB line: the keys after it count",
         [&] {
             WriteAll(PathOf("line.ini"), giantLine);
             return PathOf("line.ini");
         },
         [](const TIniFile& ini) {
             EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), {}).size(), 1 << 20);
             EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("after"), 0), 5);
         }},
        {"a folder", [&] { return FDir.path(); },
         [](const TIniFile& ini) { EXPECT_TRUE(ini.Text().isEmpty()); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Make writes the file and returns its path; the random-bytes case returns an empty path
        // if its write failed.
        const TIniFile ini(c.Make());
        c.Check(ini);
        // Every case here, the 1.5 MiB file included, must be within the read limit.
        EXPECT_FALSE(ini.TooLarge());
        // The round trip runs only for texts within kMaxFileSize, since a larger text written out
        // would load as too large.
        if (ini.Text().size() <= TIniFile::kMaxFileSize) {
            const TIniFile again = Load(ini.Text(), QStringLiteral("again.ini"));
            EXPECT_EQ(again.Text(), ini.Text());
        }
    }
}

// A file past the read limit is neither read in part nor rewritten: what is
// written back would lose everything after the part that was read.
TEST_F(IniFileTest, TooLargeFileIsLeftAsItIs)
{
    struct TCase {
        const char* Name;
        std::int64_t Size;  // sparse: a section at the start, zeros, a key at the end
    };
    // The 3 GiB case needs 64-bit sizes, which is why Size is std::int64_t.
    const TCase cases[] = {
        {"one byte over the limit", TIniFile::kMaxFileSize + 1},
        {"100 MiB", std::int64_t{100} << 20},
        {"3 GiB", std::int64_t{3} << 30},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = PathOf(QStringLiteral("big.ini"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[QR]\r\nZoom=4\r\n");
            // resize fills with zeros up to Size - 10, and the 10 bytes of "\r\nZoom=5\r\n" then
            // end the file at exactly Size.
            ASSERT_TRUE(file.resize(c.Size - 10));
            file.seek(c.Size - 10);
            file.write("\r\nZoom=5\r\n");
        }
        const QFileInfo before(path);
        ASSERT_EQ(before.size(), c.Size);

        TIniFile ini(path);
        EXPECT_TRUE(ini.TooLarge());
        // A file past the limit is not read at all, so even the section at its start is absent.
        EXPECT_FALSE(ini.SectionExists(QStringLiteral("QR")));
        ini.WriteInteger(QStringLiteral("QR"), QStringLiteral("Zoom"), 7);
        QString error;
        EXPECT_FALSE(ini.UpdateFile(&error));
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
        EXPECT_EQ(error, ini.LeftAloneMessage());
        const QFileInfo after(path);
        EXPECT_EQ(after.size(), c.Size);
        // Unchanged size and modification time show that the file was not rewritten.
        EXPECT_EQ(after.lastModified(), before.lastModified());
        // No temporary file was left beside the file.
        EXPECT_EQ(FilesIn(FDir.path()), QStringList{QStringLiteral("big.ini")});
    }
    // Exactly at the limit is still read whole.
    const QByteArray full = "[QR]\r\nZoom=4\r\n" + QByteArray(TIniFile::kMaxFileSize - 24, ' ') + "\r\nZoom=5\r\n";
    ASSERT_EQ(full.size(), TIniFile::kMaxFileSize);
    const TIniFile ini = Load(full);
    EXPECT_FALSE(ini.TooLarge());
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("QR"), QStringLiteral("Zoom")));
}

// What is not a regular file is neither read nor replaced: opening a FIFO
// waits for a writer and a device may never end, so the file would hang the
// window for ever, and writing back would replace the FIFO or link.
TEST_F(IniFileTest, NonRegularFileIsLeftAsItIs)
{
    struct TCase {
        const char* Name;
        std::function<bool(const QString& path)> Make;
    };
    const TCase cases[] = {
        {"FIFO", [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"link to an endless device", [](const QString& path) { return QFile::link("/dev/zero", path); }},
        {"link to a FIFO",
         [](const QString& path) {
             const QString fifo = path + QStringLiteral(".fifo");
             // The FIFO sits beside settings.ini, and settings.ini is a symbolic link to it.
             return mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 && QFile::link(fifo, path);
         }},
        {"folder", [](const QString& path) { return QDir().mkdir(path); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own folder, so the FIFO or link of one case cannot affect the next.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("settings.ini"));
        ASSERT_TRUE(c.Make(path));
        const QFileInfo before(path);

        TIniFile ini(path);
        // NotAFile and LeftAlone are both set when the path is loaded, before any write is tried.
        EXPECT_TRUE(ini.NotAFile());
        EXPECT_TRUE(ini.LeftAlone());
        EXPECT_FALSE(ini.TooLarge());
        EXPECT_TRUE(ini.Text().isEmpty());
        ini.WriteInteger(QStringLiteral("QR"), QStringLiteral("Zoom"), 7);
        QString error;
        EXPECT_FALSE(ini.UpdateFile(&error));
        EXPECT_EQ(error, ini.LeftAloneMessage());
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("not a regular file"))) << error.toStdString();
        const QFileInfo after(path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        // The path is still not a regular file afterwards, so UpdateFile did not replace the FIFO,
        // link or folder with a file.
        EXPECT_FALSE(after.isFile());
    }
}

// A settings file that cannot be written reports the path and the reason,
// and the previous file stays whole.
TEST_F(IniFileTest, FailedUpdateReportsAndKeepsThePreviousFile)
{
    const QByteArray previous = "[QR]\r\nZoom=4\r\n\r\n";
    // "regular" is a file, so the path "regular/settings.ini" cannot be created.
    ASSERT_TRUE(WriteAll(PathOf("regular"), "not a folder"));
    ASSERT_TRUE(QDir(FDir.path()).mkdir("folder.ini"));

    struct TCase {
        const char* Name;
        QString Path;
        bool DiskFull;
        // The first four cases leave this at its default of false.
        bool ReadOnly = false;  // written by a user other than root
    };
    const TCase cases[] = {
        {"parent is a regular file", PathOf("regular/settings.ini"), false},
        {"missing folder", PathOf("missing/settings.ini"), false},
        {"target is a folder", PathOf("folder.ini"), false},
        {"disk full while replacing", PathOf("full/settings.ini"), true},
        {"read-only folder", PathOf("readonly/settings.ini"), false, true},
    };
    QDir(FDir.path()).mkdir("full");
    QDir(FDir.path()).mkdir("readonly");
    WriteAll(PathOf("readonly/settings.ini"), previous);
    // Adds execute permission for others on the temporary folder, so a process running as another
    // user can reach "readonly" inside it.
    QFile::setPermissions(FDir.path(), QFile::permissions(FDir.path()) | QFile::ExeOther);  // for RunWithoutRoot
    // Nobody has write permission on "readonly", so a user other than root cannot create or
    // replace files in it.
    QFile::setPermissions(PathOf("readonly"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);

    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // In the disk-full case the object is made before the previous file exists, so it loads
        // nothing and holds only the Filler keys.
        TIniFile ini(c.Path);
        if (c.DiskFull) {
            ASSERT_TRUE(WriteAll(c.Path, previous));
        }
        const QByteArray before = ReadAll(c.Path);
        const QStringList filesBefore = FilesIn(QFileInfo(c.Path).path());
        // One hundred keys make the text to be written far longer than the previous file.
        for (int i = 0; i < 100; ++i) ini.WriteInteger(QStringLiteral("Filler"), QStringLiteral("Key%1").arg(i), i);

        QString error;
        bool written = false;
        if (c.ReadOnly) {
            // The child reports through a byte string: '1' or '0' for the result, followed by the
            // UTF-8 reason, which mid(1) takes back out.
            const QByteArray answer = RunWithoutRoot([&] {
                QString reason;
                const bool updated = ini.UpdateFile(&reason);
                return QByteArray(updated ? "1" : "0") + reason.toUtf8();
            });
            written = answer.startsWith('1');
            error = QString::fromUtf8(answer.mid(1));
        } else {
            std::optional<TFileSizeLimit> limit;
            // The limit is built only in the disk-full case, and it lives until the end of this
            // branch, so it covers the UpdateFile call.
            if (c.DiskFull) limit.emplace(16);
            written = ini.UpdateFile(&error);
        }
        EXPECT_FALSE(written);
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(c.Path))) << error.toStdString();
        // The old bytes are still there, so a failed update never leaves a half-written file.
        EXPECT_EQ(ReadAll(c.Path), before);
        EXPECT_EQ(FilesIn(QFileInfo(c.Path).path()), filesBefore);  // no temporary file left
    }
    // Gives the owner write permission again, so the temporary folder can be removed when the
    // fixture is destroyed.
    QFile::setPermissions(PathOf("readonly"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The file lives in <config>/<exe>/<exe>.ini; the folder and its missing
// parents are created on the way.
TEST(SettingsFileTest, LivesInTheUsersConfigFolder)
{
    QTemporaryDir dir;
    // qgetenv returns a null array for an unset variable; the restore at the end relies on that.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME"), savedHome = qgetenv("HOME");
    struct TCase {
        const char* Name;
        QString ConfigHome;  // empty: unset
        QString Home;
        QString ExpectedFolder;
    };
    // The expected folders end in '/', so the file name is the folder with the file name appended.
    const TCase cases[] = {
        {"XDG_CONFIG_HOME with missing parents", dir.filePath("a/b"), dir.filePath("home"), dir.filePath("a/b/appsupport_tests/")},
        {"no XDG_CONFIG_HOME: ~/.config", QString(), dir.filePath("home"), dir.filePath("home/.config/appsupport_tests/")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // An empty ConfigHome stands for an unset XDG_CONFIG_HOME, which sends the folder to
        // $HOME/.config.
        if (c.ConfigHome.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", c.ConfigHome.toUtf8());
        qputenv("HOME", c.Home.toUtf8());

        // The executable here is the test binary, so its name appears in the expected paths.
        EXPECT_EQ(ExeBaseName(), QStringLiteral("appsupport_tests"));
        EXPECT_EQ(GetSettingsFolder(), c.ExpectedFolder);
        // The folder exists after the GetSettingsFolder call, parents included ("a/b" did not
        // exist before).
        EXPECT_TRUE(QFileInfo(c.ExpectedFolder).isDir());
        EXPECT_EQ(GetSettingsFileName(), c.ExpectedFolder + QStringLiteral("appsupport_tests.ini"));
    }
    qputenv("XDG_CONFIG_HOME", savedConfig);
    // qputenv with a null value leaves the variable set but empty, so a variable that was unset
    // before is removed again.
    if (savedConfig.isNull()) qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", savedHome);
}

}  // namespace
