// With a system that serves the DejaVu faces only (no Arial, no Liberation), no caption of any
// calculation runs under a field: the captions were drawn for narrower letters.
#include <QFontInfo>

#include "tests/ui/form_fixture.h"

namespace decybel {
namespace {

using CaptionsWithoutArial = FormTest;

TEST_F(CaptionsWithoutArial, NoCaptionIsHiddenByAField) {
    Show();
    ASSERT_TRUE(QFontInfo(Label(4)->font()).family().startsWith(QStringLiteral("DejaVu")))
        << "the captions are drawn in " << QFontInfo(Label(4)->font()).family().toStdString();
    QWidget* area = form->centralWidget();
    for (const char* item : {"SUMA", "SREDNIA", "EMISJA", "PROPAGACJA", "SUMA"}) {
        Item(item)->trigger();
        for (const QLabel* caption : area->findChildren<QLabel*>()) {
            if (!caption->isVisible() || caption->text().isEmpty()) continue;
            for (const QLineEdit* field : area->findChildren<QLineEdit*>()) {
                if (!field->isVisible()) continue;
                EXPECT_FALSE(caption->geometry().intersects(field->geometry()))
                    << item << ": \"" << caption->text().toStdString() << "\" ends at "
                    << caption->geometry().right() << ", under "
                    << field->objectName().toStdString() << " from " << field->x();
            }
        }
    }
}

}  // namespace
}  // namespace decybel
