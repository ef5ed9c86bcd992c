// The Qt window's form ui/Unit1.ui against the form's tables, which the Windows window is built
// from: the two windows agree control by control, so that a change to one cannot miss the other.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <set>
#include <string>

#include "form/form_table.h"
#include "ui_Unit1.h"

namespace decybel {
namespace {

// The form exactly as uic builds it, before the window adjusts anything of its own.
class FormAgreement : public ::testing::Test {
protected:
    void SetUp() override { form.setupUi(&window); }

    // Owns the widgets that setupUi creates; form holds only plain pointers to them, valid as long
    // as the window lives.
    QMainWindow window;
    Ui::TForm1 form;
};

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// A font whose size was set in pixels reports a point size of -1, so the form has to give its
// sizes in points.
void ExpectFont(const QFont& font, const FontDesign& design, const std::string& what) {
    EXPECT_EQ(font.family(), Utf8(design.face)) << what;
    EXPECT_EQ(font.pointSize(), PointSize(design)) << what;
    EXPECT_EQ(font.bold(), design.bold) << what;
}

TEST_F(FormAgreement, TheWindow) {
    EXPECT_EQ(window.windowTitle(), Utf8(kWindow.caption));
    QWidget* client = form.centralwidget;
    // Equal minimum and maximum sizes fix the client area. They are checked on the central widget,
    // since the window itself also has to hold the menu bar.
    EXPECT_EQ(client->minimumSize(), QSize(kWindow.clientWidth, kWindow.clientHeight));
    EXPECT_EQ(client->maximumSize(), QSize(kWindow.clientWidth, kWindow.clientHeight));
    // QRgb carries alpha in its top byte; the mask leaves 0xRRGGBB to compare with the table's
    // colour.
    EXPECT_EQ(client->palette().color(QPalette::Window).rgb() & 0xFFFFFF, kWindow.colour);
    ExpectFont(client->font(), Design(kWindow.font), "window font");
}

TEST_F(FormAgreement, EveryControl) {
    // Collects the table's names for the reverse check after the loop, which finds controls that
    // only the form has.
    std::set<QString> named;
    for (const ControlDesign& c : kControls) {
        const std::string what = c.name;
        named.insert(Utf8(c.name));
        QWidget* control = window.findChild<QWidget*>(Utf8(c.name));
        ASSERT_NE(control, nullptr) << what;
        // Geometry is relative to the parent, so the positions compared next mean the same only
        // for direct children of the central widget.
        EXPECT_EQ(control->parentWidget(), form.centralwidget) << what;
        EXPECT_EQ(control->geometry(), QRect(c.left, c.top, c.width, c.height)) << what;
        // The button takes the window font; every other control has its own.
        EXPECT_EQ(control->testAttribute(Qt::WA_SetFont), c.font != FontKey::W) << what;
        ExpectFont(control->font(), Design(c.font), what);
        const bool blue = control->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
        // Compared as two truth values, so a blue text that the table does not ask for fails as
        // well as a missing one.
        EXPECT_EQ(blue, Design(c.font).blue) << what;
        switch (c.kind) {
            case ControlKind::Edit: {
                auto* edit = qobject_cast<QLineEdit*>(control);
                ASSERT_NE(edit, nullptr) << what;
                EXPECT_EQ(edit->text(), Utf8(c.text)) << what;
                break;
            }
            case ControlKind::Label: {
                auto* label = qobject_cast<QLabel*>(control);
                ASSERT_NE(label, nullptr) << what;
                EXPECT_EQ(label->text(), Utf8(c.text)) << what;
                EXPECT_EQ(label->focusPolicy(), Qt::NoFocus) << what;
                break;
            }
            case ControlKind::Button: {
                auto* button = qobject_cast<QPushButton*>(control);
                ASSERT_NE(button, nullptr) << what;
                EXPECT_EQ(button->text(), Utf8(c.text)) << what;
                break;
            }
        }
        if (c.kind != ControlKind::Label) {
            // StrongFocus takes the focus by Tab and by click, ClickFocus by click only: a control
            // that is no tab stop can still be clicked into.
            EXPECT_EQ(control->focusPolicy(), c.tabStop ? Qt::StrongFocus : Qt::ClickFocus) << what;
        }
    }
    // No control of the form is missing from the tables.
    for (QWidget* control :
         form.centralwidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Only direct children are listed, so widgets that a control creates inside itself need no
        // entry in the tables.
        EXPECT_EQ(named.count(control->objectName()), 1u) << control->objectName().toStdString();
    }
}

// The focus chain also links widgets that Tab skips, so the places that are no tab stops are
// compared too. Each step checks one neighbouring pair, which requires the first kTabOrderCount
// entries of kControls to be sorted by tabOrder without gaps; the assertion stops the test if they
// are not.
TEST_F(FormAgreement, TheTabOrder) {
    for (std::size_t i = 0; i + 1 < kTabOrderCount; ++i) {
        const ControlDesign& from = kControls[i];
        const ControlDesign& to = kControls[i + 1];
        ASSERT_EQ(from.tabOrder + 1, to.tabOrder);
        QWidget* control = window.findChild<QWidget*>(Utf8(from.name));
        ASSERT_NE(control, nullptr) << from.name;
        EXPECT_EQ(control->nextInFocusChain()->objectName(), Utf8(to.name)) << from.name;
    }
}

// Whole lists are compared, so a missing, added or moved item fails, and a separator must carry
// the same text in the form as in the table. Check marks and shortcuts are then looked up by
// object name, for the drop-down items only.
TEST_F(FormAgreement, TheMenu) {
    QStringList bar;
    for (QAction* item : form.MainMenu1->actions()) bar << item->text();
    QStringList barDesign;
    QStringList dropDownDesign;
    for (const MenuItemDesign& item : kMenu) {
        (item.onMenuBar ? barDesign : dropDownDesign) << Utf8(item.caption);
    }
    EXPECT_EQ(bar, barDesign);
    QStringList dropDown;
    for (QAction* item : form.Funkcja1->actions()) dropDown << item->text();
    EXPECT_EQ(dropDown, dropDownDesign);
    for (const MenuItemDesign& item : kMenu) {
        if (item.onMenuBar) continue;
        auto* action = window.findChild<QAction*>(Utf8(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->isChecked(), item.checked) << item.name;
        EXPECT_TRUE(action->shortcut().isEmpty()) << item.name;
    }
}

}  // namespace
}  // namespace decybel
