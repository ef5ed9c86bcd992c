// The application title, the caption of every error box, from the program file's name.
#include "form/application_title.h"

#include <gtest/gtest.h>

#include <string>

namespace decybel {
namespace {

TEST(ApplicationTitle, FromTheProgramFileName) {
    struct Case {
        std::u16string path;
        bool windowsPaths;
        std::u16string title;
    };
    const Case cases[] = {
        {u"C:\\Program Files\\CALC.EXE", true, u"Calc"},
        {u"C:\\bin\\my.calc.exe", true, u"my"},
        {u"C:/bin/Kalk.exe", true, u"Kalk"},
        {u"C:\\bin/sub\\DeCyBeL.EXE", true, u"Decybel"},
        {u"C:\\a.b\\CALC", true, u"Calc"},  // a "." of a folder does not cut the name
        {u"/usr/bin/decybel", false, u"decybel"},
        {u"/opt/x/CALC.EXE", false, u"Calc"},
        // Only "/" divides a path off Windows: a "\" belongs to the name.
        {u"/opt/A\\B.EXE", false, u"A\\b"},
        {u"plain", false, u"plain"},
        // The first character stays as it is; letters outside ASCII are lowered too.
        {u"/x/żÓŁW.bin", false, u"żółw"},
        {u"C:\\x\\ŚREDNIA ŹRÓDŁA.EXE", true, u"Średnia źródła"},
        {u"C:\\x\\ÀÉÎÕÜ×ÞĄĆĘŃŚŻĲŸİ.EXE", true, u"Àéîõü×þąćęńśżĳÿi"},
        {u"C:\\x\\ΣΟΦΙΑ-МИР-ЁЖ.exe", true, u"Σοφια-мир-ёж"},
        {u"C:\\x\\K2-ΩЯ.exe", true, u"K2-ωя"},
        {u"/x/.hidden", false, u""},
        {u"/x/", false, u""},
        {u"", true, u""},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ApplicationTitleFor(c.path, c.windowsPaths) == c.title)
            << "case " << (&c - cases);
    }
}

}  // namespace
}  // namespace decybel
