// TIniFile: an INI text file held in memory. The constructor reads the file
// once; reads and writes work on the memory copy; UpdateFile writes the whole
// copy back. Section and key names match without regard to letter case.
//
// Reading rules: every line is trimmed of characters of code 32 or below;
// empty lines and lines beginning ";" are skipped; "[name]" opens a section;
// a line with "=" is a key, split at its first "=", both parts trimmed; lines
// before the first section and lines that are neither are dropped.
//
// Writing: each section as "[name]", its keys as "key=value" in their order,
// then an empty line; lines end in CR LF. Sections and keys this program does
// not know are written back; an existing key keeps its place and its spelling,
// a new key goes to the end of its section, a new section to the end.
//
// Texts are UTF-8 in the file. Names and values are kept as the file's bytes,
// so what the program does not touch is written back byte for byte.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class TIniFile {
public:
    // Files up to this size are read whole. A larger one is not read at all
    // and never rewritten: writing back a part of it would lose the rest.
    static constexpr std::int64_t kMaxFileSize = std::int64_t{16} << 20;

    // Reads path when it can; a missing, unreadable or too large file, or
    // one that is not a regular file, gives an empty copy. Never blocks: a
    // FIFO or device is not read at all.
    explicit TIniFile(QString path);

    const QString& FileName() const { return FFileName; }
    // The file exists but is larger than kMaxFileSize; UpdateFile leaves it.
    bool TooLarge() const { return FLeftAlone == TLeftAlone::TooLarge; }
    // Something other than a regular file (FIFO, device, folder) is at the
    // path; UpdateFile leaves it.
    bool NotAFile() const { return FLeftAlone == TLeftAlone::NotAFile; }
    // TooLarge() or NotAFile(): nothing was read and nothing will be written.
    bool LeftAlone() const { return FLeftAlone != TLeftAlone::No; }
    // Says why the file was not read and is left as it is.
    QString LeftAloneMessage() const;

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    // The value as written in the file (trimmed); def when the key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal with an optional minus, or hexadecimal after "0x"/"0X" (up to
    // 32 bits, 0xFFFFFFFF is -1); def when missing or not such an integer.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Any integer other than 0 is true; def when missing or not an integer.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);  // decimal
    void WriteBool(const QString& section, const QString& key, bool value);    // "1" or "0"

    // The file's text as UpdateFile writes it.
    QByteArray Text() const;

    // Writes Text() to FileName() through a temporary file in the same
    // folder, so a failed write leaves the previous file whole. On failure
    // returns false and, when error is given, the native path and the reason.
    // A file left alone is not touched (false, LeftAloneMessage).
    bool UpdateFile(QString* error = nullptr) const;

private:
    struct TKey {
        QByteArray Name;
        QByteArray Value;
        QString Folded;  // case-folded name for matching
    };
    struct TSection {
        QByteArray Name;
        std::vector<TKey> Keys;
    };

    void Parse(const QByteArray& text);
    const TSection* FindSection(const QString& section) const;
    const TKey* FindKey(const QString& section, const QString& key) const;
    const QByteArray* FindValue(const QString& section, const QString& key) const;
    TSection& AddSection(const QByteArray& name);

    enum class TLeftAlone { No, TooLarge, NotAFile };

    QString FFileName;
    TLeftAlone FLeftAlone = TLeftAlone::No;
    std::vector<TSection> FSections;
    QHash<QString, std::size_t> FSectionIndex;  // case-folded name -> FSections index
};
