// A drop-down list of named colours with their swatches and a "Custom..."
// entry that asks for any other colour.
#pragma once

#include "image/Font.h"

#include <QComboBox>

class TDialogs;

class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget* parent = nullptr);

    // The custom entry asks through these dialogs; without them it does nothing.
    void SetDialogs(TDialogs* dialogs) { FDialogs = dialogs; }

    TColor Selected() const;
    // A colour not in the list joins it as a custom item. Never emits Change.
    void SetSelected(TColor color);

signals:
    // The user picked a colour (a named one, or a custom one confirmed in
    // the colour dialog).
    void Change();

private:
    void Pick(int index);
    int CustomEntry() const { return count() - 1; }
    int AddColor(TColor color, const QString& name);

    TDialogs* FDialogs = nullptr;
    int FLastIndex = 0;
};
