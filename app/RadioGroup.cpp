/*
 * Builds one radio button per item into a grid, each numbered in a button group by its item index,
 * which is what ItemIndex and SetItemIndex read and set. User clicks are passed on as Click, and
 * every toggle moves the keyboard tab stop onto the checked button.
 */
#include "app/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), FGroup(new QButtonGroup(this))
{
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(0);
    const int count = static_cast<int>(items.size());
    // Rows are the item count divided by the columns, rounded up: 5 items in 2 columns give 3
    // rows, so item 3 sits at row 0, column 1. With no columns, all items share one column.
    const int rows = columns > 0 ? (count + columns - 1) / columns : count;
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        FGroup->addButton(button, i);
        grid->addWidget(button, rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0);
    }
    connect(FGroup, &QButtonGroup::idClicked, this, &TRadioGroup::Click);
    connect(FGroup, &QButtonGroup::idToggled, this, &TRadioGroup::UpdateTabStop);
    // Nothing is checked yet, so the first button takes the tab stop.
    UpdateTabStop();
}

void TRadioGroup::UpdateTabStop()
{
    // Tab enters the group on its selected item, as on every desktop; the
    // arrow keys move between the items.
    const QList<QAbstractButton*> buttons = FGroup->buttons();
    QAbstractButton* stop = FGroup->checkedButton();
    if (!stop && !buttons.isEmpty()) stop = buttons.first();
    for (QAbstractButton* button : buttons) button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

int TRadioGroup::Count() const
{
    return static_cast<int>(FGroup->buttons().size());
}

int TRadioGroup::ItemIndex() const
{
    return FGroup->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (Count() == 0) return;
    if (index < 0) {
        // An exclusive group refuses to uncheck its checked button.
        FGroup->setExclusive(false);
        for (QAbstractButton* button : FGroup->buttons()) button->setChecked(false);
        FGroup->setExclusive(true);
        return;
    }
    // Clamped to the last button: index 7 with 3 items checks item 2.
    FGroup->button(std::min(index, Count() - 1))->setChecked(true);
}

QRadioButton* TRadioGroup::Button(int index) const
{
    return qobject_cast<QRadioButton*>(FGroup->button(index));
}
