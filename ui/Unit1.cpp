#include "ui/Unit1.h"

#include "ui_Unit1.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "form/access_keys.h"
#include "form/field_input.h"
#include "form/window_place.h"
#include "ui/application_title.h"
#include "ui/error_box.h"
#include "ui/field_rules.h"

namespace decybel {

namespace {

// The window was drawn for the fonts of one system. Where they are missing, the metric twin of
// Arial stands in for both: it keeps the widths of the captions that the layout was drawn for.
void RegisterFontSubstitutes() {
    static const bool registered = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)registered;
}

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

void UseDesignPixelHeights(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->testAttribute(Qt::WA_SetFont)) continue;
        const QFont font = AtDesignPixelHeight(widget->font());
        if (font != widget->font()) widget->setFont(font);
    }
}

// While the form is built, each control lays out its text as soon as it is given a font (a
// field even while it is created, in the font it inherits). Giving every font of the form its
// final face and height the moment it is set spares those layouts the fonts that are never
// shown, and Qt their lookup.
class FinalFontsWhileBuilt : public QObject {
public:
    explicit FinalFontsWhileBuilt(QWidget* form) : form_(form) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    FinalFontsWhileBuilt(const FinalFontsWhileBuilt&) = delete;
    FinalFontsWhileBuilt& operator=(const FinalFontsWhileBuilt&) = delete;
    ~FinalFontsWhileBuilt() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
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

private:
    QWidget* form_;
};

// The captions were drawn for the widths of Arial (or of its metric twin). In a face with wider
// letters (DejaVu, where nothing else is installed) a caption would run under the field beside it,
// and "udział źródła 1" would lose its digit: such a caption is fitted to its text and then
// made smaller, a pixel of height at a time, until it ends before every field. A hidden field
// leaves its place free: the propagation's formula runs across the hidden share column.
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

// A selection stays in a field while its window is inactive (behind an error box, say); it is
// not drawn then, as it is not drawn in a field without the focus.
void HideSelectionWhileInactive(QLineEdit* edit) {
    QPalette palette = edit->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight,
                     palette.brush(QPalette::Inactive, QPalette::Base));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     palette.brush(QPalette::Inactive, QPalette::Text));
    edit->setPalette(palette);
}

// Tells the user that a field cannot take a text whole; the argument is the length the field
// would have had with it.
using Refusal = std::function<void(std::size_t)>;

QString FirstLineOf(const QString& text) {
    const std::u16string_view line = FirstLine(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    return text.left(static_cast<qsizetype>(line.size()));
}

// Whether the field can take `inserted` characters in place of its selection whole; when not,
// the refusal is told and the field stays as it was: cut to what fits, the text would be another
// number.
bool TakenWhole(const QLineEdit* edit, qsizetype inserted, const Refusal& refuse) {
    const auto length = static_cast<std::size_t>(edit->text().size());
    const auto selected = static_cast<std::size_t>(edit->selectedText().size());
    const auto added = static_cast<std::size_t>(inserted);
    if (TakesWhole(length, selected, added)) return true;
    refuse(length - selected + added);
    return false;
}

// Inserts into a field what a paste brings, up to its first line break, whole or not at all.
void PasteFirstLine(QLineEdit* edit, QClipboard::Mode mode, const Refusal& refuse) {
    if (edit->isReadOnly()) return;
    const QString text = FirstLineOf(QGuiApplication::clipboard()->text(mode));
    if (!TakenWhole(edit, text.size(), refuse)) return;
    if (!text.isEmpty() || edit->hasSelectedText()) edit->insert(text);
}

// The paths by which a field takes text other than typing: its context menu's Paste, the
// middle button's paste of the X11 selection, and a drop. Each keeps the first line only.
bool TakeFieldInput(QLineEdit* edit, QEvent* event, const Refusal& refuse) {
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
                QObject::connect(paste, &QAction::triggered, edit, [edit, refuse] {
                    PasteFirstLine(edit, QClipboard::Clipboard, refuse);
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
            PasteFirstLine(edit, QClipboard::Selection, refuse);
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QMimeData* data = drop->mimeData();
            if (!data || !data->hasText() || edit->isReadOnly()) return false;
            const QString line = FirstLineOf(data->text());
            // A drop inserts at the mouse, beside the field's text.
            const auto length = static_cast<std::size_t>(edit->text().size());
            if (!TakesWhole(length, 0, static_cast<std::size_t>(line.size()))) {
                drop->ignore();
                // Told once the drop is over: the source of the drag waits for its answer.
                const std::size_t wouldHold = length + static_cast<std::size_t>(line.size());
                QTimer::singleShot(0, edit, [refuse, wouldHold] { refuse(wouldHold); });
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
        default: return false;
    }
}

// Whether a key press types its text into a field, as the line edit takes it: printable text,
// without Ctrl (Ctrl's keys are the field's commands).
bool TypesText(const QKeyEvent& press) {
    const QString text = press.text();
    if (text.isEmpty() || !text.front().isPrint()) return false;
    const Qt::KeyboardModifiers modifiers = press.modifiers();
    return !(modifiers & Qt::ControlModifier) || (modifiers & Qt::AltModifier);
}

// The virtual-key code of a key that the form's keyboard rules tell apart; 0 for any other.
std::uint16_t VirtualKeyOf(int key) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return vkTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return vkReturn;
        default: return 0;
    }
}

// Of the modifiers only Shift, Ctrl and Alt count: the keypad bit of the keypad's Enter does not.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    return shift;
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), controller_(*this, ApplicationTitle().toStdString()) {
    RegisterFontSubstitutes();
    ServeFieldsToAssistiveTechnologies();
    {
        const FinalFontsWhileBuilt finalFonts(this);
        Ui::TForm1 form;
        form.setupUi(this);
        Edit1 = form.Edit1;
        Edit4 = form.Edit4;
        Edit2 = form.Edit2;
        Edit3 = form.Edit3;
        Label1 = form.Label1;
        Label2 = form.Label2;
        Label3 = form.Label3;
        Label4 = form.Label4;
        Label5 = form.Label5;
        Label6 = form.Label6;
        Label7 = form.Label7;
        Label8 = form.Label8;
        Label9 = form.Label9;
        Label10 = form.Label10;
        Label11 = form.Label11;
        Edit5 = form.Edit5;
        Label12 = form.Label12;
        Label13 = form.Label13;
        Label14 = form.Label14;
        Label15 = form.Label15;
        Edit6 = form.Edit6;
        Edit7 = form.Edit7;
        Edit8 = form.Edit8;
        Edit9 = form.Edit9;
        Label16 = form.Label16;
        Label17 = form.Label17;
        Label18 = form.Label18;
        Label19 = form.Label19;
        Label20 = form.Label20;
        Label21 = form.Label21;
        Button_koniec = form.Button_koniec;
        Label22 = form.Label22;
        MainMenu1 = form.MainMenu1;
        Funkcja1 = form.Funkcja1;
        SUMA = form.SUMA;
        SREDNIA = form.SREDNIA;
        EMISJA = form.EMISJA;
        PROPAGACJA = form.PROPAGACJA;
        N1 = form.N1;
        Koniec1 = form.Koniec1;
        centralwidget = form.centralwidget;
    }
    for (std::size_t i = 0; i < kControlCount; ++i) {
        controls_[i] = findChild<QWidget*>(QString::fromLatin1(kControls[i].name));
    }
    for (std::size_t i = 0; i < kMenuItemCount; ++i) {
        items_[i] = findChild<QAction*>(QString::fromLatin1(kMenu[i].name));
    }
    UseDesignPixelHeights(centralwidget);
    const QList<QLineEdit*> fields = centralwidget->findChildren<QLineEdit*>();
    for (QLabel* label : centralwidget->findChildren<QLabel*>()) FitCaption(label, fields);
    for (QLineEdit* edit : centralwidget->findChildren<QLineEdit*>()) {
        HideSelectionWhileInactive(edit);
        edit->setMaxLength(static_cast<int>(kLongestFieldText));
    }
    // Captions are painted on the form beneath the fields and pass every click on, whatever
    // width another font gives them.
    for (QLabel* label : centralwidget->findChildren<QLabel*>()) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->lower();
    }
    // A mode item shows a check mark when chosen and nothing when not.
    for (const MenuItem item : kModeItems) {
        QAction* action = items_[static_cast<std::size_t>(item)];
        action->setCheckable(action->isChecked());
    }
    // The captions with their access keys; a separator line has none, which Qt would otherwise
    // draw as a section title.
    Funkcja1->setTitle(QString::fromStdU16String(MarkedMenuCaption(MenuItem::Funkcja1)));
    for (std::size_t i = 0; i < kMenuItemCount; ++i) {
        QAction* action = items_[i];
        if (!action) continue;  // Funkcja1 is the drop-down's title
        action->setSeparator(IsSeparator(static_cast<MenuItem>(i)));
        action->setText(QString::fromStdU16String(MarkedMenuCaption(static_cast<MenuItem>(i))));
    }

    // A fixed single border with system menu, minimize and close boxes, no maximize box; the
    // client area stays 410 x 279 below the menu bar whatever height the menu bar takes.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Sized now, the window is not resized when shown, which would make Qt ask for the place as
    // that of the client area again.
    layout()->activate();
    PlaceOnScreen();

    errorPresenter_ = [this](const QString& title, const QString& text) {
        decybel::ShowErrorBox(this, title, text);
    };
    controller_.Created();

    // Every event goes to the controller by its key, which knows the handler the form binds to
    // it. Bound only now that the form's texts are in place: loading them raises no change.
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        if (auto* field = qobject_cast<QLineEdit*>(controls_[i])) {
            connect(field, &QLineEdit::textChanged, this,
                    [this, control] { controller_.Changed(control); });
        } else if (auto* button = qobject_cast<QPushButton*>(controls_[i])) {
            connect(button, &QPushButton::clicked, this,
                    [this, control] { controller_.Clicked(control); });
        }
    }
    for (std::size_t i = 0; i < kMenuItemCount; ++i) {
        const auto item = static_cast<MenuItem>(i);
        if (items_[i]) {
            connect(items_[i], &QAction::triggered, this,
                    [this, item] { controller_.Chosen(item); });
        }
    }
    for (std::size_t i = 0; i < kTabOrderCount; ++i) controls_[i]->installEventFilter(this);
}

TForm1::~TForm1() = default;

void TForm1::SetErrorPresenter(ErrorPresenter presenter) { errorPresenter_ = std::move(presenter); }

QPoint TForm1::PlaceOfFrame() const {
    const QScreen* where = screen();
    const QPoint designed(kWindow.left, kWindow.top);
    if (!where) return designed;
    const QWindow* native = windowHandle();
    const QSize outer = size().grownBy(native ? native->frameMargins() : QMargins());
    QRect available = where->availableGeometry();
    // At a display scale other than 1 Qt rounds the frame's size (a border of one screen pixel
    // is none at scale 3), the window's size and its place each to whole pixels, which can take
    // the frame's far edges a pixel or two past the area's: a window at that edge keeps two
    // pixels from it.
    if (where->devicePixelRatio() != 1.0) available.adjust(0, 0, -2, -2);
    const ScreenPoint fitted =
        PlaceInside({designed.x(), designed.y()}, {outer.width(), outer.height()},
                    {available.x(), available.y(), available.width(), available.height()});
    return {fitted.x, fitted.y};
}

void TForm1::PlaceOnScreen() {
    if (!screen()) return;
    // The place is that of the frame's corner. Before the window exists, a move places the frame,
    // and the window then asks the window manager to put the frame's corner there (north-west
    // gravity): it opens at its place, with no move when it is framed, however late that is.
    // The form's own geometry names the same point as the client area's place: moved even so.
    const QPoint place = PlaceOfFrame();
    if (QWindow* native = windowHandle()) {
        native->setFramePosition(place);
    } else {
        move(place);
    }
}

QWidget* TForm1::ActiveControl() const {
    const std::optional<Control> focused = Focused();
    return focused ? Widget(*focused) : nullptr;
}

void TForm1::UpdateDecimalSeparator() { controller_.RegionalSettingsChanged(); }

void TForm1::TakeAssistiveEdit(QLineEdit* field, const AssistiveEdit& edit) {
    // While an error box holds the window a key pressed does not reach a field, and neither does
    // a text set by a screen reader: the field would show a number that no handler took in.
    if (controller_.ErrorShown() || field->isReadOnly()) return;
    const QString text = edit(field->text());
    // Taken whole or refused with a word, as a paste is: the field's limit would cut it silently.
    const auto length = static_cast<std::size_t>(field->text().size());
    if (!TakesWhole(length, length, static_cast<std::size_t>(text.size()))) {
        controller_.TextRefused(static_cast<std::size_t>(text.size()));
        return;
    }
    // Changed as typing changes it, the text runs its change handling now, in this event.
    field->setText(text);
}

bool TForm1::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
            // A window manager has framed the window when Qt learns the frame's size, with the
            // move of the client area into the frame. The frame's corner is then where it was
            // asked for; only where the frame makes the window too large for the screen at that
            // place does it go further in, once. After that the window stays where the user
            // puts it.
            if (!framed_ && windowHandle() && !windowHandle()->frameMargins().isNull()) {
                framed_ = true;
                if (frameGeometry().topLeft() != PlaceOfFrame()) PlaceOnScreen();
            }
            break;
        case QEvent::WindowActivate: controller_.Activated(); break;
        case QEvent::LocaleChange: controller_.RegionalSettingsChanged(); break;
        default: break;
    }
    return QMainWindow::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Alt opens the menu bar by the keyboard, and Qt hands the bar the focus for it: a field
    // would drop its selection then, so that after the menu typing no longer replaced the text.
    // Using the menu leaves a field as it was, as it does with the mouse.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason &&
        qobject_cast<QLineEdit*>(watched)) {
        QFocusEvent asForAMenu(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(watched, &asForAMenu);
        return true;
    }
    auto* const field = qobject_cast<QLineEdit*>(watched);
    const Refusal refuse = [this](std::size_t wouldHold) { controller_.TextRefused(wouldHold); };
    if (field && TakeFieldInput(field, event, refuse)) return true;
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    auto* press = static_cast<QKeyEvent*>(event);
    // Qt reports Shift+Tab as Backtab, with or without Shift.
    const TShiftState shift =
        ShiftStateOf(press->modifiers()) | (press->key() == Qt::Key_Backtab ? ssShift : 0);
    if (controller_.KeyDown(VirtualKeyOf(press->key()), shift)) return true;
    if (field && press->matches(QKeySequence::Paste)) {
        PasteFirstLine(field, QClipboard::Clipboard, refuse);
        return true;
    }
    // Alt, Meta or Super with a printable key inserts nothing; the menu's keys still work.
    if (field && InsertsNothing(press->modifiers(), press->text())) return true;
    // A key that a full field cannot take is refused as a paste would be, not dropped unseen.
    return field && !field->isReadOnly() && TypesText(*press) &&
           !TakenWhole(field, press->text().size(), refuse);
}

bool TForm1::focusNextPrevChild(bool next) {
    SelectNextControl(!next);
    return true;
}

void TForm1::FormActivate(QObject*) { controller_.FormActivate(); }
void TForm1::Edit1Change(QObject*) { controller_.Edit1Change(); }
void TForm1::Edit2Change(QObject*) { controller_.Edit2Change(); }
void TForm1::Edit3Change(QObject*) { controller_.Edit3Change(); }
void TForm1::Edit4Change(QObject*) { controller_.Edit4Change(); }
void TForm1::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift) {
    controller_.FormKeyDown(VirtualKeyOf(Key), ShiftStateOf(Shift));
}
void TForm1::Button_koniecClick(QObject*) { controller_.Button_koniecClick(); }
void TForm1::SUMAClick(QObject*) { controller_.SUMAClick(); }
void TForm1::SREDNIAClick(QObject*) { controller_.SREDNIAClick(); }
void TForm1::EMISJAClick(QObject*) { controller_.EMISJAClick(); }
void TForm1::PROPAGACJAClick(QObject*) { controller_.PROPAGACJAClick(); }
void TForm1::Koniec1Click(QObject*) { controller_.Koniec1Click(); }

std::string TForm1::Text(Control control) const {
    QWidget* widget = Widget(control);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    return static_cast<QPushButton*>(widget)->text().toStdString();
}

void TForm1::SetText(Control control, std::string_view text) {
    const QString shown = FromUtf8(text);
    if (auto* label = qobject_cast<QLabel*>(Widget(control))) {
        label->setText(shown);
        FitCaption(label, centralwidget->findChildren<QLineEdit*>());
        return;
    }
    // QLineEdit::setText with the text the field shows changes nothing and signals nothing; any
    // other text runs the change handling before setText returns. The text is shown from its
    // first character, as the designed system shows a text set by the program.
    auto* field = static_cast<QLineEdit*>(Widget(control));
    if (field->text() == shown) return;
    field->setText(shown);
    field->setCursorPosition(0);
}

void TForm1::SetShown(Control control, bool shown) {
    QWidget* widget = Widget(control);
    // The client area keeps the focus that a hidden field gives up, and is no control: no field
    // is focused until the user picks one.
    if (!shown && focusWidget() == widget) centralwidget->setFocus(Qt::OtherFocusReason);
    const bool wasHidden = widget->isHidden();
    widget->setVisible(shown);
    // A field shown or hidden takes or frees the place of the captions beside it.
    if (qobject_cast<QLineEdit*>(widget) && widget->isHidden() != wasHidden) {
        const QList<QLineEdit*> fields = centralwidget->findChildren<QLineEdit*>();
        for (QLabel* label : centralwidget->findChildren<QLabel*>()) FitCaption(label, fields);
    }
}

bool TForm1::Shown(Control control) const { return !Widget(control)->isHidden(); }

std::optional<Control> TForm1::Focused() const {
    QWidget* focused = focusWidget();
    for (std::size_t i = 0; i < kTabOrderCount; ++i) {
        if (controls_[i] == focused) return static_cast<Control>(i);
    }
    return std::nullopt;
}

bool TForm1::Qualifies(Control control) const {
    const QWidget* widget = Widget(control);
    return widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

void TForm1::Focus(Control control) { Widget(control)->setFocus(Qt::TabFocusReason); }

void TForm1::SelectAll(Control field) { static_cast<QLineEdit*>(Widget(field))->selectAll(); }

void TForm1::SetChecked(MenuItem item, bool checked) {
    // Only the chosen item is checkable: an unchecked one shows no empty box.
    QAction* action = items_[static_cast<std::size_t>(item)];
    action->setCheckable(checked);
    action->setChecked(checked);
}

void TForm1::SetAccessibleName(Control field, std::string_view name) {
    Widget(field)->setAccessibleName(FromUtf8(name));
}

std::string TForm1::RegionalDecimalSeparator() const {
    return QLocale::system().decimalPoint().toStdString();
}

ErrorBoxState TForm1::ShowErrorBox(std::string_view title, std::string_view text) {
    if (errorPresenter_) errorPresenter_(FromUtf8(title), FromUtf8(text));
    return ErrorBoxState::Closed;
}

void TForm1::Quit() { QCoreApplication::exit(0); }

}  // namespace decybel
