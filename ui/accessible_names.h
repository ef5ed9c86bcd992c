// What a screen reader says for each field of the window: the captions that a sighted user reads
// off the field's row and column, so that the names follow the current calculation.
#pragma once

#include <QString>

#include <span>

class QLabel;
class QLineEdit;

namespace decybel {

// A field with the captions around it: the name of its row, the head of its column and the unit
// beside it. A caption that the field lacks is null.
struct CaptionedField {
    QLineEdit* field = nullptr;
    const QLabel* rowName = nullptr;
    const QLabel* columnHead = nullptr;
    const QLabel* unit = nullptr;
};

// "udział źródła 1, dane, dB": the row's name without the dash that leads it in on the window,
// then the column head and the unit, leaving out those that are empty.
QString AccessibleFieldName(const QString& rowName, const QString& columnHead, const QString& unit);

// Gives each field the name of its captions as they stand now.
void NameFieldsAfterCaptions(std::span<const CaptionedField> fields);

}  // namespace decybel
