// The calculator's one window, Form1: input fields, result and share fields, their captions,
// the menu of the four calculations and the exit button.
//
// One keystroke in an input field, say Edit2, end to end:
//   1. Qt changes the field's text and emits textChanged, connected in the constructor.
//   2. Dispatch runs the handler Edit2Change; a failure that leaves it is shown in the error box.
//   3. Edit2Change hands the text to InputChanged (core/calculator.h).
//   4. InputChanged converts it with ParseNumber under DecimalSeparator and stores InputValue2.
//   5. It calls Recalculate(CalcMode), which runs the mode's level arithmetic (core/levels.h)
//      and formats the result and, for a sum, the four shares with FormatFixed.
//   6. The texts come back as ShownTexts, and ShowResults writes them into Edit5 to Edit9.
// A failure in 4 or 5 throws before anything is returned, so no field is written. A mode command
// lays out its mode (ui/mode_layouts.h) and then runs steps 5 and 6 itself.
#pragma once

#include <QMainWindow>
#include <QString>

#include <array>
#include <exception>
#include <functional>
#include <optional>

#include "core/calculator.h"
#include "ui/accessible_names.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace decybel {

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Where a failure that leaves a handler is shown: by default the modal error box. A test
    // puts a recorder here.
    using ErrorPresenter = std::function<void(const QString& title, const QString& text)>;
    void SetErrorPresenter(ErrorPresenter presenter);

    // The handlers of the window's events; `Sender` is ignored by all of them.
    void FormActivate(QObject* Sender);
    void Edit1Change(QObject* Sender);
    void Edit2Change(QObject* Sender);
    void Edit3Change(QObject* Sender);
    void Edit4Change(QObject* Sender);
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Button_koniecClick(QObject* Sender);
    void SUMAClick(QObject* Sender);
    void SREDNIAClick(QObject* Sender);
    void EMISJAClick(QObject* Sender);
    void PROPAGACJAClick(QObject* Sender);
    void Koniec1Click(QObject* Sender);

    // Writes what a calculation returned into the result field and the share fields.
    void ShowResults(const std::optional<ShownTexts>& texts);

    // The control of this window that holds the focus, or null when none does.
    QWidget* ActiveControl() const;
    // Moves the focus to the next (or previous) visible, enabled tab stop, wrapping round.
    void SelectNextControl(bool backward);
    // Takes the first character of the user's regional decimal separator into number entry.
    void UpdateDecimalSeparator();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Runs one handler as the dispatch of one event: a failure ends that handler only and is
    // shown at once, before the code that raised the event goes on.
    template <class Handler>
    void Dispatch(Handler&& handler);
    template <class Sender>
    auto Guarded(void (TForm1::*handler)(QObject*), Sender* sender);
    void PresentError(const std::exception& failure);
    void ApplyMode(std::int32_t mode);
    // Each field with the captions of its row and column, which name it for a screen reader.
    std::array<CaptionedField, 9> CaptionedFields();
    std::array<QWidget*, 10> TabOrder() const;
    // Puts the window's outer corner at its designed place, or as near it as keeps the whole
    // window inside the screen's available area.
    // Where the frame's outer corner goes on the window's screen (form/window_place).
    QPoint PlaceOfFrame() const;
    void PlaceOnScreen();

    ErrorPresenter errorPresenter_;
    bool activated_ = false;
    bool framed_ = false;  // a window manager has framed the window, and its place is settled

    // The components, made from the form description Unit1.ui and owned by the window.
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QPushButton* Button_koniec = nullptr;
    QLabel* Label22 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Funkcja1 = nullptr;
    QAction* SUMA = nullptr;
    QAction* SREDNIA = nullptr;
    QAction* EMISJA = nullptr;
    QAction* PROPAGACJA = nullptr;
    QAction* N1 = nullptr;
    QAction* Koniec1 = nullptr;
    QWidget* centralwidget = nullptr;  // the client area that holds the controls
};

}  // namespace decybel
