// The fonts of the form on a system that may lack them: the stand-in faces, the designed
// character heights in pixels, and captions fitted to their texts beside the fields.
#pragma once

#include <QList>
#include <QObject>

class QEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace decybel {

// The window was drawn for the fonts of one system. Where they are missing, the metric twin of
// Arial stands in for both: it keeps the widths of the captions that the layout was drawn for.
void RegisterFontSubstitutes();

// Every font set in the form, `root` and its children, at the pixel height of its designed size
// at 96 dots per inch and in the face Qt will draw it with.
void UseDesignPixelHeights(QWidget* root);

// While the form is built, each control lays out its text as soon as it is given a font (a
// field even while it is created, in the font it inherits). Giving every font of the form its
// final face and height the moment it is set spares those layouts the fonts that are never
// shown, and Qt their lookup. Lives while the form is built.
class FinalFontsWhileBuilt : public QObject {
public:
    explicit FinalFontsWhileBuilt(QWidget* form);
    FinalFontsWhileBuilt(const FinalFontsWhileBuilt&) = delete;
    FinalFontsWhileBuilt& operator=(const FinalFontsWhileBuilt&) = delete;
    ~FinalFontsWhileBuilt() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
};

// The captions were drawn for the widths of Arial (or of its metric twin). In a face with wider
// letters (DejaVu, where nothing else is installed) a caption would run under the field beside
// it, and "udział źródła 1" would lose its digit: such a caption is fitted to its text and then
// made smaller, a pixel of height at a time, until it ends before every field. A hidden field
// leaves its place free: the propagation's formula runs across the hidden share column.
void FitCaption(QLabel* caption, const QList<QLineEdit*>& fields);

}  // namespace decybel
