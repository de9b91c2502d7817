// The settings file: any bytes parse; the text written back parses to the
// same text (a fixed point) with every value of the program's keys as read
// from the original; and what the program writes (integers, a font name)
// reads back as written. The last 32 bytes of the input (when there are so
// many) are the values to write.
#include "app/IniFile.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

struct TKeyName {
    const char* Section;
    const char* Key;
};
const TKeyName kKeys[] = {
    {"View", "Top"}, {"View", "Left"}, {"View", "Width"}, {"View", "Height"}, {"View", "Fit"}, {"View", "ModuleMM"},
    {"View", "DPI"}, {"SaveDialog", "FilterIndex"}, {"QR", "Zoom"}, {"QR", "ECLevel"}, {"QR", "MinVersion"},
    {"QR", "Monochrome"}, {"QR", "Transparent"}, {"QR", "ForeColor"}, {"QR", "BackColor"}, {"QR", "FontName"},
    {"QR", "FontCharset"}, {"QR", "FontColor"}, {"QR", "FontSize"}, {"QR", "FontBold"}, {"QR", "CaptionPos"},
    {"QR", "CaptionAlign"}, {"QR", "ActivePage"}, {"QR", "DeclareUTF8"}, {"URL", "Standard"},
};

QString Path(const char* name)
{
    // In memory where there is such a folder: the disk would make each
    // input wait for three file writes.
    // An object, not a pointer: removed with its files when the fuzzer exits.
    static QTemporaryDir dir(QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm/ovistrel-fuzz-XXXXXX")
                                                                       : QString());
    return dir.filePath(QLatin1String(name));
}

void Write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) FuzzFail("write", "cannot write %s", qPrintable(path));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(input), static_cast<qsizetype>(size));
    Write(Path("a.ini"), bytes);
    const TIniFile first(Path("a.ini"));
    FUZZ_CHECK(!first.TooLarge());
    const QByteArray text = first.Text();
    Write(Path("b.ini"), text);
    TIniFile second(Path("b.ini"));
    FUZZ_CHECK(second.Text() == text, "the written text does not read back to itself");
    for (const TKeyName& k : kKeys) {
        const QString section = QLatin1String(k.Section), key = QLatin1String(k.Key);
        FUZZ_CHECK(first.ReadString(section, key, QStringLiteral("\x01")) ==
                       second.ReadString(section, key, QStringLiteral("\x01")),
                   "[%s] %s changed when written back", k.Section, k.Key);
        FUZZ_CHECK(first.ReadInteger(section, key, -7) == second.ReadInteger(section, key, -7));
    }

    // What SaveSettings writes: integers and the font name, then the file
    // once more.
    if (size < 32) return 0;
    const std::uint8_t* tail = input + size - 32;
    for (std::size_t i = 0; i + 4 <= 24; i += 4) {
        std::int32_t value;
        std::memcpy(&value, tail + i, 4);
        const TKeyName& k = kKeys[tail[24 + i / 4] % std::size(kKeys)];
        second.WriteInteger(QLatin1String(k.Section), QLatin1String(k.Key), value);
        FUZZ_CHECK(second.ReadInteger(QLatin1String(k.Section), QLatin1String(k.Key), value ^ 1) == value,
                   "%d written to [%s] %s reads back otherwise", value, k.Section, k.Key);
    }
    // A font family as the font dialog gives it: one line of printable
    // characters, no blanks at its ends.
    QString family = QString::fromUtf8(bytes.left(40));
    family.removeIf([](QChar c) { return c.unicode() < 32; });
    family = family.simplified();
    second.WriteString(QStringLiteral("QR"), QStringLiteral("FontName"), family);
    const QByteArray written = second.Text();
    Write(Path("c.ini"), written);
    const TIniFile third(Path("c.ini"));
    FUZZ_CHECK(third.Text() == written, "the written text does not read back to itself");
    for (const TKeyName& k : kKeys) {
        const QString section = QLatin1String(k.Section), key = QLatin1String(k.Key);
        FUZZ_CHECK(third.ReadString(section, key, QStringLiteral("\x01")) ==
                       second.ReadString(section, key, QStringLiteral("\x01")),
                   "[%s] %s changed when written", k.Section, k.Key);
    }
    return 0;
}
