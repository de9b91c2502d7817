#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <cmath>

TLanguageEnvironment TLanguageEnvironment::FromProcess()
{
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
            qEnvironmentVariable("LANG")};
}

QStringList LanguageCandidates(const TLanguageEnvironment& environment)
{
    QStringList entries = environment.Language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Of the locale variables only the strongest set one counts, as in POSIX.
    for (const QString& locale : {environment.LcAll, environment.LcMessages, environment.Lang})
        if (!locale.isEmpty()) {
            entries << locale;
            break;
        }
    QStringList candidates;
    for (QString entry : entries) {
        // "de_DE.UTF-8@euro" is "de_DE".
        entry = entry.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0).trimmed();
        if (entry.isEmpty()) continue;
        if (entry == QLatin1String("C") || entry == QLatin1String("POSIX") || entry == QLatin1String("en") ||
            entry.startsWith(QLatin1String("en_")))
            break;
        for (const QString& candidate : {entry, entry.section(QLatin1Char('_'), 0, 0)})
            if (!candidates.contains(candidate)) candidates << candidate;
    }
    return candidates;
}

namespace {

QChar PseudoLetter(QChar c)
{
    static const char16_t kLower[] = u"åƀçðéƒĝĥîĵķļɱñöþǫŕšţûṽŵẋýž";
    static const char16_t kUpper[] = u"ÅƁÇÐÉƑĜĤÎĴĶĻṀÑÖÞǪŔŜŢÛṼŴẊÝŽ";
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) return QChar(kLower[c.unicode() - u'a']);
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return QChar(kUpper[c.unicode() - u'A']);
    return c;
}

// Length of a placeholder at `at` ("%1", "%L2", "%n"), 0 if there is none.
qsizetype PlaceholderLength(const QString& text, qsizetype at)
{
    qsizetype end = at + 1;
    if (end < text.size() && text[end] == QLatin1Char('L')) ++end;
    if (end < text.size() && text[end] == QLatin1Char('n')) return end + 1 - at;
    const qsizetype digits = end;
    while (end < text.size() && text[end].isDigit()) ++end;
    return end > digits ? end - at : 0;
}

// Copies the part of `text` from `at` that must stay as it is (a markup
// tag, an entity, a file pattern, a placeholder); returns its length, 0 if
// `at` starts none.
qsizetype KeptLength(const QString& text, qsizetype at)
{
    const QChar c = text[at];
    const auto until = [&](QChar last) -> qsizetype {
        const qsizetype end = text.indexOf(last, at + 1);
        return end < 0 ? 0 : end + 1 - at;
    };
    if (c == QLatin1Char('%')) return PlaceholderLength(text, at);
    if (c == QLatin1Char('<')) return until(QLatin1Char('>'));
    if (c == QLatin1Char('(')) {
        const qsizetype length = until(QLatin1Char(')'));
        return length > 0 && text.mid(at, length).contains(QLatin1Char('*')) ? length : 0;
    }
    if (c == QLatin1Char('&') && at + 1 < text.size()) {
        // "&amp;", "&#160;" are entities; "&&" is a literal ampersand.
        if (text[at + 1] == QLatin1Char('&')) return 2;
        qsizetype end = at + 1;
        while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == QLatin1Char('#'))) ++end;
        if (end < text.size() && text[end] == QLatin1Char(';') && end > at + 1) return end + 1 - at;
        // A mnemonic: the letter stays, so Alt+letter still works.
        return 2;
    }
    return 0;
}

}  // namespace

QString PseudoText(const QString& text)
{
    if (text.isEmpty()) return text;
    // A shortcut after a tab is the key's name, not a text.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    const QString body = tab < 0 ? text : text.left(tab);
    QString out = QStringLiteral("[");
    qsizetype shown = 0;  // characters on screen, mnemonic marks not counted
    for (qsizetype at = 0; at < body.size();) {
        if (const qsizetype kept = KeptLength(body, at)) {
            const QString part = body.mid(at, kept);
            out += part;
            // A mark is not seen; a mnemonic is one letter on screen.
            shown += part.startsWith(QLatin1Char('<')) ? 0 : part.startsWith(QLatin1Char('&')) && kept == 2 ? 1 : kept;
            at += kept;
            continue;
        }
        out += PseudoLetter(body[at]);
        ++shown;
        ++at;
    }
    // 40 % longer than the original, the brackets included.
    const qsizetype wanted = static_cast<qsizetype>(std::ceil(shown * 1.4));
    for (qsizetype length = shown + 2; length < wanted; ++length) out += QChar(0x2026);
    out += QLatin1Char(']');
    if (tab >= 0) out += text.mid(tab);
    return out;
}

namespace {

class TPseudoTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // Key names are parsed back from their texts, and the layout
        // direction is a setting, not a text.
        if (!sourceText || qstrcmp(context, "QShortcut") == 0 || qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
            return {};
        return PseudoText(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }
};

const QString kCatalogFolder = QStringLiteral(":/i18n");

}  // namespace

QStringList AvailableLanguages()
{
    QStringList languages;
    for (const QString& file : QDir(kCatalogFolder).entryList({QStringLiteral("ovistrel_*.qm")}, QDir::Files, QDir::Name))
        languages << file.section(QLatin1Char('_'), 1).section(QLatin1Char('.'), 0, 0);
    return languages;
}

std::string TranslatedText(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text).toStdString();
}

TTranslations::~TTranslations()
{
    for (const auto& translator : FTranslators) QCoreApplication::removeTranslator(translator.get());
}

void TTranslations::Add(std::unique_ptr<QTranslator> translator)
{
    QCoreApplication::installTranslator(translator.get());
    FTranslators.push_back(std::move(translator));
}

QString TTranslations::Install(const TLanguageEnvironment& environment)
{
    for (const QString& language : LanguageCandidates(environment)) {
        if (language == QLatin1String("pseudo")) {
            Add(std::make_unique<TPseudoTranslator>());
            return FLanguage = language;
        }
        auto own = std::make_unique<QTranslator>();
        // Exactly this language: "de_AT" finds no catalog, then "de" does.
        // (QTranslator::load alone would cut "de_AT" down to "de" itself.)
        const QString catalog = kCatalogFolder + QStringLiteral("/ovistrel_") + language + QStringLiteral(".qm");
        if (!QFile::exists(catalog) || !own->load(catalog)) continue;
        // Qt's catalog of the language, if installed; the program's own
        // goes in last, so its words win where both have one.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            Add(std::move(qt));
        Add(std::move(own));
        return FLanguage = language;
    }
    return FLanguage = QString();
}
