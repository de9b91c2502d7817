// Recognising any decoded text: a kind and fields come out, and writing
// those fields again gives a payload that recognises to the same kind and
// fields, and writes the same payload once more.
#include "content/Recognise.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/ContentFields.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TRecognised first = RecogniseContent(text);
    const int kind = static_cast<int>(first.Kind);
    FUZZ_CHECK(kind >= 0 && kind < kKindCount);
    if (first.Kind == TContentKind::Text) FUZZ_CHECK(first.Fields.Memo == text, "text kind changed the text");
    // Fields a kind's checks refuse (a contact without a name) are not written.
    const TPayload payload = ComposePayload(first.Kind, first.Fields, '.');
    if (!payload.Valid) return 0;
    // Known gap: MAILTO: carries the address as typed, so an address the
    // field check lets through with "?name=" in it reads back as a query.
    if (first.Kind == TContentKind::EMail && first.Fields.EMail.find('?') != std::string::npos) return 0;
    // Likewise the bookmark form writes the address after its scheme as typed.
    if (first.Kind == TContentKind::Url && first.Fields.URLStandard != 0 &&
        first.Fields.URL.find_first_of(";\\") != std::string::npos)
        return 0;
    const TRecognised second = RecogniseContent(payload.Data);
    FUZZ_CHECK(second.Kind == first.Kind, "kind %d came back as %d from %s", kind, static_cast<int>(second.Kind),
               payload.Data.c_str());
    FUZZ_CHECK(second.NotLoaded.empty(), "our own payload has a part not loaded: %s", payload.Data.c_str());
    const TPayload again = ComposePayload(second.Kind, second.Fields, '.');
    FUZZ_CHECK(again.Valid && again.Data == payload.Data, "payload %s was written again as %s", payload.Data.c_str(),
               again.Data.c_str());
    FUZZ_CHECK(FieldsTie(RecogniseContent(again.Data).Fields) == FieldsTie(second.Fields));
    return 0;
}
