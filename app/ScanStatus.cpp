#include "app/ScanStatus.h"

#include "app/Translations.h"

#include <QCoreApplication>
#include <QStringList>

TScanStatus DescribeScan(const TScanResult* result, bool checking, int zoom, TColor fore, TColor back)
{
    const TColourAdvice advice = AdviseColours(fore, back, TranslatedText);
    QStringList texts, tips;
    // A picture that does not scan says what to change; that advice covers
    // the colours' own, which then stays in the tooltip only.
    std::vector<std::string> fixes;
    if (result && result->Verdict != TScanVerdict::Scans) fixes = AdviseFixes(zoom, fore, back, TranslatedText);
    if (result) {
        QString verdict = QString::fromStdString(result->Summary);
        QStringList changes;
        for (const std::string& fix : fixes) changes << QString::fromStdString(fix);
        if (!changes.isEmpty()) verdict += QStringLiteral(": ") + changes.join(QStringLiteral("; "));
        texts << verdict;
        tips << QString::fromStdString(result->Explanation);
    } else if (checking) {
        tips << QCoreApplication::translate("TQRDialog", "The readers are checking the picture.");
    }
    if (!advice.Summary.empty()) {
        if (fixes.empty()) texts << QString::fromStdString(advice.Summary);
        tips << QString::fromStdString(advice.Explanation);
    }
    TScanStatus status;
    status.Text = texts.join(QStringLiteral(" \u00B7 "));
    // The panel may show the verdict cut short: the tooltip has all of it.
    if (!status.Text.isEmpty()) tips.prepend(status.Text);
    status.Tip = tips.join(QStringLiteral("\n\n"));
    status.Warn = !advice.Summary.empty() || (result && result->Verdict != TScanVerdict::Scans);
    return status;
}
