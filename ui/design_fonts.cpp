#include "ui/design_fonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace decybel {

namespace {

// The face that Qt will draw a family of the form with: the family itself where it is
// installed, else the stand-in where that is. Naming the installed face spares Qt a failed
// lookup and fontconfig's fallback search (a few milliseconds of start-up) for the same result;
// where neither is installed the form's name stays and fontconfig picks as before.
QString InstalledFace(const QString& family) {
    if (!QFontDatabase::styles(family).isEmpty()) return family;
    const QStringList standIns = QFont::substitutes(family);
    for (const QString& standIn : standIns) {
        if (!QFontDatabase::styles(standIn).isEmpty()) return standIn;
    }
    return family;
}

// The form gives its fonts in points at 96 dots per inch. Holding them as pixel heights keeps
// the designed character heights on any screen; Qt's display scaling then scales fonts,
// positions and sizes together.
QFont AtDesignPixelHeight(QFont font) {
    if (font.pointSizeF() > 0) font.setPixelSize(qRound(font.pointSizeF() * 96.0 / 72.0));
    if (!font.families().isEmpty()) font.setFamilies({InstalledFace(font.families().front())});
    return font;
}

}  // namespace

void RegisterFontSubstitutes() {
    static const bool registered = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)registered;
}

void UseDesignPixelHeights(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->testAttribute(Qt::WA_SetFont)) continue;
        const QFont font = AtDesignPixelHeight(widget->font());
        if (font != widget->font()) widget->setFont(font);
    }
}

void FitCaption(QLabel* caption, const QList<QLineEdit*>& fields) {
    static const char* const kDesignHeight = "decybel_design_pixel_size";
    QFont font = caption->font();
    if (!caption->property(kDesignHeight).isValid()) {
        caption->setProperty(kDesignHeight, font.pixelSize());
    } else if (font.pixelSize() != caption->property(kDesignHeight).toInt()) {
        font.setPixelSize(caption->property(kDesignHeight).toInt());
        caption->setFont(font);
    }
    caption->adjustSize();
    const auto underAField = [&] {
        for (const QLineEdit* field : fields) {
            if (!field->isHidden() && caption->geometry().intersects(field->geometry())) {
                return true;
            }
        }
        return false;
    };
    constexpr int kSmallestHeight = 8;
    while (font.pixelSize() > kSmallestHeight && underAField()) {
        font.setPixelSize(font.pixelSize() - 1);
        caption->setFont(font);
        caption->adjustSize();
    }
}

FinalFontsWhileBuilt::FinalFontsWhileBuilt(QWidget* form) : form_(form) {
    QCoreApplication::instance()->installEventFilter(this);
}

FinalFontsWhileBuilt::~FinalFontsWhileBuilt() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool FinalFontsWhileBuilt::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FontChange || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->testAttribute(Qt::WA_SetFont) ||
        (widget != form_ && !form_->isAncestorOf(widget))) {
        return false;
    }
    const QFont font = AtDesignPixelHeight(widget->font());
    if (font == widget->font()) return false;
    widget->setFont(font);  // tells the widget of its final font itself
    return true;
}

}  // namespace decybel
