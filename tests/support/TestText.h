// The toolkit's text renderer for tests whose components draw captions; the
// GUI application it needs is made by the tests' main.
#pragma once

class TTextRenderer;

TTextRenderer& TestTextRenderer();
