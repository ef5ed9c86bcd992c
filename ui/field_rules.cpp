#include "ui/field_rules.h"

#include <algorithm>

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

QPoint PlaceInside(QPoint designed, QSize outer, const QRect& available) {
    if (available.isEmpty()) return designed;
    const auto fit = [](int place, int length, int start, int areaLength) {
        const int last = start + areaLength - length;  // the last place where it still fits
        return std::max(start, std::min(place, last));
    };
    return {fit(designed.x(), outer.width(), available.x(), available.width()),
            fit(designed.y(), outer.height(), available.y(), available.height())};
}

}  // namespace decybel
