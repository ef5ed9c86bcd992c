#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <optional>
#include <string_view>
#include <utility>

#include "form/access_keys.h"
#include "form/field_input.h"
#include "form/mode_layouts.h"
#include "form/window_place.h"
#include "ui/application_title.h"
#include "ui/design_fonts.h"
#include "ui/error_box.h"
#include "ui/field_rules.h"
#include "ui/field_text.h"

namespace decybel {

namespace {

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
        setupUi(this);
    }
    // The controls and menu items by the form's keys, in the tables' order.
    controls_ = {Edit1,   Edit2,         Edit3,   Edit4,   Edit5,   Edit6,   Edit7,   Edit8,
                 Edit9,   Button_koniec, Label1,  Label2,  Label3,  Label4,  Label5,  Label6,
                 Label7,  Label8,        Label9,  Label10, Label11, Label12, Label13, Label14,
                 Label15, Label16,       Label17, Label18, Label19, Label20, Label21, Label22};
    // Funkcja1, the drop-down's title, is its menu's own action.
    items_ = {Funkcja1->menuAction(), SUMA, SREDNIA, EMISJA, PROPAGACJA, N1, Koniec1};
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
    for (std::size_t i = 0; i < kMenuItemCount; ++i) {
        items_[i]->setSeparator(IsSeparator(static_cast<MenuItem>(i)));
        items_[i]->setText(QString::fromStdU16String(MarkedMenuCaption(static_cast<MenuItem>(i))));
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
        connect(items_[i], &QAction::triggered, this, [this, item] { controller_.Chosen(item); });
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
    if (field->isReadOnly()) return;
    const QString text = edit(field->text());
    // Taken whole or refused with a word, as a paste is: the field's limit would cut it silently.
    const auto length = static_cast<std::size_t>(field->text().size());
    if (!controller_.FieldTakes(length, length, static_cast<std::size_t>(text.size()))) return;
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
    const FieldTakes takes = [this](std::size_t length, std::size_t selected,
                                    std::size_t inserted) {
        return controller_.FieldTakes(length, selected, inserted);
    };
    if (field && TakeFieldInput(field, event, takes)) return true;
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    auto* press = static_cast<QKeyEvent*>(event);
    // Qt reports Shift+Tab as Backtab, with or without Shift.
    const TShiftState shift =
        ShiftStateOf(press->modifiers()) | (press->key() == Qt::Key_Backtab ? ssShift : 0);
    if (controller_.KeyDown(VirtualKeyOf(press->key()), shift)) return true;
    if (field && press->matches(QKeySequence::Paste)) {
        PasteFirstLine(field, QClipboard::Clipboard, takes);
        return true;
    }
    // Alt, Meta or Super with a printable key inserts nothing; the menu's keys still work.
    if (field && InsertsNothing(press->modifiers(), press->text())) return true;
    // A key that a full field cannot take is refused as a paste would be, not dropped unseen.
    return field && !field->isReadOnly() && TypesText(*press) &&
           !TakenWhole(field, press->text().size(), takes);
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
