// The one door through which the window opens dialogs, message boxes and the
// desktop's URL handler. The window gets an implementation at construction;
// tests hand in one that answers from a queue, so nothing modal ever blocks.
#pragma once

#include "image/VectorOutput.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QUrl;
class QWidget;


struct TSaveFileRequest {
    QString Title;
    QString FileName;        // proposed name, without folder
    QStringList Filters;     // "PNG Image (*.png)", ...
    int FilterIndex = 1;     // 1-based; out of range selects the first
    QString DefaultSuffix;   // without the point
    TPrintSize PrintSize;    // shown in the dialog's print size panel
};

// A caption font with the colour its text is drawn in.
struct TFontChoice {
    QFont Font;
    QColor Color;
};

struct TSaveFileAnswer {
    QString FileName;        // absolute path
    int FilterIndex = 1;     // the file type the user left selected, 1-based
    std::optional<TPrintSize> PrintSize = std::nullopt;  // the size the user left chosen; nothing: unchanged
};

class TDialogs {
public:
    virtual ~TDialogs() = default;

    // Save dialog that asks before replacing a file; nothing when cancelled.
    virtual std::optional<TSaveFileAnswer> GetSaveFileName(QWidget* parent, const TSaveFileRequest& request) = 0;
    // Open dialog for one existing file; nothing when cancelled.
    virtual std::optional<QString> GetOpenFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
    // Font dialog with a text colour; nothing when cancelled.
    virtual std::optional<TFontChoice> GetFont(QWidget* parent, const TFontChoice& initial) = 0;
    // Colour dialog; nothing when cancelled.
    virtual std::optional<QColor> GetColor(QWidget* parent, const QColor& initial) = 0;
    // Information box with an OK button.
    virtual void MessageBox(QWidget* parent, const QString& title, const QString& text) = 0;
    // The standard error box for file and system errors.
    virtual void ErrorBox(QWidget* parent, const QString& text) = 0;
    // Hands the address to the desktop's browser; false when that failed.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // The platform's print dialog (printer, copies, printing to a PDF file)
    // set up from and writing back to `printer`; false when cancelled.
    virtual bool GetPrinter(QWidget* parent, QPrinter& printer) = 0;
};

// The real dialogs of the desktop.
class TQtDialogs final : public TDialogs {
public:
    std::optional<TSaveFileAnswer> GetSaveFileName(QWidget* parent, const TSaveFileRequest& request) override;
    std::optional<QString> GetOpenFileName(QWidget* parent, const QString& title, const QString& filter) override;
    std::optional<TFontChoice> GetFont(QWidget* parent, const TFontChoice& initial) override;
    std::optional<QColor> GetColor(QWidget* parent, const QColor& initial) override;
    void MessageBox(QWidget* parent, const QString& title, const QString& text) override;
    void ErrorBox(QWidget* parent, const QString& text) override;
    bool OpenUrl(const QUrl& url) override;
    bool GetPrinter(QWidget* parent, QPrinter& printer) override;
};
