/*
 * Fills a combo box with the named colours, each with a drawn swatch and its colour as item data,
 * and ends the list with a "Custom..." entry that has no data. A user's choice runs Pick; for the
 * custom entry Pick asks TDialogs for a colour and adds it through SetSelected. FLastIndex
 * remembers the last real colour, so Selected can answer while the custom entry is showing and a
 * cancelled dialog can go back to that colour.
 */
#include "app/ColorBox.h"

#include "app/Dialogs.h"
#include "image/QtFont.h"

#include <QImage>
#include <QPixmap>

namespace {

struct TNamedColor {
    TColor Color;  // 0x00BBGGRR
    const char* Name;
};

// The sixteen standard colours, then a few extended ones.
constexpr TNamedColor kNamedColors[] = {
    {0x000000, QT_TRANSLATE_NOOP("TColorBox", "Black")},
    {0x000080, QT_TRANSLATE_NOOP("TColorBox", "Maroon")},
    {0x008000, QT_TRANSLATE_NOOP("TColorBox", "Green")},
    {0x008080, QT_TRANSLATE_NOOP("TColorBox", "Olive")},
    {0x800000, QT_TRANSLATE_NOOP("TColorBox", "Navy")},
    {0x800080, QT_TRANSLATE_NOOP("TColorBox", "Purple")},
    {0x808000, QT_TRANSLATE_NOOP("TColorBox", "Teal")},
    {0x808080, QT_TRANSLATE_NOOP("TColorBox", "Gray")},
    {0xC0C0C0, QT_TRANSLATE_NOOP("TColorBox", "Silver")},
    {0x0000FF, QT_TRANSLATE_NOOP("TColorBox", "Red")},
    {0x00FF00, QT_TRANSLATE_NOOP("TColorBox", "Lime")},
    {0x00FFFF, QT_TRANSLATE_NOOP("TColorBox", "Yellow")},
    {0xFF0000, QT_TRANSLATE_NOOP("TColorBox", "Blue")},
    {0xFF00FF, QT_TRANSLATE_NOOP("TColorBox", "Fuchsia")},
    {0xFFFF00, QT_TRANSLATE_NOOP("TColorBox", "Aqua")},
    {0xFFFFFF, QT_TRANSLATE_NOOP("TColorBox", "White")},
    {0xC0DCC0, QT_TRANSLATE_NOOP("TColorBox", "Money Green")},
    {0xF0CAA6, QT_TRANSLATE_NOOP("TColorBox", "Sky Blue")},
    {0xF0FBFF, QT_TRANSLATE_NOOP("TColorBox", "Cream")},
    {0xA4A0A0, QT_TRANSLATE_NOOP("TColorBox", "Medium Gray")},
};

// The colour inside a black frame from (1, 2) to (14, 13). Set pixel by
// pixel: a painter for each of the forty swatches took about a twelfth of
// the window's construction.
QIcon Swatch(const QColor& color)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRgb frame = qRgb(0, 0, 0);
    const QRgb inside = color.rgb();
    for (int y = 2; y <= 13; ++y)
        for (int x = 1; x <= 14; ++x) image.setPixel(x, y, y == 2 || y == 13 || x == 1 || x == 14 ? frame : inside);
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent)
{
    for (const TNamedColor& named : kNamedColors) AddColor(named.Color, tr(named.Name));
    addItem(tr("Custom..."));
    setCurrentIndex(0);
    // Connected to activated, which only the user's choices emit and setCurrentIndex does not, so
    // SetSelected and the restore inside Pick never run Pick again.
    connect(this, &QComboBox::activated, this, &TColorBox::Pick);
}

// While the constructor fills the list, the last item still holds colour data, so each colour is
// appended. Once the data-less custom entry is last, new colours are inserted at its index, which
// pushes it down. Returns the index used.
int TColorBox::AddColor(TColor color, const QString& name)
{
    // Custom colours go in front of the custom entry, which stays last.
    const int at = count() > 0 && !itemData(CustomEntry()).isValid() ? CustomEntry() : count();
    insertItem(at, Swatch(ToQColor(color)), name, QVariant::fromValue(static_cast<int>(color)));
    return at;
}

TColor TColorBox::Selected() const
{
    // While the custom entry is current, the colour shown before it (FLastIndex) is the answer; an
    // item without data gives clBlack.
    const QVariant data = itemData(currentIndex() == CustomEntry() ? FLastIndex : currentIndex());
    return data.isValid() ? static_cast<TColor>(data.toInt()) : clBlack;
}

void TColorBox::SetSelected(TColor color)
{
    int index = findData(QVariant::fromValue(static_cast<int>(color)));
    // An unlisted colour is named by its upper-case hex form, such as "#1A2B3C", and FLastIndex
    // follows it, so a later cancelled custom pick returns to it.
    if (index < 0) index = AddColor(color, ToQColor(color).name(QColor::HexRgb).toUpper());
    FLastIndex = index;
    setCurrentIndex(index);
}

void TColorBox::Pick(int index)
{
    if (index == CustomEntry()) {
        // With no dialogs set, the answer is empty, as for a cancel: the box returns to the last
        // colour and Change is not emitted.
        const std::optional<QColor> color = FDialogs ? FDialogs->GetColor(this, ToQColor(Selected())) : std::nullopt;
        if (!color) {
            setCurrentIndex(FLastIndex);
            return;
        }
        SetSelected(FromQColor(*color));
    } else {
        FLastIndex = index;
    }
    emit Change();
}
