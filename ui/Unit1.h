// The calculator's one window, Form1: input fields, result and share fields, their captions,
// the menu of the four calculations and the exit button.
#pragma once

#include <QMainWindow>
#include <QString>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/calculator.h"
#include "ui/accessible_names.h"
#include "ui_Unit1.h"

class QAbstractNativeEventFilter;

namespace decybel {

class TForm1 : public QMainWindow, public OutputFields, private Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Where a failure that leaves a handler is shown: by default the modal error box. A test
    // puts a recorder here.
    using ErrorPresenter = std::function<void(const QString& title, const QString& text)>;
    void SetErrorPresenter(ErrorPresenter presenter);

    // The result field (5) and the share fields (6 to 9), written by the recalculation.
    void SetFieldText(int field, const std::string& text) override;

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
    void InputChange(int field, const QLineEdit* edit);
    void ApplyMode(int mode);
    // Each field with the captions of its row and column, which name it for a screen reader.
    std::array<CaptionedField, 9> CaptionedFields();
    std::array<QWidget*, 10> TabOrder() const;
    // Puts the window's outer corner at its designed place, or as near it as keeps the whole
    // window inside the screen's available area.
    void PlaceOnScreen();
    void PlaceOnceFramed(int triesLeft);

    ErrorPresenter errorPresenter_;
    bool activated_ = false;
    bool framed_ = false;
    bool lookingForFrame_ = false;
    std::unique_ptr<QAbstractNativeEventFilter> settingsWatch_;
};

}  // namespace decybel
