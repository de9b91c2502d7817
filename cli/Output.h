// The picture files of the tool and their names: the one unit that reaches
// the picture writers, so the other units stay free of the toolkit.
#pragma once

#include "cli/Options.h"

#include <ostream>
#include <string>

class TRaster;
struct TContentFields;

// Writes the picture to a file in the given format; an existing file is
// replaced only by a complete new one. False with *error naming the path and
// the reason.
bool WritePictureFile(const TRaster& raster, TPictureFormat format, const std::string& path, std::string* error);

// Writes the picture's file bytes to a stream (standard output).
bool WritePictureStream(const TRaster& raster, TPictureFormat format, std::ostream& out, std::string* error);

// The window's file-name proposal for a kind's fields, without extension
// ("WIFI_Cafe"); may be empty.
std::string ProposedFileName(TContentKind kind, const TContentFields& fields);
