// The window under test: a real TQRDialog with scripted dialogs, found by
// the objectNames of its controls, and the checks several tests share.
#pragma once

#include "app/PictureView.h"
#include "app/QRDialog.h"
#include "app/RadioGroup.h"
#include "component/QRCode.h"
#include "tests/app/TestDialogs.h"
#include "tests/support/Decode.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

inline const QColor kRed(255, 0, 0);

// A settings folder of one test's own: settings must not leak from one test
// into the next, nor touch the user's.
struct TSettingsFolder {
    QTemporaryDir Dir;
    TSettingsFolder() { qputenv("XDG_CONFIG_HOME", Dir.path().toLocal8Bit()); }
};

// One window with scripted dialogs; shown unless asked not to.
struct TWindow {
    std::shared_ptr<TTestDialogs> Dialogs = std::make_shared<TTestDialogs>();
    std::unique_ptr<TQRDialog> Window = std::make_unique<TQRDialog>(Dialogs);
    QSignalSpy Pictures{Window.get(), &TQRDialog::PictureShown};

    bool Show()
    {
        Window->show();
        return QTest::qWaitForWindowExposed(Window.get());
    }
    // Shortcuts of the window need it to be the active one.
    bool Activate()
    {
        QApplication::setActiveWindow(Window.get());
        return QTest::qWaitForWindowActive(Window.get());
    }
    template <class T>
    T* Get(const char* name) const
    {
        T* child = Window->findChild<T*>(QLatin1String(name));
        if (!child) qFatal("no control %s", name);
        return child;
    }
    const TQRCode& Code() const { return Window->QRCode(); }
    QImage Picture() const { return Get<TPictureView>("BarImage")->Picture(); }
    QString Status(int panel) const
    {
        return Get<QLabel>(QStringLiteral("Panel%1").arg(panel).toLatin1().constData())->text();
    }
    void SelectKind(int kind) const { Get<QComboBox>("KindMenu")->setCurrentIndex(kind); }
    QColor TextColor(const char* label) const
    {
        const QLabel* l = Get<QLabel>(label);
        return l->palette().color(l->foregroundRole());
    }
    // What the combo box does when the user chooses an item.
    void Pick(const char* box, const QString& item) const
    {
        auto* combo = Get<QComboBox>(box);
        const int index = combo->findText(item);
        QVERIFY2(index >= 0, qPrintable(item));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
};

// A mouse click on the item's round button (a click far right of a short
// caption would miss it).
inline void ClickItem(const TRadioGroup* group, int index)
{
    QRadioButton* button = group->Button(index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->height() / 2, button->height() / 2));
}

// Types like a keyboard; QTest::keyClicks knows ASCII only.
inline void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// The status texts must describe the picture that is shown and the
// component's current text and version.
inline void CheckStatus(const TWindow& w)
{
    const QImage picture = w.Picture();
    QCOMPARE(w.Status(0), QStringLiteral(" Image Size, pix: %1 x %2").arg(picture.width()).arg(picture.height()));
    // A failed field check takes the length's place (Data is empty then).
    if (!w.Code().Data().empty() || !w.Status(1).startsWith(QLatin1String("Check the field")))
        QCOMPARE(w.Status(1), QStringLiteral("Text Length: %1").arg(QString::fromStdString(w.Code().Data()).toUcs4().size()));
    QCOMPARE(w.Status(2), QStringLiteral("Actual Version: %1").arg(w.Code().ActualVersion()));
}

inline void CheckDecodesTo(const TWindow& w, const std::string& payload)
{
    const std::optional<TDecoded> decoded = DecodeImage(w.Picture());
    QVERIFY2(decoded, "the shown picture holds no readable symbol");
    QCOMPARE(QByteArray::fromStdString(decoded->Bytes), QByteArray::fromStdString(payload));
}
