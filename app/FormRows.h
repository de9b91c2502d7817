// Small builders for the window's form: named controls, and pages of
// label and field rows whose labels name their fields for assistive
// technology.
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <initializer_list>
#include <utility>

namespace Form {

template <class T, class... Args>
T* Named(const char* name, Args&&... args)
{
    T* object = new T(std::forward<Args>(args)...);
    object->setObjectName(QLatin1String(name));
    return object;
}

QLabel* Label(const char* name, const QString& text, Qt::Alignment alignment = Qt::AlignRight);

QLineEdit* Edit(const char* name, int maxLength = 0);

// "* &Phone number :" names its field "Phone number".
QString Caption(const QString& labelText);

// The label names its field for assistive technology too: what the field
// is, whatever it holds; a required field says so.
void Name(QLabel* label, QWidget* field);

// A page with a label column and a field column.
QGridLayout* PageGrid(QWidget* page);

// rowCount() of an empty grid is 1, not 0.
int NextRow(const QGridLayout* grid);

void AddRow(QGridLayout* grid, QLabel* label, QWidget* field);

void TabInOrder(std::initializer_list<QWidget*> controls);

void EndPage(QGridLayout* grid);

}  // namespace Form
