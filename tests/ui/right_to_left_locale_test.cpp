// Under a locale whose language is written right to left (he_IL, ar_EG, fa_IR), Qt's translation
// for it would turn Qt's layouts round: the Polish window, its menu and its error box keep one
// direction, left to right. ctest runs it once per locale.
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include "tests/ui/form_fixture.h"
#include "ui/error_box.h"
#include "ui/session.h"

namespace decybel {
namespace {

using RightToLeftLocale = FormTest;

TEST_F(RightToLeftLocale, TheWindowAndItsBoxStayLeftToRight) {
    ASSERT_TRUE(LoadQtTranslations(*QCoreApplication::instance()))
        << "no Qt translation for " << QLocale::system().name().toStdString();
    QCoreApplication::processEvents();  // the translation's change of language arrives
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    form = std::make_unique<TForm1>();
    Show();
    EXPECT_EQ(form->layoutDirection(), Qt::LeftToRight);
    // "Funkcja" opens the menu bar at its left end.
    auto* bar = form->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->actions().isEmpty());
    EXPECT_LT(bar->actionGeometry(bar->actions().front()).left(), bar->width() / 2);

    Qt::LayoutDirection boxDirection = Qt::LayoutDirectionAuto;
    int iconLeft = -1, buttonLeft = -1;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        boxDirection = box->layoutDirection();
        if (auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
            iconLeft = icon->mapTo(box, QPoint(0, 0)).x();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            buttonLeft = ok->mapTo(box, QPoint(0, 0)).x();
        box->done(QDialog::Accepted);
    });
    ShowErrorBox(form.get(), QStringLiteral("decybel"),
                 QStringLiteral("'x' is not a valid floating point value."));
    EXPECT_EQ(boxDirection, Qt::LeftToRight);
    // The icon at the left, OK at the right.
    EXPECT_LT(iconLeft, buttonLeft);
}

}  // namespace
}  // namespace decybel
