/*
 * Holds the window's design as constant tables (frame, fonts, controls, menu) and the lookups from
 * a grid place to the control there. A control is identified by its index in kControls, so the
 * order of that table is part of its meaning. ControlAt searches the table by row and column, and
 * CaptionsOf uses it to find the labels that describe a field. FormController writes its captions
 * and results through the first and names the fields through the second.
 */
#include "form/form_table.h"

#include <stdexcept>

namespace decybel {

const WindowDesign kWindow{
    "Tonvarek - Brezlak  - v.1", 769, 289, 410, 279, kYellow, FontKey::W, 13};

// The fonts are shared: A alone serves eight fields and the four row numbers, so a change to one
// entry shows in every control that names it.
const std::array<FontDesign, 6> kFonts{{
    {"Arial", 16, true, false, kEastEuropeCharset},        // A: row numbers and fields
    {"Arial", 16, false, false, kDefaultCharset},          // B: names, units, column heads
    {"Arial", 21, true, false, kDefaultCharset},           // C: the result row's captions
    {"Arial", 19, true, false, kEastEuropeCharset},        // D: the result field
    {"MS Sans Serif", 11, false, true, kDefaultCharset},   // E: the header line, in blue
    {"MS Sans Serif", 11, false, false, kDefaultCharset},  // W: the window font
}};

namespace {
// Short names for this file alone, which keep the rows of the control table readable.
constexpr ControlKind Edit = ControlKind::Edit;
constexpr ControlKind Label = ControlKind::Label;
constexpr FontKey A = FontKey::A, B = FontKey::B, C = FontKey::C, D = FontKey::D, E = FontKey::E,
                  W = FontKey::W;
constexpr Column Number = Column::Number, Name = Column::Name, Input = Column::Input,
                 Unit = Column::Unit, Share = Column::Share, BesideShare = Column::BesideShare;
}  // namespace

// The rows must stand in the order of the Control values, because ControlAt casts an index
// straight to Control. The tab places 0 to 9 equal the indexes of the first ten rows, and
// FormController casts a tab place to Control in the same way, so moving a row means changing
// both. Its NameFields also counts on Edit1 to Edit9 following one another. Labels have -1 for a
// tab place.
const std::array<ControlDesign, kControlCount> kControls{{
    {"Edit1", Edit, 144, 80, 73, 27, A, "0", 0, true, {1, Input}},
    {"Edit2", Edit, 144, 110, 73, 27, A, "0", 1, true, {2, Input}},
    {"Edit3", Edit, 144, 140, 73, 27, A, "0", 2, true, {3, Input}},
    {"Edit4", Edit, 144, 170, 73, 27, A, "0", 3, true, {4, Input}},
    {"Edit5", Edit, 144, 210, 73, 30, D, "0", 4, false, {kResultRow, Input}},
    {"Edit6", Edit, 264, 80, 41, 27, A, "0", 5, false, {1, Share}},
    {"Edit7", Edit, 264, 110, 41, 27, A, "0", 6, false, {2, Share}},
    {"Edit8", Edit, 264, 140, 41, 27, A, "0", 7, false, {3, Share}},
    {"Edit9", Edit, 264, 170, 41, 27, A, "0", 8, false, {4, Share}},
    {"Button_koniec",
     ControlKind::Button,
     328,
     248,
     73,
     25,
     W,
     "koniec",
     9,
     false,
     {kNoRow, Column::None}},
    {"Label1", Label, 8, 83, 9, 19, A, "1", -1, false, {1, Number}},
    {"Label2", Label, 8, 114, 9, 19, A, "2", -1, false, {2, Number}},
    {"Label3", Label, 8, 142, 9, 19, A, "3", -1, false, {3, Number}},
    {"Label4", Label, 24, 82, 108, 18, B, "- udział źródła 1", -1, false, {1, Name}},
    {"Label5", Label, 24, 112, 108, 18, B, "- udział źródła 2", -1, false, {2, Name}},
    {"Label6", Label, 24, 142, 108, 18, B, "- udział źródła 3", -1, false, {3, Name}},
    {"Label7", Label, 24, 212, 56, 24, C, "suma", -1, false, {kResultRow, Name}},
    {"Label8", Label, 224, 82, 20, 18, B, "dB", -1, false, {1, Unit}},
    {"Label9", Label, 224, 112, 20, 18, B, "dB", -1, false, {2, Unit}},
    {"Label10", Label, 224, 142, 20, 18, B, "dB", -1, false, {3, Unit}},
    {"Label11", Label, 224, 212, 28, 24, C, "dB", -1, false, {kResultRow, Unit}},
    {"Label12", Label, 8, 172, 9, 19, A, "4", -1, false, {4, Number}},
    {"Label13", Label, 24, 172, 108, 18, B, "- udział źródła 4", -1, false, {4, Name}},
    {"Label14", Label, 224, 172, 20, 18, B, "dB", -1, false, {4, Unit}},
    {"Label15", Label, 264, 50, 47, 18, B, "udziały", -1, false, {kHeadRow, Share}},
    {"Label16", Label, 264, 212, 53, 24, C, "100%", -1, false, {kResultRow, Share}},
    {"Label17", Label, 312, 82, 14, 18, B, "%", -1, false, {1, BesideShare}},
    {"Label18", Label, 312, 112, 14, 18, B, "%", -1, false, {2, BesideShare}},
    {"Label19", Label, 312, 142, 14, 18, B, "%", -1, false, {3, BesideShare}},
    {"Label20", Label, 312, 172, 14, 18, B, "%", -1, false, {4, BesideShare}},
    {"Label21", Label, 144, 50, 35, 18, B, "dane", -1, false, {kHeadRow, Input}},
    // The form's header ends with a blank, which the first SUMA command drops.
    {"Label22",
     Label,
     8,
     16,
     247,
     13,
     E,
     "Obliczenie sumy poziomów dźwięku od kilku źródeł: ",
     -1,
     false,
     {kNoRow, Column::None}},
}};

// The captions hold no ampersands. Given the six items below "Funkcja" as one level,
// WithAccessKeys would mark S, R, E, P and K, and nothing in "-".
const std::array<MenuItemDesign, kMenuItemCount> kMenu{{
    {"Funkcja1", "Funkcja", true, false},
    {"SUMA", "SUMA poziomów dźwięku ", false, true},
    {"SREDNIA", "ŚREDNIA logarytmiczna", false, false},
    {"EMISJA", "EMISJA = IMISJA skorygowana względem TŁA", false, false},
    {"PROPAGACJA", "PROPAGACJA hałasu (model uproszczony)", false, false},
    {"N1", "-", false, false},
    {"Koniec1", "Koniec", false, false},
}};

// Finds the control by a search from the front, so two controls at one grid place would hide the
// second.
Control ControlAt(int row, Column column) {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const GridPlace& place = kControls[i].grid;
        // Column::None is shared by the button and the header line, which have no place in the
        // grid, so it never matches.
        if (column != Column::None && place.row == row && place.column == column) {
            return static_cast<Control>(i);
        }
    }
    // Callers must ask only for places that are filled: the head row, for one, has captions over
    // the Input and Share columns alone.
    throw std::invalid_argument("ControlAt: no control at that place of the grid");
}

// Meant for the edit fields; the button has no row name, so ControlAt would throw for it.
FieldCaptions CaptionsOf(Control field) {
    const GridPlace place = Design(field).grid;
    // The result field is described by its row name alone, and the other two captions stay empty.
    if (place.row == kResultRow) return {ControlAt(kResultRow, Column::Name), {}, {}};
    // A share has its percent sign in BesideShare, while Unit in the same row is the "dB" of the
    // input field. Edit6 thus gets Label4, Label15 and Label17, read as "udział źródła 1, udziały,
    // %".
    const Column unit = place.column == Column::Share ? Column::BesideShare : Column::Unit;
    return {ControlAt(place.row, Column::Name), ControlAt(kHeadRow, place.column),
            ControlAt(place.row, unit)};
}

}  // namespace decybel
