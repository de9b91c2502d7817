// What assistive technology and the keyboard get from the window. The tree
// is read through Qt's QAccessible interfaces, the same objects the AT-SPI
// bridge hands to screen readers: every control that takes the focus is
// named for what it is, the symbol is an image whose description tells its
// contents and scan verdict, Tab follows the visual order without hidden
// stops, and each page's mnemonics are present, unique and land where they
// say.
#include "tests/app/WindowDriver.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>

namespace {

// Every interface below `root`, depth first.
void Walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit)
{
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child) continue;
        visit(child);
        Walk(child, visit);
    }
}

// The name a screen reader gives the control. A drop-down list on Linux
// has its value as its name, by Qt's design: its labels, the interfaces
// related to it as Label (a buddy label, the titled group it sits in),
// tell what it is.
QString SpokenName(QAccessibleInterface* iface)
{
    if (iface->role() != QAccessible::ComboBox) return iface->text(QAccessible::Name);
    QStringList labels;
    for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
        QString text = label->text(QAccessible::Name);
        text.remove(QLatin1Char('&'));
        text.remove(QLatin1Char('*'));
        text.remove(QLatin1Char(':'));
        labels << text.trimmed();
    }
    return labels.join(QLatin1String(", "));
}

QString NameOf(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? SpokenName(iface) : QString();
}

QString Describe(const QWidget* w)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
}

// The control a focus stop belongs to: the edit inside a date picker is
// the picker.
QWidget* ControlOf(QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)) return p;
    return w;
}

// The tool bar's short captions and the long texts of their tooltips.
struct TToolCase {
    const char* Action;
    const char* Caption;
    const char* ToolTip;
};
const TToolCase kToolCases[] = {
    {"acSave", "Save\u2026", "Save Image to File"},
    {"acCopy", "Copy", "Copy to Clipboard"},
    {"acPrint", "Print", "Print Image"},
    {"acFit", "Fit", "Fit Picture to Area"},
};

}  // namespace

class TAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void init() { FConfig = std::make_unique<TSettingsFolder>(); }
    void controlsAreNamed();
    void namesSayWhatAControlIs_data();
    void namesSayWhatAControlIs();
    void symbolIsAnImage();
    void focusFollowsVisualOrder();
    void mnemonicsAreUniqueAndLand();
    void everyActionHasAKey();

private:
    std::unique_ptr<TSettingsFolder> FConfig;
};

// On every page: each control that takes the focus has a name, and no two
// such controls share one (the items of one radio group are told apart
// within their group).
void TAccessibilityTest::controlsAreNamed()
{
    TWindow w;
    QVERIFY(w.Show());
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(w.Window.get());
    QVERIFY(root);
    for (int kind = 0; kind < w.Get<QStackedWidget>("Notebook")->count(); ++kind) {
        w.SelectKind(kind);
        QCoreApplication::processEvents();
        std::map<QString, QString> seen;  // name -> the control that has it
        int controls = 0;
        Walk(root, [&](QAccessibleInterface* iface) {
            const QAccessible::State state = iface->state();
            if (state.invisible || !state.focusable || !iface->object()) return;
            auto* widget = qobject_cast<QWidget*>(iface->object());
            if (!widget || !widget->isVisible()) return;
            ++controls;
            const QString name = SpokenName(iface);
            const QString where = QStringLiteral("page %1: %2").arg(kind).arg(Describe(widget));
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(where + QLatin1String(" has no name")));
            QString key = name;
            if (iface->role() == QAccessible::RadioButton && widget->parentWidget())
                key = widget->parentWidget()->objectName() + QLatin1Char('/') + name;
            const auto [at, fresh] = seen.emplace(key, where);
            QVERIFY2(fresh, qPrintable(where + QLatin1String(" has the name of ") + at->second + QLatin1String(": ") + name));
        });
        if (QTest::currentTestFailed()) return;
        QVERIFY2(controls >= 12, qPrintable(QStringLiteral("page %1: only %2 controls").arg(kind).arg(controls)));
    }
}

void TAccessibilityTest::namesSayWhatAControlIs_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("text memo") << 0 << "Memo" << "Text";
    QTest::newRow("caption text") << 0 << "edCaption" << "Caption text";
    QTest::newRow("caption position") << 0 << "cbCaptionPos" << "Caption";
    QTest::newRow("foreground") << 0 << "clForeground" << "Foreground, Color";
    QTest::newRow("background") << 0 << "clBackground" << "Background, Color";
    QTest::newRow("overflow button") << 0 << "qt_toolbar_ext_button" << "More tools";
    QTest::newRow("minimal version") << 0 << "cbMinVer" << "Minimal Version";
    QTest::newRow("module shape") << 0 << "cbModuleStyle" << "Module shape (Q)";
    QTest::newRow("finder eyes") << 0 << "cbFinderStyle" << "Finder eyes (J)";
    QTest::newRow("SMS message") << 1 << "mSmsText" << "Message";
    QTest::newRow("vCard format") << 4 << "cbContactFormat" << "Card format";
    QTest::newRow("Wi-Fi network type") << 7 << "cbWiFiNetType" << "Network Type";
    QTest::newRow("Wi-Fi password") << 7 << "edWiFiPassword" << "Password";
    QTest::newRow("event start") << 8 << "dtEvStart" << "Start";
    QTest::newRow("event end switch") << 8 << "chbEvEnd" << "Has an end";
    QTest::newRow("event end") << 8 << "dtEvEnd" << "End";
    QTest::newRow("event description") << 8 << "mEvDescription" << "Description";
    QTest::newRow("payment remittance kind") << 9 << "cbPayRemittance" << "Remittance";
    QTest::newRow("payment remittance") << 9 << "edPayRemittance" << "Creditor reference or text";
    QTest::newRow("payment amount") << 9 << "edPayAmount" << "Amount (EUR)";
}

// A name tells what the control is, not what it holds: a colour box is not
// called "Black" (nor just "Color", the group both boxes sit in), a memo
// not after its text.
void TAccessibilityTest::namesSayWhatAControlIs()
{
    QFETCH(int, kind);
    QFETCH(QString, control);
    QFETCH(QString, name);
    TWindow w;
    QVERIFY(w.Show());
    w.SelectKind(kind);
    auto* widget = w.Window->findChild<QWidget*>(control);
    QVERIFY2(widget, qPrintable(control));
    QCOMPARE(NameOf(widget), name);
}

// The picture is one image: its name says it is the QR Code, its
// description the contents and, once the readers are done, their verdict;
// both follow every redraw.
void TAccessibilityTest::symbolIsAnImage()
{
    TWindow w;
    QVERIFY(w.Show());
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(w.Window.get());
    QList<QAccessibleInterface*> images;
    Walk(root, [&](QAccessibleInterface* iface) {
        if (iface->role() == QAccessible::Graphic) images << iface;
    });
    QCOMPARE(images.size(), 1);
    QAccessibleInterface* image = images.first();
    QCOMPARE(image->object(), w.Get<QWidget>("BarImage"));
    QCOMPARE(image->text(QAccessible::Name), QStringLiteral("QR Code"));
    QCOMPARE(image->childCount(), 0);
    QVERIFY(image->imageInterface());
    QVERIFY(image->text(QAccessible::Description).startsWith(QLatin1String("Empty")));

    Type(w.Get<QPlainTextEdit>("Memo"), QStringLiteral("Hello there"));
    QVERIFY(image->text(QAccessible::Description).contains(QLatin1String("Hello there")));
    QCOMPARE(image->imageInterface()->imageDescription(), image->text(QAccessible::Description));
    QCOMPARE(image->imageInterface()->imageSize(), w.Get<TPictureView>("BarImage")->widget()->size());
    // The verdict of the status bar, in full.
    auto* verdict = w.Get<QLabel>("Panel3");
    QTRY_VERIFY_WITH_TIMEOUT(!verdict->text().isEmpty(), 20000);
    QVERIFY2(image->text(QAccessible::Description).contains(verdict->text()),
             qPrintable(image->text(QAccessible::Description)));
    QVERIFY(!image->text(QAccessible::Description).contains(QLatin1String("checking")));

    Type(w.Get<QPlainTextEdit>("Memo"), QStringLiteral("!"));
    QVERIFY(image->text(QAccessible::Description).contains(QLatin1String("Hello there!")));
}

// On every page, Tab from the first option visits each visible, enabled
// control once in reading order (down a column, then the next column to
// the right; left to right within a row) and comes back; no container,
// hidden or empty widget takes the focus.
void TAccessibilityTest::focusFollowsVisualOrder()
{
    TWindow w;
    QVERIFY(w.Show());
    QVERIFY(w.Activate());
    QWidget* window = w.Window.get();
    // With the colour boxes usable, as a user who wants colours has them.
    w.Get<QCheckBox>("chbMonochrome")->setChecked(false);
    for (int kind = 0; kind < w.Get<QStackedWidget>("Notebook")->count(); ++kind) {
        w.SelectKind(kind);
        QCoreApplication::processEvents();
        QWidget* first = w.Get<QWidget>("cbMinVer");
        first->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), first);
        QList<QWidget*> chain{first};
        for (int step = 0; step < 120; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* stop = ControlOf(QApplication::focusWidget());
            QVERIFY(stop);
            if (stop == first) break;
            // A date picker takes Tab from section to section first.
            if (stop == chain.last() && qobject_cast<QAbstractSpinBox*>(stop)) continue;
            const QString where = QStringLiteral("page %1, stop %2: %3").arg(kind).arg(chain.size()).arg(Describe(stop));
            QVERIFY2(!chain.contains(stop), qPrintable(where + QLatin1String(" comes twice before the first")));
            QVERIFY2(stop->isVisible() && stop->isEnabled() && !stop->size().isEmpty(), qPrintable(where + QLatin1String(" is not seen")));
            QVERIFY2(!qobject_cast<QScrollArea*>(stop) && !qobject_cast<QStackedWidget*>(stop) && !qobject_cast<QGroupBox*>(stop) &&
                         !qobject_cast<QToolBar*>(stop) && QLatin1String(stop->metaObject()->className()) != QLatin1String("QWidget"),
                     qPrintable(where + QLatin1String(" is a container")));
            chain << stop;
        }
        QCOMPARE(ControlOf(QApplication::focusWidget()), first);

        // Every control that Tab should reach is in the chain.
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible() || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus)) continue;
            if (ControlOf(control) != control || qobject_cast<QMenuBar*>(control) || control->focusProxy()) continue;
            QVERIFY2(chain.contains(control), qPrintable(QStringLiteral("page %1: Tab never reaches %2").arg(kind).arg(Describe(control))));
        }

        // Reading order between neighbours.
        const auto rect = [window](const QWidget* c) { return QRect(c->mapTo(window, QPoint(0, 0)), c->size()); };
        for (int i = 1; i < chain.size(); ++i) {
            const QRect a = rect(chain.at(i - 1)), b = rect(chain.at(i));
            const int tolerance = 2;
            const bool below = b.top() >= a.bottom() - tolerance;
            const bool sameRow = std::abs(a.center().y() - b.center().y()) <= std::max(a.height(), b.height()) / 2;
            const bool rightOf = b.left() >= a.right() - tolerance;
            QVERIFY2(below || rightOf || (sameRow && b.left() > a.left()),
                     qPrintable(QStringLiteral("page %1: %2 comes after %3 but lies before it").arg(kind).arg(Describe(chain.at(i)), Describe(chain.at(i - 1)))));
        }
    }
}

// On every page, the visible mnemonics (menu bar, labels, group titles,
// buttons) are unique; field labels, group titles, the caption's controls
// and the menu items all have one; and each lands on its control.
void TAccessibilityTest::mnemonicsAreUniqueAndLand()
{
    TWindow w;
    QVERIFY(w.Show());
    QVERIFY(w.Activate());
    QWidget* window = w.Window.get();
    w.Get<QCheckBox>("chbMonochrome")->setChecked(false);

    const auto key = [](const QString& text) { return QKeySequence::mnemonic(text); };
    // Menu items: each has a key, unique within its menu.
    for (QAction* top : w.Window->menuBar()->actions()) {
        QVERIFY2(!key(top->text()).isEmpty(), qPrintable(top->text()));
        QSet<QKeySequence> keys;
        for (QAction* item : top->menu()->actions()) {
            if (item->isSeparator()) continue;
            const QKeySequence k = key(item->text());
            QVERIFY2(!k.isEmpty(), qPrintable(item->text() + QLatin1String(" has no mnemonic")));
            QVERIFY2(!keys.contains(k), qPrintable(item->text() + QLatin1String(" repeats a mnemonic of its menu")));
            keys.insert(k);
        }
    }
    for (const char* name : {"lbCaption", "rgCaptionAlign", "btCaptionFont", "gbColor", "rgECLevel", "Zoom"}) {
        auto* widget = w.Get<QWidget>(name);
        const QString text = qobject_cast<QGroupBox*>(widget) ? static_cast<QGroupBox*>(widget)->title()
                                                              : widget->property("text").toString();
        QVERIFY2(!key(text).isEmpty(), qPrintable(QLatin1String(name) + QLatin1String(" has no mnemonic")));
    }

    for (int kind = 0; kind < w.Get<QStackedWidget>("Notebook")->count(); ++kind) {
        w.SelectKind(kind);
        QCoreApplication::processEvents();
        std::map<QKeySequence, QString> keys;
        for (QAction* top : w.Window->menuBar()->actions()) keys.emplace(key(top->text()), top->text());
        // The widget a mnemonic should land in.
        std::vector<std::pair<QKeySequence, QWidget*>> targets;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisible()) continue;
            QString text;
            QWidget* target = nullptr;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                text = label->text();
                target = label->buddy();
                if (target) QVERIFY2(!key(text).isEmpty(), qPrintable(Describe(label) + QLatin1String(": a field label without mnemonic")));
                else QVERIFY2(key(text).isEmpty(), qPrintable(Describe(label) + QLatin1String(": a mnemonic without a field")));
            } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
                text = group->title();
                target = group;
                QVERIFY2(!key(text).isEmpty(), qPrintable(Describe(group) + QLatin1String(": a group title without mnemonic")));
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                text = button->text();
                target = button;
            }
            const QKeySequence k = key(text);
            if (k.isEmpty()) continue;
            const auto [at, fresh] = keys.emplace(k, text);
            QVERIFY2(fresh, qPrintable(QStringLiteral("page %1: %2 and %3 share %4").arg(kind).arg(text, at->second, k.toString())));
            if (target && target->isEnabled()) targets.emplace_back(k, target);
        }
        QVERIFY(targets.size() >= 10);
        for (const auto& [k, target] : targets) {
            w.Get<QWidget>("cbMinVer")->setFocus();
            QTest::keySequence(window, k);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus && (focus == target || target->isAncestorOf(focus) || focus->focusProxy() == target ||
                               qobject_cast<QAbstractButton*>(target)),
                     qPrintable(QStringLiteral("page %1: %2 went to %3").arg(kind).arg(k.toString(), focus ? Describe(focus) : QStringLiteral("nothing"))));
        }
    }
}

// The tool bar's actions are in the menus too (the buttons take no focus),
// and show the short caption with the long text as tooltip.
void TAccessibilityTest::everyActionHasAKey()
{
    TWindow w;
    QVERIFY(w.Show());
    QList<QAction*> menuItems;
    for (QAction* top : w.Window->menuBar()->actions()) menuItems << top->menu()->actions();
    const auto plain = [](QString text) { return text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')); };
    auto* bar = w.Get<QToolBar>("ImageToolBar");
    for (const TToolCase& tool : kToolCases) {
        auto* action = w.Get<QAction>(tool.Action);
        QVERIFY(bar->actions().contains(action));
        QCOMPARE(action->iconText(), QString::fromUtf8(tool.Caption));
        QCOMPARE(action->toolTip(), QString::fromUtf8(tool.ToolTip));
        const bool inMenu = std::any_of(menuItems.begin(), menuItems.end(),
                                        [&](const QAction* item) { return plain(item->text()) == QString::fromUtf8(tool.ToolTip); });
        QVERIFY2(inMenu, tool.Action);
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        QVERIFY(button);
        QCOMPARE(button->text(), QString::fromUtf8(tool.Caption));
    }
}

QTEST_MAIN(TAccessibilityTest)
#include "AccessibilityTest.moc"
