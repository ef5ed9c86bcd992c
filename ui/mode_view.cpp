#include "ui/mode_view.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace decybel {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QWidget* QtModeView::Find(Control control) const {
    return form_->findChild<QWidget*>(QString::fromLatin1(Design(control).name));
}

void QtModeView::SetCaption(Control label, std::string_view text) {
    auto* caption = qobject_cast<QLabel*>(Find(label));
    caption->setText(FromUtf8(text));
    caption->adjustSize();
}

void QtModeView::SetShown(Control control, bool shown) {
    QWidget* widget = Find(control);
    if (!shown && focusHolder_ && widget->window()->focusWidget() == widget) {
        focusHolder_->setFocus(Qt::OtherFocusReason);
    }
    widget->setVisible(shown);
}

void QtModeView::SetChecked(MenuItem item, bool checked) {
    // Only the chosen item is checkable: an unchecked one shows no empty box.
    auto* action = form_->findChild<QAction*>(QString::fromLatin1(Design(item).name));
    action->setCheckable(checked);
    action->setChecked(checked);
}

void QtModeView::SetFieldText(Control field, std::string_view text) {
    // QLineEdit::setText with the text the field shows changes nothing and signals nothing; any
    // other text runs the change handling before setText returns.
    qobject_cast<QLineEdit*>(Find(field))->setText(FromUtf8(text));
}

}  // namespace decybel

namespace decybel {

void QtModeView::CaptionsChanged() { NameFieldsAfterCaptions(fields_); }

}  // namespace decybel
