/*
 * Builds named labels and line edits and lays them out as label and field rows on a two-column
 * grid, where the field column takes the spare width; each label becomes its field's buddy and
 * gives it an accessible name.
 */
#include "app/FormRows.h"

#include <QObject>
#include <QRegularExpression>

namespace Form {

QLabel* Label(const char* name, const QString& text, Qt::Alignment alignment)
{
    auto* label = Named<QLabel>(name, text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QLineEdit* Edit(const char* name, int maxLength)
{
    auto* edit = Named<QLineEdit>(name);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

QString Caption(const QString& labelText)
{
    // The pattern also takes the spaces before the bracket, so "Module shape (&Q) :" becomes
    // "Module shape :" before the colon goes.
    QString text = labelText;
    // A key in brackets, "Module shape (&Q) :", is no part of the name.
    text.remove(QRegularExpression(QStringLiteral("\\s*\\(&.\\)")));
    text.remove(QLatin1Char('&'));
    text.remove(QLatin1Char('*'));
    text.remove(QLatin1Char(':'));
    return text.trimmed();
}

void Name(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    field->setAccessibleName(Caption(label->text()));
    // Only a star at the very start marks a field as required.
    if (label->text().startsWith(QLatin1Char('*'))) field->setAccessibleDescription(QObject::tr("Required"));
}

QGridLayout* PageGrid(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 4);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(1, 1);
    return grid;
}

int NextRow(const QGridLayout* grid)
{
    return grid->count() == 0 ? 0 : grid->rowCount();
}

void AddRow(QGridLayout* grid, QLabel* label, QWidget* field)
{
    const int row = NextRow(grid);
    Name(label, field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

void TabInOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        // Each control is tabbed after the one before it; with one control or none, no order is
        // set.
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void EndPage(QGridLayout* grid)
{
    // The stretch goes to the empty row after the last one, which holds the rows at the top of the
    // page.
    grid->setRowStretch(NextRow(grid), 1);
}

}  // namespace Form
