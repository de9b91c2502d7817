// The tests' door into the component with the toolkit's text renderer, for
// the tests that draw captions (their main starts a GUI application).
#pragma once

#include "tests/encoder/TestableQRCode.h"
#include "tests/support/TestText.h"

class TCaptionedQRCode : public TTestableQRCode {
public:
    TCaptionedQRCode() { SetTextRenderer(&TestTextRenderer()); }
};
