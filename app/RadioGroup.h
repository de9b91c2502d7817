// A titled group of radio buttons laid out in columns, addressed by item
// index, as the option panel uses it for zoom, level and alignments.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // Items fill the columns top to bottom, left to right.
    TRadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent = nullptr);

    int Count() const;
    // The selected item, -1 when none is.
    int ItemIndex() const;
    // An index beyond the last selects the last; a negative one clears the
    // selection. Never emits Click.
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const;

signals:
    // The user clicked an item (also the selected one).
    void Click();

private:
    void UpdateTabStop();

    QButtonGroup* FGroup;
};
