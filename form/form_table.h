// The form of the window Form1, held as data: the window, the six fonts, every control's name,
// place, size, font, caption or initial text, tab order and tab stop, and the menu. The Windows
// window is built from these tables; the Qt window's form ui/Unit1.ui is checked against them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

struct ControlDesign {
    const char* name;
    ControlKind kind;
    int left, top, width, height;  // client-area pixels at 96 dots per inch; labels: fitted sizes
    FontKey font;
    const char* text;  // UTF-8: the initial text of a field, the caption of a label or the button
    int tabOrder;      // place in the tab order, or -1 for a label, which never takes the focus
    bool tabStop;
};

struct WindowDesign {
    const char* caption;
    int left, top;                  // the outer top-left corner on the screen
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

// The point size of a font at 96 dots per inch: the character height times 72/96, rounded.
constexpr int PointSize(const FontDesign& font) { return (font.characterHeight * 72 + 48) / 96; }

}  // namespace decybel
