#include "form/form_table.h"

namespace decybel {

const WindowDesign kWindow{
    "Tonvarek - Brezlak  - v.1", 769, 289, 410, 279, kYellow, FontKey::W, 13};

const std::array<FontDesign, 6> kFonts{{
    {"Arial", 16, true, false, kEastEuropeCharset},        // A: row numbers and fields
    {"Arial", 16, false, false, kDefaultCharset},          // B: names, units, column heads
    {"Arial", 21, true, false, kDefaultCharset},           // C: the result row's captions
    {"Arial", 19, true, false, kEastEuropeCharset},        // D: the result field
    {"MS Sans Serif", 11, false, true, kDefaultCharset},   // E: the header line, in blue
    {"MS Sans Serif", 11, false, false, kDefaultCharset},  // W: the window font
}};

namespace {
constexpr ControlKind Edit = ControlKind::Edit;
constexpr ControlKind Label = ControlKind::Label;
constexpr FontKey A = FontKey::A, B = FontKey::B, C = FontKey::C, D = FontKey::D, E = FontKey::E,
                  W = FontKey::W;
}  // namespace

const std::array<ControlDesign, kControlCount> kControls{{
    {"Edit1", Edit, 144, 80, 73, 27, A, "0", 0, true},
    {"Edit2", Edit, 144, 110, 73, 27, A, "0", 1, true},
    {"Edit3", Edit, 144, 140, 73, 27, A, "0", 2, true},
    {"Edit4", Edit, 144, 170, 73, 27, A, "0", 3, true},
    {"Edit5", Edit, 144, 210, 73, 30, D, "0", 4, false},
    {"Edit6", Edit, 264, 80, 41, 27, A, "0", 5, false},
    {"Edit7", Edit, 264, 110, 41, 27, A, "0", 6, false},
    {"Edit8", Edit, 264, 140, 41, 27, A, "0", 7, false},
    {"Edit9", Edit, 264, 170, 41, 27, A, "0", 8, false},
    {"Button_koniec", ControlKind::Button, 328, 248, 73, 25, W, "koniec", 9, false},
    {"Label1", Label, 8, 83, 9, 19, A, "1", -1, false},
    {"Label2", Label, 8, 114, 9, 19, A, "2", -1, false},
    {"Label3", Label, 8, 142, 9, 19, A, "3", -1, false},
    {"Label4", Label, 24, 82, 108, 18, B, "- udział źródła 1", -1, false},
    {"Label5", Label, 24, 112, 108, 18, B, "- udział źródła 2", -1, false},
    {"Label6", Label, 24, 142, 108, 18, B, "- udział źródła 3", -1, false},
    {"Label7", Label, 24, 212, 56, 24, C, "suma", -1, false},
    {"Label8", Label, 224, 82, 20, 18, B, "dB", -1, false},
    {"Label9", Label, 224, 112, 20, 18, B, "dB", -1, false},
    {"Label10", Label, 224, 142, 20, 18, B, "dB", -1, false},
    {"Label11", Label, 224, 212, 28, 24, C, "dB", -1, false},
    {"Label12", Label, 8, 172, 9, 19, A, "4", -1, false},
    {"Label13", Label, 24, 172, 108, 18, B, "- udział źródła 4", -1, false},
    {"Label14", Label, 224, 172, 20, 18, B, "dB", -1, false},
    {"Label15", Label, 264, 50, 47, 18, B, "udziały", -1, false},
    {"Label16", Label, 264, 212, 53, 24, C, "100%", -1, false},
    {"Label17", Label, 312, 82, 14, 18, B, "%", -1, false},
    {"Label18", Label, 312, 112, 14, 18, B, "%", -1, false},
    {"Label19", Label, 312, 142, 14, 18, B, "%", -1, false},
    {"Label20", Label, 312, 172, 14, 18, B, "%", -1, false},
    {"Label21", Label, 144, 50, 35, 18, B, "dane", -1, false},
    // The form's header ends with a blank, which the first SUMA command drops.
    {"Label22", Label, 8, 16, 247, 13, E, "Obliczenie sumy poziomów dźwięku od kilku źródeł: ", -1,
     false},
}};

const std::array<MenuItemDesign, kMenuItemCount> kMenu{{
    {"Funkcja1", "Funkcja", true, false},
    {"SUMA", "SUMA poziomów dźwięku ", false, true},
    {"SREDNIA", "ŚREDNIA logarytmiczna", false, false},
    {"EMISJA", "EMISJA = IMISJA skorygowana względem TŁA", false, false},
    {"PROPAGACJA", "PROPAGACJA hałasu (model uproszczony)", false, false},
    {"N1", "-", false, false},
    {"Koniec1", "Koniec", false, false},
}};

}  // namespace decybel
