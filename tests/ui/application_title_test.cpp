// The application title, the caption of every error box.
#include "ui/application_title.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace decybel {
namespace {

TEST(ApplicationTitle, FromTheProgramFileName) {
    struct Case {
        const char* path;
        bool windowsPaths;
        const char* title;
    };
    const Case cases[] = {
        {"C:\\Program Files\\CALC.EXE", true, "Calc"},
        {"C:\\bin\\my.calc.exe", true, "my"},
        {"C:/bin/Kalk.exe", true, "Kalk"},
        {"C:\\bin/sub\\DeCyBeL.EXE", true, "Decybel"},
        {"/usr/bin/decybel", false, "decybel"},
        {"/opt/x/CALC.EXE", false, "Calc"},
        // Only "/" divides a path off Windows: a "\" belongs to the name.
        {"/opt/A\\B.EXE", false, "A\\b"},
        {"plain", false, "plain"},
        // The first character stays as it is; letters outside ASCII are lowered too.
        {"/x/żÓŁW.bin", false, "żółw"},
        {"/x/.hidden", false, ""},
        {"/x/", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplicationTitleFor(QString::fromUtf8(c.path), c.windowsPaths),
                  QString::fromUtf8(c.title))
            << c.path;
    }
}

TEST(ApplicationTitle, OfThisRunComesFromTheRunningProgram) {
    int argc = 1;
    char name[] = "application_title_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("application_title_test"));
}

}  // namespace
}  // namespace decybel
