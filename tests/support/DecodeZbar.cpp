// zbar in a unit of its own: zxing-cpp's error macros clash with zbar's
// C++ exception classes.
#include "tests/support/Decode.h"

#include <zbar.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>

using namespace zbar;

std::vector<std::string> ReadTextsZbar(const QImage& source)
{
    // Y800: one byte per pixel, rows without padding.
    const QImage grey = source.convertToFormat(QImage::Format_Grayscale8);
    std::vector<unsigned char> pixels(static_cast<size_t>(grey.width()) * static_cast<size_t>(grey.height()));
    for (int y = 0; y < grey.height(); ++y)
        std::copy_n(grey.constScanLine(y), grey.width(), pixels.begin() + static_cast<std::ptrdiff_t>(y) * grey.width());
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(grey.width()), static_cast<unsigned>(grey.height()));
    zbar_image_set_data(image, pixels.data(), pixels.size(), nullptr);
    std::vector<std::string> texts;
    int found = 0;
    {
#if defined(__SANITIZE_ADDRESS__)
        // zbar opens a character converter for every ECI of a structured-
        // append group and closes only the last one; that leak is the
        // reader's own, so the leak check ignores what it allocates here.
        __lsan::ScopedDisabler readerLeaks;
#endif
        found = zbar_scan_image(scanner, image);
    }
    if (found > 0)
        for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s; s = zbar_symbol_next(s))
            texts.emplace_back(zbar_symbol_get_data(s), zbar_symbol_get_data_length(s));
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return texts;
}
