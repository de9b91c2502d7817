// The picture files of the tool and their names: the one unit that reaches
// the picture writers, so the other units stay free of the toolkit.
#pragma once

#include "cli/Options.h"

#include <ostream>
#include <string>

class TQRCode;
struct TContentFields;
struct TVectorOptions;

// Writes the component's last picture to a file in the given format (the
// drawings from its geometry at the printed size of `vector`); an existing
// file is replaced only by a complete new one. False with *error naming the
// path and the reason.
bool WritePictureFile(TQRCode& code, TImageFormat format, const TVectorOptions& vector, const std::string& path,
                      std::string* error);

// The same into a folder opened by OpenOutputFolder, under a plain file name,
// following no symbolic link; *error shows the name as `shown`. A new file
// is flushed only with flushNew (see WriteFileInFolder); a replacing one always.
bool WritePictureInFolder(TQRCode& code, TImageFormat format, const TVectorOptions& vector, int folder,
                          const std::string& name, const std::string& shown, std::string* error,
                          bool flushNew = true);

// Writes the picture's file bytes to a stream (standard output).
bool WritePictureStream(TQRCode& code, TImageFormat format, const TVectorOptions& vector, std::ostream& out,
                        std::string* error);

// The window's file-name proposal for a kind's fields, without extension
// ("WIFI_Cafe"); may be empty.
std::string ProposedFileName(TContentKind kind, const TContentFields& fields);
