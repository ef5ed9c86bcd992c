#include "ui/field_text.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include <string_view>

#include "form/field_input.h"

namespace decybel {

namespace {

QString FirstLineOf(const QString& text) {
    const std::u16string_view line = FirstLine(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    return text.left(static_cast<qsizetype>(line.size()));
}

}  // namespace

bool TakenWhole(const QLineEdit* edit, qsizetype inserted, const FieldTakes& takes) {
    return takes(static_cast<std::size_t>(edit->text().size()),
                 static_cast<std::size_t>(edit->selectedText().size()),
                 static_cast<std::size_t>(inserted));
}

void PasteFirstLine(QLineEdit* edit, QClipboard::Mode mode, const FieldTakes& takes) {
    if (edit->isReadOnly()) return;
    const QString text = FirstLineOf(QGuiApplication::clipboard()->text(mode));
    if (!TakenWhole(edit, text.size(), takes)) return;
    if (!text.isEmpty() || edit->hasSelectedText()) edit->insert(text);
}

bool TakeFieldInput(QLineEdit* edit, QEvent* event, const FieldTakes& takes) {
    switch (event->type()) {
        case QEvent::ContextMenu: {
            QMenu* menu = edit->createStandardContextMenu();
            if (!menu) return false;
            // The menu's Paste gives way to one of ours, with its caption, icon and state, that
            // pastes the first line. Later Qt names the item "edit-paste"; Qt 6.4 names none, and
            // there it is the item that shows the paste key after its caption, in any language.
            const QString pasteKey =
                QLatin1Char('\t') +
                QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction* standard : menu->actions()) {
                if (standard->objectName() != QStringLiteral("edit-paste") &&
                    !standard->text().endsWith(pasteKey)) {
                    continue;
                }
                auto* paste = new QAction(standard->icon(), standard->text(), menu);
                paste->setObjectName(standard->objectName());
                paste->setEnabled(standard->isEnabled());
                QObject::connect(paste, &QAction::triggered, edit, [edit, takes] {
                    PasteFirstLine(edit, QClipboard::Clipboard, takes);
                });
                menu->insertAction(standard, paste);
                menu->removeAction(standard);
                break;
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection()) {
                return false;
            }
            edit->deselect();
            PasteFirstLine(edit, QClipboard::Selection, takes);
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QMimeData* data = drop->mimeData();
            if (!data || !data->hasText() || edit->isReadOnly()) return false;
            const QString line = FirstLineOf(data->text());
            // A drop inserts at the mouse, beside the field's text.
            const auto length = static_cast<std::size_t>(edit->text().size());
            const auto inserted = static_cast<std::size_t>(line.size());
            if (!TakesWhole(length, 0, inserted)) {
                drop->ignore();
                // Refused once the drop is over: the source of the drag waits for its answer.
                QTimer::singleShot(0, edit,
                                   [takes, length, inserted] { takes(length, 0, inserted); });
                return true;
            }
            if (line == data->text()) return false;
            QMimeData firstLine;
            firstLine.setText(line);
            QDropEvent copy(drop->position(), drop->possibleActions(), &firstLine, drop->buttons(),
                            drop->modifiers());
            copy.setDropAction(drop->dropAction());
            QCoreApplication::sendEvent(edit, &copy);
            drop->setDropAction(copy.dropAction());
            drop->setAccepted(copy.isAccepted());
            return true;
        }
        case QEvent::InputMethod: {
            // An input method commits its text in one piece, in place of the selection and of
            // the characters it says it replaces: whole, or refused, never cut to what fits.
            auto* input = static_cast<QInputMethodEvent*>(event);
            const QString commit = input->commitString();
            if (commit.isEmpty() || edit->isReadOnly()) return false;
            const auto length = static_cast<std::size_t>(edit->text().size());
            const auto replaced = static_cast<std::size_t>(edit->selectedText().size()) +
                                  static_cast<std::size_t>(qMax(0, input->replacementLength()));
            if (takes(length, qMin(replaced, length), static_cast<std::size_t>(commit.size()))) {
                return false;
            }
            // The composition ends with nothing put in: its text goes from the field's display.
            QInputMethodEvent nothing;
            QCoreApplication::sendEvent(edit, &nothing);
            return true;
        }
        default: return false;
    }
}

bool TypesText(const QKeyEvent& press) {
    const QString text = press.text();
    if (text.isEmpty() || !text.front().isPrint()) return false;
    const Qt::KeyboardModifiers modifiers = press.modifiers();
    return !(modifiers & Qt::ControlModifier) || (modifiers & Qt::AltModifier);
}

}  // namespace decybel
