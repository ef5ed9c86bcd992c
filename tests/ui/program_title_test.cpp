// The application title of the Qt window's run, the caption of every error box.
#include "ui/application_title.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

namespace decybel {
namespace {

TEST(ApplicationTitle, OfThisRunComesFromTheRunningProgram) {
    int argc = 1;
    char name[] = "program_title_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("program_title_test"));
}

}  // namespace
}  // namespace decybel
