#include "ui/accessible_names.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace decybel {

namespace {

QString CaptionOf(const QLabel* label) { return label ? label->text() : QString(); }

// The row names stand after a dash ("- pomiar 1"); read aloud, the dash says nothing.
QString WithoutLeadIn(const QString& rowName) {
    QString name = rowName.trimmed();
    if (name.startsWith(u'-')) name = name.mid(1).trimmed();
    return name;
}

}  // namespace

QString AccessibleFieldName(const QString& rowName, const QString& columnHead,
                            const QString& unit) {
    QStringList parts;
    for (const QString& part : {WithoutLeadIn(rowName), columnHead.trimmed(), unit.trimmed()}) {
        if (!part.isEmpty()) parts.push_back(part);
    }
    return parts.join(QStringLiteral(", "));
}

void NameFieldsAfterCaptions(std::span<const CaptionedField> fields) {
    for (const CaptionedField& captioned : fields) {
        const QString name =
            AccessibleFieldName(CaptionOf(captioned.rowName), CaptionOf(captioned.columnHead),
                                CaptionOf(captioned.unit));
        // Setting a name announces it on the accessibility bus; the same name again would only
        // make a screen reader repeat it.
        if (captioned.field->accessibleName() != name) captioned.field->setAccessibleName(name);
    }
}

}  // namespace decybel
