/*
 * Turns the scan check into the one line that --verify prints: empty when both readers give the
 * payload, otherwise the verdict, any colour warning and each reader's result in parentheses.
 */
#include "scan/Verify.h"

#include "scan/ScanCheck.h"

std::string VerifyReason(const TPixels& picture, const std::string& payload, TColor fore, TColor back)
{
    const TScanResult result = CheckScan(picture, payload);
    if (result.Verdict == TScanVerdict::Scans) return {};
    std::string reason = "the picture does not read back: " + result.Summary;
    const TColourAdvice advice = AdviseColours(fore, back);
    if (!advice.Summary.empty()) reason += "; " + advice.Summary;
    std::string details;
    for (char c : result.Explanation) details += c == '\n' ? std::string("; ") : std::string(1, c);
    return reason + " (" + details + ")";
}
