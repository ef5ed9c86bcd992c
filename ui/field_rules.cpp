#include "ui/field_rules.h"

namespace decybel {

bool InsertsNothing(Qt::KeyboardModifiers modifiers, const QString& text) {
    if (!(modifiers & (Qt::AltModifier | Qt::MetaModifier))) return false;
    if ((modifiers & Qt::AltModifier) && (modifiers & Qt::ControlModifier)) return false;
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (!c.isPrint()) return false;
    }
    return true;
}

QString FirstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || text[i] == u'\r') return text.left(i);
    }
    return text;
}

}  // namespace decybel
