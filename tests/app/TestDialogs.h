// Dialogs that answer from queues instead of opening anything, so a test
// drives the window through every dialog without a modal loop. An empty
// queue answers "cancelled"; every request is recorded.
#pragma once

#include "app/Dialogs.h"

#include <QPageLayout>
#include <QPrinter>
#include <QUrl>

#include <deque>

class TTestDialogs final : public TDialogs {
public:
    struct TMessage {
        QString Title, Text;
    };

    std::deque<std::optional<TSaveFileAnswer>> NextSaveFile;
    std::deque<std::optional<QString>> NextOpenFile;
    std::deque<std::optional<TFontChoice>> NextFont;
    std::deque<std::optional<QColor>> NextColor;
    // What the print dialog is left with: a PDF file to print into, or a
    // printer by name; both empty: accepted as it was opened. None: cancelled.
    struct TPrintChoice {
        QString OutputFileName;
        QString PrinterName;
        int Copies = 0;          // 0: as opened
        bool Landscape = false;  // false: as opened
    };
    std::deque<std::optional<TPrintChoice>> NextPrint;
    bool OpenUrlResult = true;

    std::vector<TSaveFileRequest> SaveRequests;
    std::vector<QString> OpenRequests;  // the filters asked with
    std::vector<TFontChoice> FontRequests;
    std::vector<QColor> ColorRequests;
    std::vector<TMessage> Messages;
    std::vector<QString> Errors;
    std::vector<QUrl> OpenedUrls;
    struct TPrintRequest {  // what the dialog was opened with
        QString PrinterName, OutputFileName;
        int Copies = 1;
        QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    };
    std::vector<TPrintRequest> PrintRequests;

    std::optional<TSaveFileAnswer> GetSaveFileName(QWidget*, const TSaveFileRequest& request) override
    {
        SaveRequests.push_back(request);
        return Next(NextSaveFile);
    }
    std::optional<QString> GetOpenFileName(QWidget*, const QString&, const QString& filter) override
    {
        OpenRequests.push_back(filter);
        return Next(NextOpenFile);
    }
    std::optional<TFontChoice> GetFont(QWidget*, const TFontChoice& initial) override
    {
        FontRequests.push_back(initial);
        return Next(NextFont);
    }
    std::optional<QColor> GetColor(QWidget*, const QColor& initial) override
    {
        ColorRequests.push_back(initial);
        return Next(NextColor);
    }
    void MessageBox(QWidget*, const QString& title, const QString& text) override { Messages.push_back({title, text}); }
    void ErrorBox(QWidget*, const QString& text) override { Errors.push_back(text); }
    bool OpenUrl(const QUrl& url) override
    {
        OpenedUrls.push_back(url);
        return OpenUrlResult;
    }

    bool GetPrinter(QWidget*, QPrinter& printer) override
    {
        PrintRequests.push_back(
            {printer.printerName(), printer.outputFileName(), printer.copyCount(), printer.pageLayout().orientation()});
        const std::optional<TPrintChoice> choice = Next(NextPrint);
        if (!choice) return false;
        if (!choice->OutputFileName.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(choice->OutputFileName);
        } else if (!choice->PrinterName.isEmpty()) {
            printer.setOutputFileName(QString());
            printer.setPrinterName(choice->PrinterName);
        }
        if (choice->Copies > 0) printer.setCopyCount(choice->Copies);
        if (choice->Landscape) printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    }

private:
    template <class T>
    static std::optional<T> Next(std::deque<std::optional<T>>& queue)
    {
        if (queue.empty()) return std::nullopt;
        const std::optional<T> answer = queue.front();
        queue.pop_front();
        return answer;
    }
};
