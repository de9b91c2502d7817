// Inside content/: what the composers of the kinds share.
#pragma once

#include "content/Content.h"

#include <string>
#include <string_view>

// Records the verdicts; the payload stands only if every verdict is true.
struct TChecks {
    TPayload& Result;
    void Add(TField field, bool valid, const char* reason = nullptr)
    {
        Result.Checks.push_back({field, valid, valid ? nullptr : reason});
        Result.Valid = Result.Valid && valid;
    }
};

// Text values of vCard and iCalendar lines: \ , ; escaped, every line break
// (CR LF, CR or LF) written as \n, so a value never ends its line.
std::string VText(std::string_view text);

std::string VCard(const TContentFields& fields);
std::string ComposeEvent(const TContentFields& fields, TChecks& checks);
std::string ComposePayment(const TContentFields& fields, char decimalSeparator, TChecks& checks);
