// What the status bar's scan panel says: the readers' verdict with what to
// change when the picture does not scan, and the colours' own advice.
#pragma once

#include "scan/ScanCheck.h"

#include <QString>

struct TScanStatus {
    QString Text;  // the panel's line (it may be shown cut short)
    QString Tip;   // all of it, with the explanations
    bool Warn = false;
};

// `result` is null until the readers have answered; `checking` says a
// picture is waiting for them. `zoom` is the picture's module size in pixels.
TScanStatus DescribeScan(const TScanResult* result, bool checking, int zoom, TColor fore, TColor back);
