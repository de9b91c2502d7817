/*
 * Runs zbar over a grey picture for QR Codes alone and returns the data of the first symbol it
 * reports; the scanner and the image are created on each call and destroyed before it returns.
 */
#include "scan/ZbarReader.h"

#include <zbar.h>

bool ReadWithZbar(const std::uint8_t* grey, int width, int height, bool binary, std::string& text)
{
    using namespace zbar;
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // All symbologies are switched off first, then QR Code alone is switched back on.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    if (binary) zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    zbar_image_t* image = zbar_image_create();
    // Y800 is a one-byte-per-pixel grey format, so the buffer given below holds width × height
    // bytes.
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // zbar only reads the pixels; no cleanup handler, the caller owns them.
    zbar_image_set_data(image, grey, static_cast<unsigned long>(width) * static_cast<unsigned long>(height), nullptr);
    bool found = false;
    if (zbar_scan_image(scanner, image) > 0)
        if (const zbar_symbol_t* symbol = zbar_image_first_symbol(image)) {
            text.assign(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
            found = true;
        }
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return found;
}
