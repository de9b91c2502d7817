// The window's language: it follows the desktop's (LANGUAGE, then LC_ALL,
// LC_MESSAGES and LANG, as gettext programs do), with English, the source
// language, as the fallback. The program's catalogs are resources under
// :/i18n; Qt's own (qtbase_*) come from Qt's translations folder, so the
// standard dialogs and buttons speak the same language.
//
// The language "pseudo" makes every text 40 % longer and brackets it
// ("[Ŝåvé Îmåĝé……]"), to find texts that are clipped, elided or not
// translatable at all.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

// The environment variables that choose the language.
struct TLanguageEnvironment {
    QString Language;    // LANGUAGE: "de_AT:de:fr"
    QString LcAll;       // LC_ALL
    QString LcMessages;  // LC_MESSAGES
    QString Lang;        // LANG
    static TLanguageEnvironment FromProcess();
};

// The languages to try, best first, each as the desktop writes it without
// code set and modifier ("de_AT", "de", "fr"). "C", "POSIX" and any English
// end the list: the texts are English already.
QStringList LanguageCandidates(const TLanguageEnvironment& environment);

// The pseudo-translation of one text: letters swapped for accented ones,
// brackets around it, padded to 40 % more characters. Mnemonics (&x),
// placeholders (%1, %n, %L1), a shortcut after a tab and file patterns
// ("(*.png)") stay as they are.
QString PseudoText(const QString& text);

// The translators installed into the application; removed again when this
// object goes.
class TTranslations {
public:
    TTranslations() = default;
    ~TTranslations();
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    // Installs the catalogs of the first candidate language the program
    // has, or the pseudo translator. Returns that language ("de", "pseudo"),
    // empty for English.
    QString Install(const TLanguageEnvironment& environment);
    QString Language() const { return FLanguage; }

private:
    void Add(std::unique_ptr<QTranslator> translator);
    std::vector<std::unique_ptr<QTranslator>> FTranslators;
    QString FLanguage;
};

// The languages the program has a catalog of ("de", "es", "fr").
QStringList AvailableLanguages();

// A text of the Qt-free code (marked TRANSLATABLE there) in the window's
// language, as UTF-8; for the look-ups that code takes. Any thread.
std::string TranslatedText(const char* context, const char* text);
