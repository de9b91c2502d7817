/*
 * Reads a settings file once into sections of trimmed byte keys, answers reads and writes against
 * that memory copy, and writes the whole copy back on request. The constructor checks the path
 * with stat and again with fstat on the opened descriptor, so only a regular file within
 * kMaxFileSize reaches Parse; otherwise FLeftAlone records why, and UpdateFile later refuses to
 * write. Parse and WriteString both create sections through AddSection, which keeps FSectionIndex
 * mapping case-folded names to positions in FSections, so FindSection and FindKey match without
 * regard to letter case. Text serialises sections and keys in their stored order, and UpdateFile
 * hands that text to QSaveFile.
 */
#include "app/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <optional>
#include <utility>

namespace {

bool IsBlank(char c)
{
    // Space, every control character and byte 0 count as blank; bytes of 128 and above stay above
    // 32 after the unsigned cast, so UTF-8 characters are never trimmed.
    return static_cast<unsigned char>(c) <= 32;
}

// An all-blank range gives an empty array, because begin meets end.
QByteArray Trimmed(const char* begin, const char* end)
{
    while (begin < end && IsBlank(*begin)) ++begin;
    while (end > begin && IsBlank(end[-1])) --end;
    return QByteArray(begin, end - begin);
}

// Stored names and looked-up names are folded the same way, so "Window" and "WINDOW" compare
// equal.
QString Folded(const QByteArray& name)
{
    return QString::fromUtf8(name).toCaseFolded();
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only digits are accepted, with no spaces and no plus sign. "0x" alone is not longer than 2, so
// it falls to the decimal path, where 'x' fails.
std::optional<int> ParseInteger(const QByteArray& text)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Hexadecimal is read as 32 bits, so a hand-written 0xFFFFFFFF is -1.
        std::uint64_t value = 0;
        for (qsizetype i = 2; i < text.size(); ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            // The check runs after every digit, so value never exceeds (2^32 - 1) * 16 + 15 and
            // cannot wrap; "0x100000000" is refused.
            if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        }
        // The conversion wraps modulo 2^32: 0xFFFFFFFF gives 4294967295, which becomes -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (negative) ++i;
    // Empty text and a lone "-" are refused.
    if (i == text.size()) return std::nullopt;
    // The negative limit is 2147483648, so "-2147483648" parses while "2147483648" is refused at
    // the first digit that passes the limit.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<int>::min()}
                                        : std::int64_t{std::numeric_limits<int>::max()};
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > limit) return std::nullopt;
    }
    // The negation happens in 64 bits, so -2147483648 fits before the cast to int.
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

TIniFile::TIniFile(QString path) : FFileName(std::move(path))
{
    // Opening a FIFO for reading waits for a writer, and reading a device
    // may never end: only a regular file is opened, and O_NONBLOCK keeps the
    // open from waiting should one be swapped in after the check.
    const QByteArray native = QFile::encodeName(FFileName);
    struct stat info {};
    // A missing path leaves FLeftAlone at No, so the copy is empty and UpdateFile may create the
    // file.
    if (stat(native.constData(), &info) != 0) return;
    // Folders, FIFOs and devices are refused here, before any open that could block.
    if (!S_ISREG(info.st_mode)) {
        FLeftAlone = TLeftAlone::NotAFile;
        return;
    }
    const int fd = open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    QFile file;
    // fstat looks at the object actually opened, so something swapped in after stat is still
    // refused.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // Until QFile has taken the descriptor it must be closed by hand; once taken,
        // AutoCloseHandle closes it when file is destroyed.
        if (!file.isOpen()) close(fd);
        FLeftAlone = TLeftAlone::NotAFile;
        return;
    }
    if (info.st_size > kMaxFileSize) {
        FLeftAlone = TLeftAlone::TooLarge;
        return;
    }
    // Reading asks for no more than the file holds: a buffer of the whole
    // limit for every start would cost 16 MiB.
    QByteArray text = file.read(info.st_size);
    // A file that grew since its size was taken is read on.
    if (!file.atEnd()) text += file.read(kMaxFileSize + 1 - text.size());
    // The second read asks for up to one byte past the limit, so growth beyond it shows up here.
    // For example, st_size 10 and a file grown to 20 MiB: 10 bytes are read, then up to 16 MiB + 1
    // - 10 more, and the total of 16 MiB + 1 is TooLarge.
    if (text.size() > kMaxFileSize) {
        FLeftAlone = TLeftAlone::TooLarge;
        return;
    }
    Parse(text);
}

// UpdateFile relies on this text when LeftAlone() holds. Anything other than NotAFile gets the
// size message; kMaxFileSize >> 20 gives 16.
QString TIniFile::LeftAloneMessage() const
{
    const QString path = QDir::toNativeSeparators(FFileName);
    if (NotAFile())
        return QCoreApplication::translate("IniFile", "The settings file \"%1\" is not a regular file. It was not read and is left as it is.")
            .arg(path);
    return QCoreApplication::translate("IniFile", "The settings file \"%1\" is larger than %2 MiB. It was not read and is left as it is.")
        .arg(path)
        .arg(kMaxFileSize >> 20);
}

void TIniFile::Parse(const QByteArray& text)
{
    TSection* current = nullptr;
    const char* p = text.constData();
    const char* const end = p + text.size();
    while (p < end) {
        // CR, LF and CR LF all end a line; the empty lines between a CR and
        // its LF are skipped like any other.
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
        const QByteArray line = Trimmed(p, lineEnd);
        p = lineEnd + 1;

        if (line.isEmpty() || line[0] == ';') continue;
        // "[ Main ]" opens "Main"; "[]" opens a section with an empty name.
        if (line.size() >= 2 && line[0] == '[' && line.back() == ']') {
            current = &AddSection(Trimmed(line.constData() + 1, line.constData() + line.size() - 1));
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // The split is at the first '=', so "a=b=c" gives name "a" and value "b=c". Keys that come
        // before any section are dropped.
        if (equals < 0 || current == nullptr) continue;
        TKey key;
        key.Name = Trimmed(line.constData(), line.constData() + equals);
        key.Value = Trimmed(line.constData() + equals + 1, line.constData() + line.size());
        key.Folded = Folded(key.Name);
        // Repeated keys are all kept and written back; FindKey returns the first one.
        current->Keys.push_back(std::move(key));
    }
}

// A repeated section header continues the section of the first one.
TIniFile::TSection& TIniFile::AddSection(const QByteArray& name)
{
    // The returned reference stays valid only until the next new section is pushed, because
    // push_back may reallocate FSections.
    const QString folded = Folded(name);
    const auto found = FSectionIndex.constFind(folded);
    if (found != FSectionIndex.cend()) return FSections[*found];
    // size() taken before push_back is the new section's position.
    FSectionIndex.insert(folded, FSections.size());
    FSections.push_back(TSection{name, {}});
    return FSections.back();
}

const TIniFile::TSection* TIniFile::FindSection(const QString& section) const
{
    const auto found = FSectionIndex.constFind(section.toCaseFolded());
    return found == FSectionIndex.cend() ? nullptr : &FSections[*found];
}

// With a key repeated in one section, the first one counts.
const TIniFile::TKey* TIniFile::FindKey(const QString& section, const QString& key) const
{
    const TSection* s = FindSection(section);
    if (s == nullptr) return nullptr;
    const QString folded = key.toCaseFolded();
    // Keys are searched linearly in file order, which is what makes the first duplicate win.
    for (const TKey& k : s->Keys)
        if (k.Folded == folded) return &k;
    return nullptr;
}

const QByteArray* TIniFile::FindValue(const QString& section, const QString& key) const
{
    const TKey* k = FindKey(section, key);
    return k == nullptr ? nullptr : &k->Value;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    return FindKey(section, key) != nullptr;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const QByteArray* value = FindValue(section, key);
    return value == nullptr ? def : QString::fromUtf8(*value);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    const QByteArray* value = FindValue(section, key);
    if (value == nullptr) return def;
    // A value such as "12abc" or "0xZZ" gives def.
    return ParseInteger(*value).value_or(def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    // def is turned into 1 or 0, so a missing or malformed value returns def; "2" and "-1" are
    // true.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // A missing section is created at the end. An existing key keeps its original spelling and
    // place, and only its value changes.
    TSection& s = AddSection(section.toUtf8());
    const QString folded = key.toCaseFolded();
    for (TKey& k : s.Keys) {
        if (k.Folded == folded) {
            k.Value = value.toUtf8();
            return;
        }
    }
    s.Keys.push_back(TKey{key.toUtf8(), value.toUtf8(), folded});
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// An empty copy gives an empty array. A section without keys is still written as its header and an
// empty line.
QByteArray TIniFile::Text() const
{
    QByteArray text;
    for (const TSection& s : FSections) {
        text += '[' + s.Name + "]\r\n";
        for (const TKey& k : s.Keys) text += k.Name + '=' + k.Value + "\r\n";
        text += "\r\n";
    }
    return text;
}

bool TIniFile::UpdateFile(QString* error) const
{
    if (LeftAlone()) {
        if (error != nullptr) *error = LeftAloneMessage();
        return false;
    }
    const QByteArray text = Text();
    QSaveFile file(FFileName);
    // Qt's commit() misses a failure of the final buffer flush (a full disk
    // would leave a truncated file in place of the old one), so flush first.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush() && file.commit();
    if (!written && error != nullptr)
        *error = QCoreApplication::translate("IniFile", "Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(FFileName), file.errorString());
    return written;
}
