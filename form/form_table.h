// The form of the window Form1, held as data: the window, the six fonts, every control's name,
// place, size, font, caption or initial text, tab order and tab stop, its place in the grid of
// rows and columns, and the menu. The Windows window is built from these tables, the form
// controller finds its rows and columns in them, and the Qt window's form ui/Unit1.ui is checked
// against them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace decybel {

// Every control of the client area: the ten of the tab order first, in tab order, then the
// labels by number.
enum class Control : std::uint8_t {
    Edit1,
    Edit2,
    Edit3,
    Edit4,
    Edit5,
    Edit6,
    Edit7,
    Edit8,
    Edit9,
    Button_koniec,
    Label1,
    Label2,
    Label3,
    Label4,
    Label5,
    Label6,
    Label7,
    Label8,
    Label9,
    Label10,
    Label11,
    Label12,
    Label13,
    Label14,
    Label15,
    Label16,
    Label17,
    Label18,
    Label19,
    Label20,
    Label21,
    Label22,
};
inline constexpr std::size_t kControlCount = 32;
inline constexpr std::size_t kTabOrderCount = 10;  // Edit1 .. Edit9, Button_koniec

enum class ControlKind : std::uint8_t { Edit, Label, Button };

// The keys of the fonts; W is the window font, which the button uses.
enum class FontKey : std::uint8_t { A, B, C, D, E, W };

// Character sets of a Windows font description.
inline constexpr std::uint8_t kDefaultCharset = 1;
inline constexpr std::uint8_t kEastEuropeCharset = 238;

// Colours as 0xRRGGBB; the window text colour is the system's own.
inline constexpr std::uint32_t kYellow = 0xFFFF00;
inline constexpr std::uint32_t kBlue = 0x0000FF;

struct FontDesign {
    const char* face;
    int characterHeight;  // pixels at 96 dots per inch, without internal leading
    bool bold;
    bool blue;  // else the system's window text colour
    std::uint8_t charset;
};

// The columns of the form's grid, left to right; each row has at most one control in each.
enum class Column : std::uint8_t {
    None,         // the header line and the button, in no column
    Number,       // the row's number
    Name,         // the row's name, which each calculation sets
    Input,        // the input fields, and the result field in the result row
    Unit,         // the unit beside the field
    Share,        // the share fields of the sum, and their total in the result row
    BesideShare,  // the "%" beside each share field
};

// The rows of the grid: the four input rows 1 to 4, then the result row; the column heads
// stand in a row above them.
inline constexpr int kNoRow = -1;  // the header line and the button
inline constexpr int kHeadRow = 0;
inline constexpr int kResultRow = 5;

// What a control is: "Label13 is the name of row 4" is {4, Column::Name}.
struct GridPlace {
    int row;
    Column column;
};

struct ControlDesign {
    const char* name;
    ControlKind kind;
    int left, top, width, height;  // client-area pixels at 96 dots per inch; labels: fitted sizes
    FontKey font;
    const char* text;  // UTF-8: the initial text of a field, the caption of a label or the button
    int tabOrder;      // place in the tab order, or -1 for a label, which never takes the focus
    bool tabStop;
    GridPlace grid;
};

struct WindowDesign {
    const char* caption;
    int left, top;  // the designed place of the outer top-left corner on the screen, frame included
    int clientWidth, clientHeight;  // below the menu bar
    std::uint32_t colour;
    FontKey font;
    int designTextHeight;  // height of "0" in the window font at 96 dots per inch
};

enum class MenuItem : std::uint8_t { Funkcja1, SUMA, SREDNIA, EMISJA, PROPAGACJA, N1, Koniec1 };
inline constexpr std::size_t kMenuItemCount = 7;

struct MenuItemDesign {
    const char* name;
    const char* caption;  // UTF-8, before the access keys are given; "-" is a separator line
    bool onMenuBar;       // else an entry of the drop-down of Funkcja1
    bool checked;         // the check mark at start
};

extern const WindowDesign kWindow;
extern const std::array<FontDesign, 6> kFonts;                    // indexed by FontKey
extern const std::array<ControlDesign, kControlCount> kControls;  // indexed by Control
extern const std::array<MenuItemDesign, kMenuItemCount>
    kMenu;  // indexed by MenuItem, in menu order

inline const ControlDesign& Design(Control control) {
    return kControls[static_cast<std::size_t>(control)];
}
inline const FontDesign& Design(FontKey font) { return kFonts[static_cast<std::size_t>(font)]; }
inline const MenuItemDesign& Design(MenuItem item) { return kMenu[static_cast<std::size_t>(item)]; }

// The colour a control's text is drawn in, 0xRRGGBB: blue for the header line, whose font is
// blue; none for the system's window text colour, which every other control takes.
inline std::optional<std::uint32_t> TextColourOf(Control control) {
    if (!Design(Design(control).font).blue) return std::nullopt;
    return kBlue;
}

// The control at `row` and `column` of the grid; a place where none stands is a programming
// error: std::invalid_argument.
Control ControlAt(int row, Column column);

// The captions that name a field for a screen reader: the name of its row, the head of its
// column and the unit beside it (for a share field its "%"). The result field is named by its
// name alone. A caption that the field lacks is none.
struct FieldCaptions {
    std::optional<Control> rowName, columnHead, unit;
};
FieldCaptions CaptionsOf(Control field);

// The point size of a font at 96 dots per inch: the character height times 72/96, rounded.
constexpr int PointSize(const FontDesign& font) { return (font.characterHeight * 72 + 48) / 96; }

}  // namespace decybel
