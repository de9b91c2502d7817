// The option table's row, shared by the parser (Options.cpp) and the help
// text (Help.cpp); the table itself lives beside its setters.
#pragma once

#include "cli/Options.h"

#include <span>
#include <string>
#include <string_view>

using TSetter = std::string (*)(TCliOptions&, std::string_view value);

struct TOptionSpec {
    const char* Long;     // without the dashes
    char Short;           // 0: long form only
    const char* Value;    // placeholder of the value in the help; nullptr for a flag
    const char* Help;
    TSetter Set;          // nullptr: a content field, kept by name until the kind is known
    const char* Section;  // a heading printed before this row in the help, or nullptr
};

std::span<const TOptionSpec> OptionTable();
