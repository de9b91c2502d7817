// The one-line verdict of ovistrel-cli --verify, kept apart from the tool so
// that the readers live in a plugin the tool loads only for --verify.
#pragma once

#include "image/Font.h"
#include "image/Pixels.h"

#include <string>

// Empty when zxing-cpp and zbar both give exactly the payload, else one
// line: what went wrong, colour advice, what each reader made of it.
std::string VerifyReason(const TPixels& picture, const std::string& payload, TColor fore, TColor back);
