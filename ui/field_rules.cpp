/*
 * Decides from modifiers and text alone whether a key press types nothing.
 */
#include "ui/field_rules.h"

namespace decybel {

bool InsertsNothing(Qt::KeyboardModifiers modifiers, const QString& text) {
    if (!(modifiers & (Qt::AltModifier | Qt::MetaModifier))) return false;
    if ((modifiers & Qt::AltModifier) && (modifiers & Qt::ControlModifier)) return false;
    // Empty text would otherwise skip the loop and yield true.
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (!c.isPrint()) return false;
    }
    return true;
}

}  // namespace decybel
