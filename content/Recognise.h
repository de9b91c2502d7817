// The way back from a decoded text to a kind and its fields, so that a code
// someone received can be looked at, changed and written again. It inverts
// ComposePayload (same escaping rules) and reads the common forms other
// generators write.
#pragma once

#include "content/Content.h"

#include <string>
#include <string_view>
#include <vector>

struct TRecognised {
    TContentKind Kind = TContentKind::Text;
    TContentFields Fields;
    // Parts of the text that the kind has no field for, by their name in the
    // text ("TITLE", "subject", "BDAY"), each once, in the order met. Loading
    // the fields drops them, so callers must say so.
    std::vector<std::string> NotLoaded;
};

// Tries the forms in the order the common scanners do: MECARD (and the
// MEBKM bookmark), vCard, VEVENT, mailto/MATMSG, tel, sms/SMSTO, geo, WIFI,
// the EPC payment (BCD), URL; anything else is text. Prefixes are matched
// without regard to case. A text that starts like a form but breaks its
// rules (a geo: with no numbers) is text.
TRecognised RecogniseContent(std::string_view text);
