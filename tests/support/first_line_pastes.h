// Pastes into a single-line field and what the field keeps: the text before the first line
// break, whatever breaks the line, so that one number is never glued to the next line of what
// was copied. The behaviour suite pastes them into every window; the Qt window's own test takes
// them through its other ways of pasting.
#pragma once

namespace decybel::testing_support {

struct FirstLinePaste {
    const char* pasted;
    const char* kept;  // empty: no number, shown in the box
};

inline constexpr FirstLinePaste kFirstLinePastes[] = {
    {"61.5", "61.5"},
    {"61.5\n", "61.5"},
    {"61.5\r\n", "61.5"},
    {"61.5\r", "61.5"},
    {"61.5\r\n70", "61.5"},
    {"61.5\r70", "61.5"},
    {"12\n34", "12"},
    {" 42 \n", " 42 "},
    {"61.5\u2028"
     "7",
     "61.5"},
    {"61.5\u2029"
     "7",
     "61.5"},
    {"61.5\u0085"
     "7",
     "61.5"},
    {"61.5\v7", "61.5"},
    {"61.5\f7", "61.5"},
    {"\n61.5", ""},
};

}  // namespace decybel::testing_support
