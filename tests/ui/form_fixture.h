// A fresh window over a fresh calculator state for each test, with its error boxes recorded
// instead of shown.
#pragma once

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/calculator.h"
#include "tests/support/calculator_state.h"
#include "ui/Unit1.h"

namespace decybel {

struct PresentedError {
    QString title;
    QString text;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetCalculatorState();
        errors.clear();
        onError = nullptr;
        form.reset();
        form = std::make_unique<TForm1>();
        form->SetErrorPresenter([this](const QString& title, const QString& text) {
            errors.push_back({title, text});
            if (onError) onError();
        });
    }

    void TearDown() override { form.reset(); }

    // Shows the window and waits for its first activation.
    void Show() {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    template <class T = QWidget>
    T* Control(const QString& name) const {
        T* control = form->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    QLineEdit* Edit(int n) const { return Control<QLineEdit>(QStringLiteral("Edit%1").arg(n)); }
    QLabel* Label(int n) const { return Control<QLabel>(QStringLiteral("Label%1").arg(n)); }
    QAction* Item(const char* name) const { return Control<QAction>(QString::fromLatin1(name)); }
    QPushButton* Button() const { return Control<QPushButton>(QStringLiteral("Button_koniec")); }

    // Replaces the whole text of an input field as the user would by selecting it and typing.
    void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<TForm1> form;
    std::vector<PresentedError> errors;
    std::function<void()> onError;  // runs while an error is "shown"
};

}  // namespace decybel
