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

#include "core/errors.h"
#include "core/number_text.h"
#include "form/access_keys.h"
#include "form/entry_separator.h"
#include "form/error_text.h"
#include "form/field_input.h"
#include "form/focus_search.h"
#include "form/mode_layouts.h"
#include "form/window_place.h"
#include "ui/application_title.h"
#include "ui/error_box.h"
#include "ui/field_rules.h"
#include "ui/mode_view.h"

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

// Each level of the menu gives its items their access keys from their captions; every
// drop-down is a level of its own.
void GiveAccessKeys(const QList<QAction*>& items) {
    QList<QAction*> level;
    std::vector<std::u16string> captions;
    for (QAction* item : items) {
        if (item->isSeparator()) continue;
        level.push_back(item);
        captions.push_back(item->text().toStdU16String());
    }
    const std::vector<std::u16string> marked = WithAccessKeys(captions);
    for (qsizetype i = 0; i < level.size(); ++i) {
        level[i]->setText(QString::fromStdU16String(marked[static_cast<std::size_t>(i)]));
        if (QMenu* dropDown = level[i]->menu()) GiveAccessKeys(dropDown->actions());
    }
}

// An item captioned "-" is a separator line. Qt would draw its caption as a section title.
void MakeSeparators(QMenu* menu) {
    for (QAction* item : menu->actions()) {
        if (item->text() == QStringLiteral("-")) {
            item->setSeparator(true);
            item->setText(QString());
        }
    }
}

// The designed place of the window's outer top-left corner, frame included.
constexpr QPoint kDesignedPlace(769, 289);

// Runs a step of the window's input handling under the window's dispatch, which shows its
// failure in an error box.
using Dispatcher = std::function<void(const std::function<void()>&)>;

QString FirstLineOf(const QString& text) {
    const std::u16string_view line = FirstLine(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    return text.left(static_cast<qsizetype>(line.size()));
}

// A text that the field cannot take whole in place of its selection is refused, with the box,
// and the field stays as it was: cut to what fits, it would be another number.
void RequireTakenWhole(const QLineEdit* edit, qsizetype inserted) {
    const auto length = static_cast<std::size_t>(edit->text().size());
    const auto selected = static_cast<std::size_t>(edit->selectedText().size());
    const auto added = static_cast<std::size_t>(inserted);
    if (!TakesWhole(length, selected, added)) {
        throw Exception(TooLongForFieldMessage(length - selected + added));
    }
}

// Inserts into a field what a paste brings, up to its first line break, whole or not at all.
void PasteFirstLine(QLineEdit* edit, QClipboard::Mode mode) {
    if (edit->isReadOnly()) return;
    const QString text = FirstLineOf(QGuiApplication::clipboard()->text(mode));
    RequireTakenWhole(edit, text.size());
    if (!text.isEmpty() || edit->hasSelectedText()) edit->insert(text);
}

// The paths by which a field takes text other than typing: its context menu's Paste, the
// middle button's paste of the X11 selection, and a drop. Each keeps the first line only.
bool TakeFieldInput(QLineEdit* edit, QEvent* event, const Dispatcher& dispatch) {
    switch (event->type()) {
        case QEvent::ContextMenu: {
            QMenu* menu = edit->createStandardContextMenu();
            if (!menu) return false;
            // The menu's Paste is the item bound to the field's paste(): it is bound to ours
            // instead.
            for (QAction* item : menu->actions()) {
                // Qt 6.4 binds it by name, later ones by function pointer.
                const bool byName =
                    QObject::disconnect(item, SIGNAL(triggered()), edit, SLOT(paste()));
                if (QObject::disconnect(item, &QAction::triggered, edit, &QLineEdit::paste) ||
                    byName) {
                    QObject::connect(item, &QAction::triggered, edit, [edit, dispatch] {
                        dispatch([edit] { PasteFirstLine(edit, QClipboard::Clipboard); });
                    });
                }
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
            dispatch([edit] { PasteFirstLine(edit, QClipboard::Selection); });
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QMimeData* data = drop->mimeData();
            if (!data || !data->hasText() || edit->isReadOnly()) return false;
            const QString line = FirstLineOf(data->text());
            // A drop inserts at the mouse, in place of nothing or of a selection it is dropped
            // on: the field is to hold no more than with the selection replaced.
            const auto length = static_cast<std::size_t>(edit->text().size());
            if (!TakesWhole(length, 0, static_cast<std::size_t>(line.size()))) {
                drop->ignore();
                // Shown once the drop is over: the source of the drag waits for its answer.
                const std::string message = TooLongForFieldMessage(length + line.size());
                QTimer::singleShot(0, edit, [dispatch, message] {
                    dispatch([&message] { throw Exception(message); });
                });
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

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Of the modifiers only Shift, Ctrl and Alt count: the keypad bit of the keypad's Enter does not.
Qt::KeyboardModifiers CountedModifiers(Qt::KeyboardModifiers modifiers) {
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// The field's text as the core reads it, UTF-8.
std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

template <class Handler>
void TForm1::Dispatch(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        PresentError(failure);
    }
}

template <class Sender>
auto TForm1::Guarded(void (TForm1::*handler)(QObject*), Sender* sender) {
    return [this, handler, sender] { Dispatch([&] { (this->*handler)(sender); }); };
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    RegisterFontSubstitutes();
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
    UseDesignPixelHeights(centralwidget);
    for (QLabel* label : centralwidget->findChildren<QLabel*>()) label->adjustSize();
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
    for (QAction* item : {SUMA, SREDNIA, EMISJA, PROPAGACJA}) item->setCheckable(item->isChecked());
    // A screen reader names each field after the captions of its row and column, from the start.
    NameFieldsAfterCaptions(CaptionedFields());
    MakeSeparators(Funkcja1);
    GiveAccessKeys(MainMenu1->actions());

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
        ShowErrorBox(this, title, text);
    };
    (void)ApplicationTitle();  // fixed from now on
    UpdateDecimalSeparator();

    // Bound only now that the form's texts are in place: loading them raises no change.
    connect(Edit1, &QLineEdit::textChanged, this, Guarded(&TForm1::Edit1Change, Edit1));
    connect(Edit2, &QLineEdit::textChanged, this, Guarded(&TForm1::Edit2Change, Edit2));
    connect(Edit3, &QLineEdit::textChanged, this, Guarded(&TForm1::Edit3Change, Edit3));
    connect(Edit4, &QLineEdit::textChanged, this, Guarded(&TForm1::Edit4Change, Edit4));
    connect(Button_koniec, &QPushButton::clicked, this,
            Guarded(&TForm1::Button_koniecClick, Button_koniec));
    connect(SUMA, &QAction::triggered, this, Guarded(&TForm1::SUMAClick, SUMA));
    connect(SREDNIA, &QAction::triggered, this, Guarded(&TForm1::SREDNIAClick, SREDNIA));
    connect(EMISJA, &QAction::triggered, this, Guarded(&TForm1::EMISJAClick, EMISJA));
    connect(PROPAGACJA, &QAction::triggered, this, Guarded(&TForm1::PROPAGACJAClick, PROPAGACJA));
    connect(Koniec1, &QAction::triggered, this, Guarded(&TForm1::Koniec1Click, Koniec1));
    for (QWidget* control : TabOrder()) control->installEventFilter(this);
}

TForm1::~TForm1() = default;

void TForm1::SetErrorPresenter(ErrorPresenter presenter) { errorPresenter_ = std::move(presenter); }

void TForm1::PresentError(const std::exception& failure) {
    const auto* own = dynamic_cast<const Exception*>(&failure);
    // The whole message, as typed: a NUL pasted into a field does not end the text of the box.
    const std::string text = ErrorBoxText(own ? std::string_view(own->Message()) : failure.what());
    if (errorPresenter_) {
        errorPresenter_(ApplicationTitle(),
                        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
}

void TForm1::ShowResults(const std::optional<ShownTexts>& texts) {
    if (!texts) return;
    // Writing these fields starts nothing: only the input fields carry change handling. Each is
    // shown from its first character, as the designed system shows a text set by the program.
    auto show = [](QLineEdit* field, const std::string& text) {
        field->setText(QString::fromStdString(text));
        field->setCursorPosition(0);
    };
    show(Edit5, texts->result);
    if (!texts->shares) return;
    QLineEdit* const shareFields[] = {Edit6, Edit7, Edit8, Edit9};
    for (std::size_t i = 0; i < texts->shares->size(); ++i) {
        show(shareFields[i], (*texts->shares)[i]);
    }
}

QPoint TForm1::PlaceOfFrame() const {
    const QScreen* where = screen();
    if (!where) return kDesignedPlace;
    const QWindow* native = windowHandle();
    const QSize outer = size().grownBy(native ? native->frameMargins() : QMargins());
    QRect available = where->availableGeometry();
    // At a display scale other than 1 Qt rounds the frame's size (a border of one screen pixel
    // is none at scale 3), the window's size and its place each to whole pixels, which can take
    // the frame's far edges a pixel or two past the area's: a window at that edge keeps two
    // pixels from it.
    if (where->devicePixelRatio() != 1.0) available.adjust(0, 0, -2, -2);
    const ScreenPoint fitted =
        PlaceInside({kDesignedPlace.x(), kDesignedPlace.y()}, {outer.width(), outer.height()},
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

std::array<QWidget*, 10> TForm1::TabOrder() const {
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Button_koniec};
}

QWidget* TForm1::ActiveControl() const {
    QWidget* focused = focusWidget();
    for (QWidget* control : TabOrder()) {
        if (control == focused) return control;
    }
    return nullptr;
}

void TForm1::SelectNextControl(bool backward) {
    const std::array<QWidget*, 10> controls = TabOrder();
    std::array<bool, 10> qualifies{};
    std::optional<std::size_t> current;
    QWidget* const active = ActiveControl();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QWidget* control = controls[i];
        qualifies[i] = control->isVisible() && control->isEnabled() &&
                       (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        if (control == active) current = i;
    }
    const std::optional<std::size_t> found = FindNextFocus(qualifies, current, backward);
    if (!found) return;
    QWidget* next = controls[*found];
    next->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(next)) edit->selectAll();
}

void TForm1::UpdateDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    DecimalSeparator = EntrySeparatorOf(std::u16string_view(
        reinterpret_cast<const char16_t*>(point.utf16()), static_cast<std::size_t>(point.size())));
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
        case QEvent::WindowActivate:
            // Only the first activation counts: coming back from an error box or from another
            // program keeps the calculation that the user chose.
            if (!activated_) {
                activated_ = true;
                if (!ActiveControl()) SelectNextControl(false);
                Dispatch([this] { FormActivate(this); });
            }
            break;
        case QEvent::LocaleChange: UpdateDecimalSeparator(); break;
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
    const Dispatcher dispatch = [this](const std::function<void()>& step) { Dispatch(step); };
    if (field && TakeFieldInput(field, event, dispatch)) return true;
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    auto* press = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = CountedModifiers(press->modifiers());
    // Tab and Shift+Tab are the keyboard navigation's own (focusNextPrevChild).
    if ((press->key() == Qt::Key_Tab || press->key() == Qt::Key_Backtab) &&
        !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        return false;
    }
    // The focused button takes a plain Enter as a press.
    if (watched == Button_koniec && IsEnterKey(press->key())) {
        if (modifiers == Qt::NoModifier) Button_koniec->click();
        return true;
    }
    int key = press->key();
    Dispatch([&] { FormKeyDown(watched, key, press->modifiers()); });
    if (field && press->matches(QKeySequence::Paste)) {
        Dispatch([field] { PasteFirstLine(field, QClipboard::Clipboard); });
        return true;
    }
    // Alt, Meta or Super with a printable key inserts nothing; the menu's keys still work.
    if (field && InsertsNothing(press->modifiers(), press->text())) return true;
    // A key that a full field cannot take is refused as a paste would be, not dropped unseen.
    if (field && !field->isReadOnly() && TypesText(*press)) {
        bool taken = false;
        Dispatch([&] {
            RequireTakenWhole(field, press->text().size());
            taken = true;
        });
        if (!taken) return true;
    }
    return false;
}

bool TForm1::focusNextPrevChild(bool next) {
    SelectNextControl(!next);
    return true;
}

void TForm1::FormActivate(QObject*) { CalcMode = kModeSuma; }

void TForm1::Edit1Change(QObject*) { ShowResults(InputChanged(InputField::One, TextOf(Edit1))); }
void TForm1::Edit2Change(QObject*) { ShowResults(InputChanged(InputField::Two, TextOf(Edit2))); }
void TForm1::Edit3Change(QObject*) { ShowResults(InputChanged(InputField::Three, TextOf(Edit3))); }
void TForm1::Edit4Change(QObject*) { ShowResults(InputChanged(InputField::Four, TextOf(Edit4))); }

void TForm1::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift) {
    if (!IsEnterKey(Key) || !qobject_cast<QLineEdit*>(ActiveControl())) return;
    SelectNextControl(CountedModifiers(Shift) == Qt::ShiftModifier);
}

void TForm1::Button_koniecClick(QObject*) { QCoreApplication::exit(0); }
void TForm1::Koniec1Click(QObject*) { QCoreApplication::exit(0); }

std::array<CaptionedField, 9> TForm1::CaptionedFields() {
    return {{{Edit1, Label4, Label21, Label8},
             {Edit2, Label5, Label21, Label9},
             {Edit3, Label6, Label21, Label10},
             {Edit4, Label13, Label21, Label14},
             {Edit6, Label4, Label15, Label17},
             {Edit7, Label5, Label15, Label18},
             {Edit8, Label6, Label15, Label19},
             {Edit9, Label13, Label15, Label20},
             {Edit5, Label7, nullptr, nullptr}}};
}

// The mode is set first: the coefficient default of PROPAGACJA recomputes in the new mode while
// the layout is still being switched. The recalculation comes last, when the whole layout of the
// new mode stands behind any error box it raises.
void TForm1::ApplyMode(std::int32_t mode) {
    const ModeLayout& layout = ModeLayoutOf(mode);
    CalcMode = layout.mode;
    QtModeView view(this, centralwidget, CaptionedFields());
    ApplyModeLayout(layout, view);
    ShowResults(Recalculate(CalcMode));
}

void TForm1::SUMAClick(QObject*) { ApplyMode(kModeSuma); }
void TForm1::SREDNIAClick(QObject*) { ApplyMode(kModeSrednia); }
void TForm1::EMISJAClick(QObject*) { ApplyMode(kModeEmisja); }
void TForm1::PROPAGACJAClick(QObject*) { ApplyMode(kModePropagacja); }

}  // namespace decybel
