// The window's language: chosen from the desktop's variables, applied to the
// window and to Qt's own dialogs; the catalogs complete and sound; the
// pseudo-translation that the layout tests use.
#include "app/Translations.h"
#include "tests/app/WindowDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QXmlStreamReader>

namespace {

// The texts of the menu bar's top-level actions, in menu-bar order, so entry 0 is the first menu's
// title.
QStringList MenuTitles(const TQRDialog& window)
{
    QStringList titles;
    for (const QAction* action : window.menuBar()->actions()) titles << action->text();
    return titles;
}

// The mnemonic letter of a caption, lower case; none for "&&" or no mark.
QChar Mnemonic(const QString& text)
{
    // The bound leaves out a final '&', which marks nothing. For "A && B" the pair at index 2 is
    // skipped as a literal ampersand, so no letter is returned; for "&File" it returns 'f'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            return text[i + 1].toLower();
        }
    return {};
}

// The captions that Alt+letter reaches with the current page shown: the
// menu bar's titles, labels with a buddy, buttons and group titles.
QMultiMap<QChar, QString> PageMnemonics(const TQRDialog& window)
{
    // Keyed by letter; a multimap keeps every caption, so clashes can be counted.
    QMultiMap<QChar, QString> found;
    const auto add = [&](const QString& text) {
        if (const QChar m = Mnemonic(text); !m.isNull()) found.insert(m, text);
    };
    for (const QString& title : MenuTitles(window)) add(title);
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // Only widgets visible relative to the window count, which drops the pages of the stack
        // not shown now. A label counts only with a buddy, since without one its mnemonic moves
        // focus nowhere.
        if (!w->isVisibleTo(&window)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(w); label && label->buddy()) add(label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) add(button->text());
        if (const auto* group = qobject_cast<const QGroupBox*>(w)) add(group->title());
    }
    return found;
}

struct TCatalogMessage {
    QString Context, Source, Translation;
    bool Unfinished = false;
};

// Reads a Qt Linguist .ts file into one entry per message, with the name of its context; a file
// that can't be opened gives an empty list.
std::vector<TCatalogMessage> ReadCatalog(const QString& path)
{
    std::vector<TCatalogMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return messages;
    QXmlStreamReader xml(&file);
    QString context;
    // readNextStartElement stops at closing tags too, so the loop goes on until the document's end
    // and the body skips everything but opening elements. Source and translation attach to the
    // most recent message.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("name")) context = xml.readElementText();
        if (xml.name() == QLatin1String("message")) messages.push_back({context, {}, {}, false});
        if (xml.name() == QLatin1String("source")) messages.back().Source = xml.readElementText();
        if (xml.name() == QLatin1String("translation")) {
            // lupdate marks a text it added but that nobody translated with type="unfinished".
            messages.back().Unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            messages.back().Translation = xml.readElementText();
        }
    }
    return messages;
}

// Sorted so that a translation may reorder its arguments: "Version: %1, %L2" gives [%1, %L2]
// whichever comes first. Repeats are kept, so a dropped or doubled placeholder still makes a
// difference.
QStringList Placeholders(const QString& text)
{
    QStringList found;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("%L?\\d+|%n")).globalMatch(text))
        found << m.captured();
    found.sort();
    return found;
}

}  // namespace

class TTranslationsTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function, so each one gets a new settings folder and the
    // previous one is released.
    void init() { FConfig = std::make_unique<TSettingsFolder>(); }
    void candidates_data();
    void candidates();
    void windowAndQtDialogsFollowTheDesktop_data();
    void windowAndQtDialogsFollowTheDesktop();
    void catalogsAreCompleteAndSound_data();
    void catalogsAreCompleteAndSound();
    void scanVerdictFollowsTheLanguage();
    void mnemonicsAreUniquePerPage_data();
    void mnemonicsAreUniquePerPage();
    void pseudoText_data();
    void pseudoText();
    void pseudoReachesEveryText();

private:
    std::unique_ptr<TSettingsFolder> FConfig;
};

// The columns are the four variables in the order LanguageCandidates takes them: LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG. Each candidate with a region is followed by its bare language, and the code
// set and the @ modifier are cut off.
void TTranslationsTest::candidates_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("LANG alone, code set stripped") << "" << "" << "" << "de_DE.UTF-8" << QStringList{"de_DE", "de"};
    QTest::newRow("LANGUAGE list first, then LANG")
        << "fr_CA:es" << "" << "" << "de_DE.UTF-8" << QStringList{"fr_CA", "fr", "es", "de_DE", "de"};
    QTest::newRow("LC_ALL beats LC_MESSAGES and LANG")
        << "" << "es_ES@euro" << "fr_FR.UTF-8" << "de_DE.UTF-8" << QStringList{"es_ES", "es"};
    QTest::newRow("LC_MESSAGES beats LANG") << "" << "" << "fr_FR.UTF-8" << "de_DE.UTF-8" << QStringList{"fr_FR", "fr"};
    // An English entry stops the search, so later entries and LANG are not reached.
    QTest::newRow("English first ends the list") << "en_GB:de" << "" << "" << "fr_FR.UTF-8" << QStringList{};
    QTest::newRow("C locale is English") << "" << "" << "" << "C.UTF-8" << QStringList{};
    QTest::newRow("nothing set") << "" << "" << "" << "" << QStringList{};
    // "::pseudo:" splits into three empty entries and one real one; only that one survives.
    QTest::newRow("empty entries skipped") << "::pseudo:" << "" << "" << "" << QStringList{"pseudo"};
}

void TTranslationsTest::candidates()
{
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QStringList, expected);
    QCOMPARE(LanguageCandidates({language, lcAll, lcMessages, lang}), expected);
}

void TTranslationsTest::windowAndQtDialogsFollowTheDesktop_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<QString>("saveButton");  // from Qt's own catalog
    QTest::addColumn<QString>("kindText");    // a text of the Qt-free content code
    QTest::newRow("German desktop") << "" << "de_DE.UTF-8" << "de" << "&Datei" << "Speichern" << "Kalendertermin";
    QTest::newRow("Austrian German falls back to German")
        << "de_AT" << "de_AT.UTF-8" << "de" << "&Datei" << "Speichern" << "Kalendertermin";
    QTest::newRow("LANGUAGE beats LANG") << "fr" << "de_DE.UTF-8" << "fr" << "&Fichier" << "Enregistrer"
                                         << QString::fromUtf8("Événement d’agenda");
    QTest::newRow("an unknown language is passed over") << "tlh:es" << "" << "es" << "&Archivo" << "Guardar"
                                                        << "Evento de calendario";
    // With no catalog for either variable, the returned code is empty and the window stays in
    // English.
    QTest::newRow("unknown language: English") << "tlh" << "xx_YY.UTF-8" << "" << "&File" << "Save"
                                               << "Calendar event";
}

void TTranslationsTest::windowAndQtDialogsFollowTheDesktop()
{
    QFETCH(QString, language);
    QFETCH(QString, lang);
    QFETCH(QString, chosen);
    QFETCH(QString, fileMenu);
    QFETCH(QString, saveButton);
    QFETCH(QString, kindText);
    TTranslations translations;
    // Install returns the language it chose from the carried catalogs; an Austrian variant falls
    // back to the bare "de".
    QCOMPARE(translations.Install({language, {}, {}, lang}), chosen);

    TWindow w;
    QVERIFY(w.Show());
    QCOMPARE(MenuTitles(*w.Window).value(0), fileMenu);
    // Entry 8 of the kind menu checks a text from the Qt-free content code.
    QCOMPARE(w.Get<QComboBox>("KindMenu")->itemText(8), kindText);

    // Qt's standard buttons and its own file dialog speak the same language.
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    // Qt's own translation of a standard button; the ampersand is removed so that the mnemonic's
    // position doesn't matter.
    QCOMPARE(buttons.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), saveButton);
    QFileDialog dialog(nullptr, {}, {}, {});
    // Asking for Qt's own widget dialog gives it a QDialogButtonBox to find; the save accept mode
    // makes its accept button the Save one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* box = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(box);
    QCOMPARE(box->button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), saveButton);
}

void TTranslationsTest::catalogsAreCompleteAndSound_data()
{
    // One row per carried catalog, named after its language code.
    QTest::addColumn<QString>("language");
    // Every catalog the program carries; German, French and Spanish at least.
    for (const QString& language : AvailableLanguages()) QTest::newRow(qPrintable(language)) << language;
}

// Every message translated, with the same placeholders, and a mnemonic
// exactly where the source has one. lupdate itself is run over the sources
// by the translations_current test, so a new text shows up here unfinished.
void TTranslationsTest::catalogsAreCompleteAndSound()
{
    QFETCH(QString, language);
    // Repeated in every row, so a build missing one of the three languages fails whichever row
    // runs.
    for (const char* wanted : {"de", "es", "fr"}) QVERIFY(AvailableLanguages().contains(QLatin1String(wanted)));
    const std::vector<TCatalogMessage> messages =
        ReadCatalog(QStringLiteral(OVISTREL_TRANSLATIONS_DIR "/ovistrel_%1.ts").arg(language));
    // A floor on the count catches a catalog that couldn't be read or was cut short, which would
    // otherwise pass with few or no messages.
    QVERIFY(messages.size() > 150);
    for (const TCatalogMessage& m : messages) {
        const QString where = m.Context + QLatin1String(": ") + m.Source;
        QVERIFY2(!m.Unfinished && !m.Translation.isEmpty(), qPrintable(where + QLatin1String(" is not translated")));
        QVERIFY2(Placeholders(m.Source) == Placeholders(m.Translation), qPrintable(where + QLatin1String(" -> ") + m.Translation));
        // Only whether a mnemonic is present is compared; the letter may differ between languages.
        QVERIFY2(Mnemonic(m.Source).isNull() == Mnemonic(m.Translation).isNull(),
                 qPrintable(where + QLatin1String(" -> ") + m.Translation));
    }
}

// The scan check's verdict, advice and tooltip come from the Qt-free check,
// through the window's language, from the readers' thread.
void TTranslationsTest::scanVerdictFollowsTheLanguage()
{
    TTranslations translations;
    QCOMPARE(translations.Install({{}, {}, {}, QStringLiteral("de_DE.UTF-8")}), QStringLiteral("de"));
    TWindow w;
    QVERIFY(w.Show());
    // Space toggles the monochrome check box; the two colour pickers are then set by their German
    // names, so a verdict appears before any text is typed.
    QTest::keyClick(w.Get<QCheckBox>("chbMonochrome"), Qt::Key_Space);
    w.Pick("clForeground", QString::fromUtf8("Weiß"));
    w.Pick("clBackground", QStringLiteral("Schwarz"));
    QCOMPARE(w.Status(3), QStringLiteral("Helle Module auf dunklem Grund: viele Handykameras können das nicht lesen"));
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "HALLO WELT");
    // QTRY waits because the verdict with text comes back from the readers' thread.
    QTRY_COMPARE(w.Status(3), QStringLiteral("Nicht lesbar: helle Module auf dunklem Grund: Farben tauschen"));
    QVERIFY2(w.Get<QLabel>("Panel3")->toolTip().contains(QStringLiteral("zbar: findet im Bild keinen lesbaren Code")),
             qPrintable(w.Get<QLabel>("Panel3")->toolTip()));
    // Figures take the language's decimal sign.
    w.Pick("clForeground", QStringLiteral("Schwarz"));
    // German writes the decimal sign as a comma, so a ratio of one shows as "1,0 : 1".
    QTRY_VERIFY2(w.Status(3).contains(QStringLiteral("1,0 : 1")), qPrintable(w.Status(3)));
}

void TTranslationsTest::mnemonicsAreUniquePerPage_data()
{
    // The same rows: one per carried catalog.
    catalogsAreCompleteAndSound_data();
}

void TTranslationsTest::mnemonicsAreUniquePerPage()
{
    QFETCH(QString, language);
    TTranslations translations;
    // With only LANGUAGE set to a carried language, that language itself is chosen.
    QCOMPARE(translations.Install({language, {}, {}, {}}), language);
    TWindow w;
    QVERIFY(w.Show());
    const int kinds = w.Get<QStackedWidget>("Notebook")->count();
    for (int kind = 0; kind < kinds; ++kind) {
        // Each page is shown in turn because PageMnemonics counts only the widgets visible now.
        w.SelectKind(kind);
        const QMultiMap<QChar, QString> mnemonics = PageMnemonics(*w.Window);
        // A letter listed more than once is a clash; the message names the page, the key and all
        // captions sharing it.
        for (const QChar key : mnemonics.uniqueKeys())
            QVERIFY2(mnemonics.count(key) == 1,
                     qPrintable(QStringLiteral("page %1, Alt+%2: %3").arg(kind).arg(key).arg(QStringList(mnemonics.values(key)).join(QLatin1String(" | ")))));
    }
}

void TTranslationsTest::pseudoText_data()
{
    // The rows show what the pseudo-translation keeps and changes: brackets around each text,
    // letters swapped for accented ones and padding added, while mnemonic marks, doubled
    // ampersands, placeholders, file patterns, the shortcut after a tab and markup stay as
    // written.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    QTest::newRow("letters, brackets, 40 % longer") << "Save Image" << QString::fromUtf8("[Ŝåṽé Îɱåĝé……]");
    QTest::newRow("mnemonic letter kept") << "&File" << QString::fromUtf8("[&Fîļé]");
    QTest::newRow("literal ampersand") << "A && B" << QString::fromUtf8("[Å && Ɓ]");
    QTest::newRow("placeholders kept") << "Version: %1, %L2" << QString::fromUtf8("[Ṽéŕšîöñ: %1, %L2……………]");
    QTest::newRow("file pattern kept") << "PNG Image (*.png)" << QString::fromUtf8("[ÞÑĜ Îɱåĝé (*.png)……………]");
    // The closing bracket comes before the tab, which is why callers look for ']' anywhere rather
    // than at the end.
    QTest::newRow("shortcut after a tab kept") << "Print\tCtrl+P" << QString::fromUtf8("[Þŕîñţ]\tCtrl+P");
    QTest::newRow("markup kept") << "<b>Bold</b>" << QString::fromUtf8("[<b>Ɓöļð</b>]");
}

void TTranslationsTest::pseudoText()
{
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QCOMPARE(PseudoText(source), expected);
}

// Every caption of every page comes through the translation: a text left
// out of tr() shows without brackets.
void TTranslationsTest::pseudoReachesEveryText()
{
    TTranslations translations;
    // LANGUAGE=pseudo wins over a German LANG.
    QCOMPARE(translations.Install({QStringLiteral("pseudo"), {}, {}, QStringLiteral("de_DE.UTF-8")}),
             QStringLiteral("pseudo"));
    TWindow w;
    QVERIFY(w.Show());
    const auto bracketed = [](const QString& text) {
        // Empty texts pass; a text counts as bracketed when it starts with '[' and holds a ']'
        // anywhere, since a shortcut after a tab follows the bracket.
        return text.isEmpty() || (text.startsWith(QLatin1Char('[')) && text.contains(QLatin1Char(']')));
    };
    // Numbers and the picture area carry no words.
    const auto numeric = [](const QString& text) { return !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))); };
    const int kinds = w.Get<QStackedWidget>("Notebook")->count();
    for (int kind = 0; kind < kinds; ++kind) {
        w.SelectKind(kind);
        // Only widgets visible on the current page; every kind of caption is gathered, including
        // each combo box entry.
        for (const QWidget* c : w.Window->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(w.Window.get())) continue;
            QStringList texts;
            if (const auto* label = qobject_cast<const QLabel*>(c)) texts << label->text();
            if (const auto* button = qobject_cast<const QAbstractButton*>(c)) texts << button->text();
            if (const auto* group = qobject_cast<const QGroupBox*>(c)) texts << group->title();
            if (const auto* combo = qobject_cast<const QComboBox*>(c))
                for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
            // What a screen reader says and what hovering shows.
            texts << c->accessibleName() << c->accessibleDescription() << c->toolTip();
            for (const QString& text : texts)
                QVERIFY2(bracketed(text) || numeric(text),
                         qPrintable(QStringLiteral("%1 on page %2: %3").arg(c->objectName()).arg(kind).arg(text)));
        }
    }
    // Menu titles get no numeric exception: each must be bracketed.
    for (const QString& title : MenuTitles(*w.Window)) QVERIFY2(bracketed(title), qPrintable(title));
    // Every action of the window, visible or not, with its text and its tooltip; separators are
    // skipped.
    for (const QAction* action : w.Window->findChildren<QAction*>())
        for (const QString& text : {action->text(), action->toolTip()})
            QVERIFY2(action->isSeparator() || bracketed(text) || numeric(text), qPrintable(text));
}

// QTEST_MAIN starts a full QApplication, which the window and Qt's dialogs need.
QTEST_MAIN(TTranslationsTest)
#include "TranslationsTest.moc"
