// The window's behaviour as a user meets it, written once and run against every window through
// its driver (form_driver.h): start-up, the form's texts and places, the menu, the Enter and Tab
// rules, typing and the error box, the first activation, the ways out, the four calculations'
// layouts and the coefficient default of the propagation, and the fields' names for a screen
// reader. The expectations are written out here, never taken from the form's tables.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/calculator.h"
#include "tests/form/form_driver.h"
#include "tests/support/calculator_state.h"
#include "tests/support/first_line_pastes.h"
#include "tests/support/mode_layout_cases.h"

namespace decybel {
namespace {

using testing_support::Bounds;
using testing_support::FontSeen;
using testing_support::FormDriver;
using testing_support::Key;
using testing_support::kModeLayoutCases;
using testing_support::kNameLabels;
using testing_support::kUnitLabels;
using testing_support::ModeLayoutCase;
using testing_support::RecordedBox;

constexpr Control Field(int n) {
    return static_cast<Control>(static_cast<int>(Control::Edit1) + n - 1);
}
constexpr Control Label(int n) {
    return static_cast<Control>(static_cast<int>(Control::Label1) + n - 1);
}
std::string NameOf(Control control) { return Design(control).name; }

class WindowBehaviour : public ::testing::Test {
protected:
    void SetUp() override { Renew(); }
    void TearDown() override { window.reset(); }

    // A fresh window over a fresh calculator state.
    void Renew() {
        window.reset();
        testing_support::ResetCalculatorState();
        window = testing_support::MakeFormDriver();
    }
    void RenewShown() {
        Renew();
        window->Show();
    }

    std::string Text(Control control) const { return window->Text(control); }
    // Selects the whole text of an input field by the keyboard: Tab from the field before it.
    void SelectAllOf(Control field) {
        window->Click(field == Control::Edit1 ? Control::Edit4
                                              : static_cast<Control>(static_cast<int>(field) - 1));
        window->Press(Key::Tab);
        EXPECT_EQ(window->SelectedText(field), Text(field));
    }
    const std::vector<RecordedBox>& Boxes() const { return window->boxes; }

    std::unique_ptr<FormDriver> window;
};

TEST_F(WindowBehaviour, StartsWithTheFormsTextsAndComputesNothing) {
    // Loading the form's "0"s must not run the change handling, which would store them.
    window.reset();
    testing_support::ResetCalculatorState();
    InputValue1 = InputValue2 = InputValue3 = InputValue4 = 7.0;
    window = testing_support::MakeFormDriver();
    EXPECT_EQ(CalcMode, 0);
    EXPECT_EQ(window->Focused(), std::nullopt);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(Text(Field(n)), "0") << n;
    EXPECT_TRUE(window->Checked(MenuItem::SUMA));
    for (MenuItem item :
         {MenuItem::SREDNIA, MenuItem::EMISJA, MenuItem::PROPAGACJA, MenuItem::Koniec1}) {
        EXPECT_FALSE(window->Checked(item)) << Design(item).name;
    }
    for (std::size_t i = 0; i < kControlCount; ++i) {
        EXPECT_TRUE(window->Shown(static_cast<Control>(i))) << NameOf(static_cast<Control>(i));
    }

    window->Show();
    EXPECT_EQ(CalcMode, 1);
    EXPECT_EQ(InputValue1, 7.0);
    EXPECT_EQ(window->Focused(), Control::Edit1);
    EXPECT_EQ(window->SelectedText(Control::Edit1), "0");
    for (int n = 5; n <= 9; ++n) EXPECT_EQ(Text(Field(n)), "0") << n;

    window->Type("5");  // replaces the selected "0"
    EXPECT_EQ(Text(Control::Edit1), "5");
    EXPECT_EQ(InputValue1, 5.0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(WindowBehaviour, TheWindowBearsItsCaptionOverItsClientArea) {
    window->Show();
    EXPECT_EQ(window->Caption(), "Tonvarek - Brezlak  - v.1");
    if (const std::optional<Bounds> client = window->ClientArea()) {
        EXPECT_EQ(client->width, 410);
        EXPECT_EQ(client->height, 279);
    }
}

TEST_F(WindowBehaviour, ControlsArePlacedSizedAndFontedAsDesigned) {
    window->Show();
    if (!window->BoundsOf(Control::Edit1)) GTEST_SKIP() << "this window draws nothing";
    struct Font {
        int pixels;
        bool bold;
    };
    const Font A{16, true}, B{16, false}, C{21, true}, D{19, true}, W{11, false}, E{11, false};
    struct Row {
        Control control;
        Bounds bounds;  // labels: the size fitted to the caption at 96 dots per inch
        Font font;
        const char* text;
    };
    const Row rows[] = {
        {Control::Edit1, {144, 80, 73, 27}, A, "0"},
        {Control::Edit2, {144, 110, 73, 27}, A, "0"},
        {Control::Edit3, {144, 140, 73, 27}, A, "0"},
        {Control::Edit4, {144, 170, 73, 27}, A, "0"},
        {Control::Edit5, {144, 210, 73, 30}, D, "0"},
        {Control::Edit6, {264, 80, 41, 27}, A, "0"},
        {Control::Edit7, {264, 110, 41, 27}, A, "0"},
        {Control::Edit8, {264, 140, 41, 27}, A, "0"},
        {Control::Edit9, {264, 170, 41, 27}, A, "0"},
        {Control::Button_koniec, {328, 248, 73, 25}, W, "koniec"},
        {Label(22), {8, 16, 247, 13}, E, "Obliczenie sumy poziomów dźwięku od kilku źródeł: "},
        {Label(21), {144, 50, 35, 18}, B, "dane"},
        {Label(15), {264, 50, 47, 18}, B, "udziały"},
        {Label(1), {8, 83, 9, 19}, A, "1"},
        {Label(4), {24, 82, 108, 18}, B, "- udział źródła 1"},
        {Label(8), {224, 82, 20, 18}, B, "dB"},
        {Label(17), {312, 82, 14, 18}, B, "%"},
        {Label(2), {8, 114, 9, 19}, A, "2"},
        {Label(5), {24, 112, 108, 18}, B, "- udział źródła 2"},
        {Label(9), {224, 112, 20, 18}, B, "dB"},
        {Label(18), {312, 112, 14, 18}, B, "%"},
        {Label(3), {8, 142, 9, 19}, A, "3"},
        {Label(6), {24, 142, 108, 18}, B, "- udział źródła 3"},
        {Label(10), {224, 142, 20, 18}, B, "dB"},
        {Label(19), {312, 142, 14, 18}, B, "%"},
        {Label(12), {8, 172, 9, 19}, A, "4"},
        {Label(13), {24, 172, 108, 18}, B, "- udział źródła 4"},
        {Label(14), {224, 172, 20, 18}, B, "dB"},
        {Label(20), {312, 172, 14, 18}, B, "%"},
        {Label(7), {24, 212, 56, 24}, C, "suma"},
        {Label(11), {224, 212, 28, 24}, C, "dB"},
        {Label(16), {264, 212, 53, 24}, C, "100%"},
    };
    for (const Row& r : rows) {
        const std::string what = NameOf(r.control);
        const Bounds b = *window->BoundsOf(r.control);
        EXPECT_EQ(b.left, r.bounds.left) << what;
        EXPECT_EQ(b.top, r.bounds.top) << what;
        if (Design(r.control).kind == ControlKind::Label) {
            // Fitted to the caption: near the design's fitted size, which the fonts of another
            // system miss by a few pixels.
            EXPECT_NEAR(b.width, r.bounds.width, 2 + r.bounds.width / 10) << what;
            EXPECT_NEAR(b.height, r.bounds.height, 3) << what;
        } else {
            EXPECT_EQ(b.width, r.bounds.width) << what;
            EXPECT_EQ(b.height, r.bounds.height) << what;
        }
        EXPECT_EQ(Text(r.control), r.text) << what;
        const FontSeen font = *window->FontOf(r.control);
        EXPECT_EQ(font.pixelHeight, r.font.pixels) << what;
        EXPECT_EQ(font.bold, r.font.bold) << what;
    }
}

// A calculation changes captions, never their fonts: the formula beside the coefficient runs
// across the place of the share column, which the propagation hides, in the same face as every
// other unit, whichever calculation came before (from the sum the column is still shown while
// the captions are rewritten).
TEST_F(WindowBehaviour, CaptionsKeepTheirFontsInEveryCalculation) {
    window->Show();
    if (!window->FontOf(Control::Label10)) GTEST_SKIP() << "this window draws nothing";
    constexpr int kHeader = 22, kResultRow[] = {7, 11, 16};
    const MenuItem modes[] = {MenuItem::SUMA, MenuItem::SREDNIA, MenuItem::EMISJA,
                              MenuItem::PROPAGACJA};
    for (MenuItem before : modes) {
        for (MenuItem mode : modes) {
            window->Choose(before);
            window->Choose(mode);
            const std::string what =
                Design(before).name + std::string(" then ") + Design(mode).name;
            for (int n = 1; n <= 22; ++n) {
                int pixels = 16;
                if (n == kHeader) pixels = 11;
                for (int result : kResultRow) {
                    if (n == result) pixels = 21;
                }
                EXPECT_EQ(window->FontOf(Label(n))->pixelHeight, pixels)
                    << what << ": Label" << n << " \"" << Text(Label(n)) << "\"";
            }
            if (mode == MenuItem::PROPAGACJA) {
                // From the unit's place at 224 past the share fields' right edge at 305.
                EXPECT_GT(window->BoundsOf(Control::Label10)->width, 305 - 224) << what;
            }
        }
    }
}

TEST_F(WindowBehaviour, MenuItemsCarryTheirAccessKeys) {
    const std::pair<MenuItem, const char*> captions[] = {
        {MenuItem::Funkcja1, "&Funkcja"},
        {MenuItem::SUMA, "&SUMA poziomów dźwięku "},
        {MenuItem::SREDNIA, "Ś&REDNIA logarytmiczna"},
        {MenuItem::EMISJA, "&EMISJA = IMISJA skorygowana względem TŁA"},
        {MenuItem::PROPAGACJA, "&PROPAGACJA hałasu (model uproszczony)"},
        {MenuItem::N1, ""},  // a separator line
        {MenuItem::Koniec1, "&Koniec"},
    };
    for (const auto& [item, caption] : captions) {
        EXPECT_EQ(window->MenuCaption(item), caption) << Design(item).name;
    }
}

// Enter, Shift+Enter, Tab and Shift+Tab over the fields, with rows 3 and 4 shown or hidden, from
// a field, from the button and from no control.
TEST_F(WindowBehaviour, EnterAndTabMoveByTheFocusSearch) {
    window->Show();
    for (int n = 1; n <= 9; ++n) window->SetText(Field(n), std::to_string(n * 11));
    const TShiftState none = 0, shift = ssShift, ctrl = ssCtrl, alt = ssAlt;
    constexpr int kNoControl = 0, kButton = 10;  // besides the fields 1 to 9
    struct Case {
        bool rowsHidden;
        int from;
        Key key;
        TShiftState modifiers;
        int to;
    };
    const Case cases[] = {
        {false, 1, Key::Enter, none, 2},
        {false, 2, Key::Enter, none, 3},
        {false, 3, Key::Enter, none, 4},
        {false, 4, Key::Enter, none, 1},  // wraps round
        {false, 1, Key::Enter, shift, 4},
        {false, 3, Key::Enter, shift, 2},
        {false, 2, Key::KeypadEnter, none, 3},
        {false, 2, Key::KeypadEnter, shift, 1},
        {false, 2, Key::Enter, ctrl, 3},
        {false, 2, Key::Enter, alt, 3},
        {false, 2, Key::Enter, ctrl | shift, 3},
        {false, 2, Key::Enter, alt | shift, 3},
        {false, 2, Key::KeypadEnter, ctrl | shift, 3},
        {false, 5, Key::Enter, none, 1},  // from the result field
        {false, 5, Key::Enter, shift, 4},
        {false, 8, Key::KeypadEnter, none, 1},  // from a share field
        {false, 8, Key::Enter, shift, 4},
        {false, 4, Key::Tab, none, 1},
        {false, 1, Key::Tab, shift, 4},
        {false, 6, Key::Tab, none, 1},
        {false, kButton, Key::Tab, none, 1},
        {false, kButton, Key::Tab, shift, 4},
        {false, kNoControl, Key::Tab, none, 1},
        {false, kNoControl, Key::Tab, shift, 4},
        {false, kNoControl, Key::Enter, none, kNoControl},  // Enter moves only from a field
        {false, 2, Key::Tab, ctrl, 2},  // Ctrl+Tab and Alt+Tab are no navigation
        {false, 2, Key::Tab, alt, 2},
        {false, kButton, Key::Enter, shift, kButton},  // neither a press nor a move
        {true, 2, Key::Enter, none, 1},
        {true, 1, Key::Enter, shift, 2},
        {true, 1, Key::Enter, alt | shift, 2},
        {true, 5, Key::Enter, shift, 2},
        {true, 2, Key::Tab, none, 1},
        {true, 1, Key::Tab, shift, 2},
        {true, kNoControl, Key::Tab, shift, 2},
        {true, kButton, Key::Tab, shift, 2},
    };
    const auto controlAt = [](int place) -> std::optional<Control> {
        if (place == kNoControl) return std::nullopt;
        if (place == kButton) return Control::Button_koniec;
        return Field(place);
    };
    bool rowsHidden = false;
    for (const Case& c : cases) {
        if (c.rowsHidden != rowsHidden) {
            window->Choose(c.rowsHidden ? MenuItem::EMISJA : MenuItem::SUMA);
            rowsHidden = c.rowsHidden;
        }
        const std::optional<Control> from = controlAt(c.from);
        if (from) {
            window->Click(*from);
        } else {
            window->FocusNoControl();
        }
        const bool fromField = c.from != kNoControl && c.from != kButton;
        const std::string before = fromField ? Text(*from) : "";
        const std::string result = Text(Control::Edit5);
        const std::optional<int> exit =
            window->ExitCodeAfter([&] { window->Press(c.key, c.modifiers); });
        const std::string what = "from place " + std::to_string(c.from) + " key " +
                                 std::to_string(static_cast<int>(c.key)) + " modifiers " +
                                 std::to_string(c.modifiers) + (c.rowsHidden ? " rows hidden" : "");
        EXPECT_EQ(window->Focused(), controlAt(c.to)) << what;
        if (c.to != kNoControl && c.to != kButton && c.to != c.from) {
            EXPECT_EQ(window->SelectedText(Field(c.to)), Text(Field(c.to))) << what;
        }
        if (fromField) {
            EXPECT_EQ(Text(*from), before) << what;
        }
        EXPECT_EQ(Text(Control::Edit5), result) << what;  // nothing recomputed
        EXPECT_EQ(exit, std::nullopt) << what;            // the button was not pressed
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(WindowBehaviour, OutputFieldsTakeTypingWithoutRecomputing) {
    window->Show();
    window->Click(Control::Edit6);
    window->Type("9");
    EXPECT_EQ(Text(Control::Edit6), "09");
    EXPECT_EQ(Text(Control::Edit5), "0");
    EXPECT_EQ(Text(Control::Edit7), "0");
    window->Choose(MenuItem::SUMA);  // the next sum overwrites what was typed
    EXPECT_EQ(Text(Control::Edit6), " 25");
}

TEST_F(WindowBehaviour, ATextThatIsNoNumberIsReportedAndKept) {
    window->Show();
    const double before = InputValue1;
    window->Type("x");  // replaces the selected "0"
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, window->ProgramName());
    EXPECT_EQ(Boxes()[0].text, "'x' is not a valid floating point value.");
    EXPECT_EQ(Text(Control::Edit1), "x");
    EXPECT_EQ(InputValue1, before);
    EXPECT_EQ(Text(Control::Edit5), "0");
    EXPECT_EQ(window->Focused(), Control::Edit1);

    // Erasing it all is no number either; a digit then is accepted and recomputes.
    window->Press(Key::Backspace);
    window->Type("60");
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].text, "'' is not a valid floating point value.");
    EXPECT_EQ(InputValue1, 60.0);
    EXPECT_EQ(Text(Control::Edit5), " 60.0");

    window->SetText(Control::Edit2, "1e400");
    ASSERT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(Boxes()[2].text, "Floating point overflow.");
    EXPECT_EQ(InputValue2, 0.0);

    // Polish letters reach the box as typed, each keystroke a box of its own.
    window->Click(Control::Edit3);
    window->Press(Key::Backspace);  // the caret stood after the "0"
    window->Type("źródło");
    ASSERT_EQ(Boxes().size(), 10u);
    EXPECT_EQ(Boxes().back().text, "'źródło' is not a valid floating point value.");
}

// The box's fixed words read left to right whatever the quoted text holds: an override, an
// embedding, an isolate left open, a right-to-left mark, Hebrew or Arabic-Indic digits stay
// inside the quotes.
TEST_F(WindowBehaviour, TheBoxReadsLeftToRightWhateverWasTyped) {
    window->Show();
    if (!window->BoxReadsLeftToRight("'12' is not a valid floating point value.")) {
        GTEST_SKIP() << "this window draws nothing";
    }
    const char* typedTexts[] = {
        "\u202E12",                    // RIGHT-TO-LEFT OVERRIDE
        "12\u202E34",                  // an override after digits
        "\u202Eab cd",                 // an overridden text with a blank
        "\u202B12",                    // RIGHT-TO-LEFT EMBEDDING
        "\u206712",                    // RIGHT-TO-LEFT ISOLATE, never closed
        "\u2069\u202E12",              // a stray POP DIRECTIONAL ISOLATE, then an override
        "\u200F12",                    // RIGHT-TO-LEFT MARK
        "\u05E9\u05DC\u05D5\u05DD 5",  // Hebrew
        "\u0661\u0662.\u0665",         // Arabic-Indic digits
    };
    for (const char* typed : typedTexts) {
        window->boxes.clear();
        window->SetText(Control::Edit1, typed);
        ASSERT_EQ(Boxes().size(), 1u) << typed;
        const std::string& text = Boxes()[0].text;
        EXPECT_EQ(text, std::string("'") + typed + "' is not a valid floating point value.");
        EXPECT_EQ(window->BoxReadsLeftToRight(text), true) << typed;
    }
    // The reading tells the directions apart: words overridden after the quote run right to left.
    EXPECT_EQ(window->BoxReadsLeftToRight("'x' \u202Eab cd"), false);
}

// No handler runs while an error box is shown: a change that reaches a field meanwhile, or a
// menu command, does nothing of the program's.
TEST_F(WindowBehaviour, NoHandlerRunsWhileAnErrorBoxIsShown) {
    window->Show();
    window->SetText(Control::Edit2, "50");
    const std::string result = Text(Control::Edit5);
    window->whileBoxShown = [this] {
        window->whileBoxShown = nullptr;
        window->SetText(Control::Edit2, "70");
        window->Choose(MenuItem::PROPAGACJA);
        window->SetText(Control::Edit4, "y");  // no box of its own either
    };
    window->SetText(Control::Edit1, "x");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Text(Control::Edit2), "70");
    EXPECT_EQ(InputValue2, 50.0);
    EXPECT_EQ(CalcMode, kModeSuma);
    EXPECT_TRUE(window->Checked(MenuItem::SUMA));
    EXPECT_EQ(Text(Control::Edit3), "0");
    EXPECT_EQ(Text(Control::Edit5), result);
    // Once the box is closed the handlers run again.
    window->SetText(Control::Edit2, "60");
    EXPECT_EQ(InputValue2, 60.0);
    EXPECT_EQ(Boxes().size(), 1u);
}

// A paste into a single-line field keeps the text before the first line break.
TEST_F(WindowBehaviour, APasteKeepsTheFirstLineOnly) {
    window->Show();
    for (const auto& r : testing_support::kFirstLinePastes) {
        window->SetText(Control::Edit1, "60");
        SelectAllOf(Control::Edit1);
        window->boxes.clear();
        window->Paste(r.pasted);
        const std::string what = std::string("pasted \"") + r.pasted + "\"";
        EXPECT_EQ(Text(Control::Edit1), r.kept) << what;
        if (*r.kept) {
            EXPECT_TRUE(Boxes().empty()) << what;
            EXPECT_EQ(InputValue1, std::stod(r.kept)) << what;
        } else {
            ASSERT_EQ(Boxes().size(), 1u) << what;  // an empty field is no number
            EXPECT_EQ(Boxes()[0].text, "'' is not a valid floating point value.");
        }
    }
}

// A field holds at most 32,768 characters. A paste or a key that would make it longer is refused
// in the box and the field keeps its text and value: cut to what fits, 40,000 zeros and "61.5"
// would be 0, and 32,765 zeros and "61.5" would be 6.1. What fits is taken whole.
TEST_F(WindowBehaviour, AFieldTakesATextWholeOrRefusesIt) {
    window->Show();
    const std::string zeros(32'764, '0');  // with "61.5", exactly full
    const struct {
        std::string pasted;
        const char* wouldHold;  // null: taken
    } rows[] = {
        {zeros + "61.5", nullptr},
        {zeros + "61.5\n7", nullptr},  // the first line fits
        {zeros + "061.5", "32769"},
        {std::string(40'000, '0') + "61.5", "40004"},
        {"0.615" + std::string(40'000, '0') + "e2", "40007"},
    };
    for (const auto& r : rows) {
        const std::string what = std::to_string(r.pasted.size()) + " characters pasted";
        window->SetText(Control::Edit1, "60");
        SelectAllOf(Control::Edit1);
        window->boxes.clear();
        window->Paste(r.pasted);
        if (!r.wouldHold) {
            EXPECT_TRUE(Boxes().empty()) << what;
            EXPECT_EQ(Text(Control::Edit1), zeros + "61.5") << what;
            EXPECT_EQ(InputValue1, 61.5) << what;
        } else {
            ASSERT_EQ(Boxes().size(), 1u) << what;
            EXPECT_EQ(Boxes()[0].text, std::string("A field holds at most 32768 characters, not ") +
                                           r.wouldHold + ": the text was not taken.")
                << what;
            EXPECT_EQ(Text(Control::Edit1), "60") << what;
            EXPECT_EQ(InputValue1, 60.0) << what;
        }
    }
    // A key typed into the full field is refused the same way; one that replaces the selection is
    // taken.
    window->boxes.clear();
    window->SetText(Control::Edit2, zeros + "61.5");
    window->Click(Control::Edit2);
    window->Type("7");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text,
              "A field holds at most 32768 characters, not 32769: the text was not taken.");
    EXPECT_EQ(Text(Control::Edit2), zeros + "61.5");
    EXPECT_EQ(InputValue2, 61.5);
    SelectAllOf(Control::Edit2);
    window->Type("7");
    EXPECT_EQ(Text(Control::Edit2), "7");
    EXPECT_EQ(Boxes().size(), 1u);
}

// A key held with Alt belongs to the menu and the system and types nothing into any field, the
// selection staying; without Alt the same key types.
TEST_F(WindowBehaviour, AltWithAKeyTypesNothing) {
    window->Show();
    const struct {
        const char* key;
        TShiftState shift;
    } rows[] = {
        {"s", ssAlt}, {"5", ssAlt}, {"r", ssAlt}, {"k", ssAlt}, {"S", ssAlt | ssShift},
        {".", ssAlt}, {"-", ssAlt}, {",", ssAlt}, {"x", ssAlt},
    };
    for (const int n : {1, 4, 5, 6}) {
        const Control field = Field(n);
        window->SetText(field, "60");
        for (const auto& r : rows) {
            const std::string what = "Edit" + std::to_string(n) + " Alt+" + r.key;
            window->Click(field);
            window->TypeWith(r.key, r.shift);
            EXPECT_EQ(Text(field), "60") << what;
            EXPECT_EQ(window->Focused(), field) << what;
        }
        window->TypeWith("5", 0);
        EXPECT_EQ(Text(field), "650") << "Edit" << n;
    }
    EXPECT_EQ(CalcMode, kModeSuma);  // no menu command ran
    EXPECT_EQ(InputValue1, 650.0);
    EXPECT_TRUE(Boxes().empty());
}

// A result wider than its field shows its first characters, as the number starts there.
TEST_F(WindowBehaviour, LongResultsShowFromTheirFirstCharacter) {
    window->Show();
    window->Choose(MenuItem::PROPAGACJA);
    window->SetText(Control::Edit2, "1");
    window->SetText(Control::Edit4, "1");
    for (const char* level : {"1e30", "-12345678901234", "7e35", "1e300"}) {
        window->Click(Control::Edit1);
        window->SetText(Control::Edit1, level);
        ASSERT_GT(Text(Control::Edit5).size(), 9u) << Text(Control::Edit5);
        EXPECT_TRUE(window->ShowsItsFirstCharacter(Control::Edit5)) << Text(Control::Edit5);
    }
    // The shares too.
    window->SetText(Control::Edit1, "1234.5");
    window->Choose(MenuItem::SUMA);
    ASSERT_EQ(Text(Control::Edit5), "1234.5");
    for (const Control field : {Control::Edit5, Control::Edit6}) {
        EXPECT_TRUE(window->ShowsItsFirstCharacter(field)) << NameOf(field);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(WindowBehaviour, OnlyTheFirstActivationSetsTheMode) {
    window->Show();
    EXPECT_EQ(CalcMode, 1);
    window->Choose(MenuItem::EMISJA);
    window->Click(Control::Edit2);
    window->SwitchAwayAndBack();
    EXPECT_EQ(window->Focused(), Control::Edit2);  // back where it was
    EXPECT_EQ(CalcMode, 3);
}

// The button, the menu item "Koniec" and Enter on the focused button end the program with 0, at
// once and without a question; Shift+Enter on the button does nothing.
TEST_F(WindowBehaviour, EveryWayOutEndsWithZero) {
    struct Way {
        const char* what;
        std::function<void(FormDriver&)> leave;
        std::optional<int> exit;
    };
    const Way ways[] = {
        {"button clicked", [](FormDriver& w) { w.ClickButton(); }, 0},
        {"Koniec chosen", [](FormDriver& w) { w.Choose(MenuItem::Koniec1); }, 0},
        {"Enter on the focused button",
         [](FormDriver& w) {
             w.Click(Control::Button_koniec);
             w.Press(Key::KeypadEnter);
         },
         0},
        {"Shift+Enter on the focused button",
         [](FormDriver& w) {
             w.Click(Control::Button_koniec);
             w.Press(Key::Enter, ssShift);
         },
         std::nullopt},
    };
    for (const Way& way : ways) {
        RenewShown();
        EXPECT_EQ(window->ExitCodeAfter([&] { way.leave(*window); }), way.exit) << way.what;
        EXPECT_TRUE(Boxes().empty()) << way.what;
    }
    EXPECT_EQ(window->Focused(), Control::Button_koniec);
}

class ModesBehaviour : public WindowBehaviour {
protected:
    void SetUp() override {
        WindowBehaviour::SetUp();
        window->Show();
    }

    static std::vector<Control> Rows3And4() {
        return {Label(3), Label(6), Field(3), Label(10), Label(12), Label(13), Field(4), Label(14)};
    }
    static std::vector<Control> ShareColumn() {
        return {Label(15), Label(17), Label(18), Label(19), Label(20),
                Field(6),  Field(7),  Field(8),  Field(9),  Label(16)};
    }
    static std::vector<Control> AlwaysShown() {
        return {
            Label(1),  Label(2),  Label(4),  Label(5), Label(7), Label(8), Label(9),
            Label(11), Label(21), Label(22), Field(1), Field(2), Field(5), Control::Button_koniec};
    }
};

constexpr MenuItem kItems[] = {MenuItem::SUMA, MenuItem::SREDNIA, MenuItem::EMISJA,
                               MenuItem::PROPAGACJA};

TEST_F(ModesBehaviour, EachCommandShowsItsLayout) {
    const bool drawn = window->BoundsOf(Label(10)).has_value();
    for (const ModeLayoutCase& l : kModeLayoutCases) {
        window->Choose(kItems[l.mode - 1]);
        const std::string what = "mode " + std::to_string(l.mode);
        EXPECT_EQ(CalcMode, l.mode) << what;
        EXPECT_EQ(Text(Label(22)), l.header) << what;
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(Text(Label(kNameLabels[i])), l.names[i]) << what;
        for (std::size_t i = 0; i < 3; ++i) {
            if (l.units[i]) {
                EXPECT_EQ(Text(Label(kUnitLabels[i])), l.units[i]) << what;
            }
        }
        for (int m = 1; m <= 4; ++m) EXPECT_EQ(window->Checked(kItems[m - 1]), m == l.mode) << what;
        for (Control c : Rows3And4()) EXPECT_EQ(window->Shown(c), l.rows3And4) << what;
        for (Control c : ShareColumn()) EXPECT_EQ(window->Shown(c), l.shareColumn) << what;
        for (Control c : AlwaysShown()) EXPECT_TRUE(window->Shown(c)) << what << NameOf(c);
        EXPECT_EQ(Text(Label(8)), "dB") << what;
        EXPECT_EQ(Text(Label(11)), "dB") << what;
        if (drawn) {
            // Every label fits its new caption, its left and top edges where the form put them.
            EXPECT_EQ(window->BoundsOf(Label(10))->left, 224) << what;
            EXPECT_EQ(window->BoundsOf(Label(10))->top, 142) << what;
            EXPECT_EQ(window->BoundsOf(Label(22))->left, 8) << what;
            EXPECT_EQ(window->BoundsOf(Label(22))->top, 16) << what;
        }
    }
    if (drawn) {
        // A longer caption makes a wider label: the formula beside K reaches across the place of
        // the hidden share column, inside the window; a shorter one a narrower label.
        const int unitWidth = window->BoundsOf(Label(10))->width;
        const int headerWidth = window->BoundsOf(Label(22))->width;
        window->Choose(MenuItem::PROPAGACJA);
        const Bounds formula = *window->BoundsOf(Label(10));
        EXPECT_GT(formula.width, unitWidth);
        EXPECT_GT(formula.left + formula.width, 264);
        EXPECT_LE(formula.left + formula.width, 410);
        EXPECT_LT(window->BoundsOf(Label(22))->width, headerWidth);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ModesBehaviour, FirstSumChangesOnlyTheHeadersBlankAndComputes) {
    const auto captions = [this] {
        std::vector<std::string> texts;
        for (int n = 1; n <= 21; ++n) texts.push_back(Text(Label(n)));
        return texts;
    };
    const std::vector<std::string> before = captions();
    window->Choose(MenuItem::SUMA);
    EXPECT_EQ(captions(), before);
    EXPECT_EQ(Text(Label(22)), "Obliczenie sumy poziomów dźwięku od kilku źródeł:");
    EXPECT_EQ(Text(Control::Edit5), "  6.0");
    for (int n = 6; n <= 9; ++n) EXPECT_EQ(Text(Field(n)), " 25") << n;
}

TEST_F(ModesBehaviour, PropagationWritesTheCoefficientDefault) {
    struct Case {
        const char* what;
        const char* coefficientBefore;
        int changes;  // change handlings of Edit3 that the command runs
    };
    const Case cases[] = {
        {"start state", "0", 1},
        {"exactly 20", "20", 0},
        {"20 written otherwise", "20.0", 1},
        {"a coefficient of the user", "30", 1},
    };
    for (const Case& c : cases) {
        RenewShown();
        window->SetText(Control::Edit3, c.coefficientBefore);
        window->SetText(Control::Edit5, "x");
        struct AtChange {
            std::string result, unit3;
            bool sharesShown;
        };
        std::vector<AtChange> seen;
        window->afterChange = [&](Control field) {
            if (field != Control::Edit3) return;
            seen.push_back({Text(Control::Edit5), Text(Label(10)), window->Shown(Label(15))});
        };
        window->Choose(MenuItem::PROPAGACJA);
        window->afterChange = nullptr;
        EXPECT_EQ(Text(Control::Edit3), "20") << c.what;
        EXPECT_EQ(InputValue3, 20.0) << c.what;
        ASSERT_EQ(static_cast<int>(seen.size()), c.changes) << c.what;
        if (c.changes == 1) {
            // Computed at once in mode 4, before the captions and the share column change.
            EXPECT_EQ(seen[0].result, "  0.0") << c.what;
            EXPECT_EQ(seen[0].unit3, "dB") << c.what;
            EXPECT_TRUE(seen[0].sharesShown) << c.what;
        }
        EXPECT_EQ(Text(Control::Edit5), "  0.0") << c.what;  // R2 = 0 gives 0
        EXPECT_TRUE(Boxes().empty()) << c.what;
    }
}

TEST_F(ModesBehaviour, AFailingPropagationIsReportedOnceOrTwice) {
    struct Case {
        const char* coefficientBefore;
        std::size_t boxes;
    };
    for (const Case c : {Case{"5", 2}, Case{"20", 1}}) {
        RenewShown();
        // lg of R1/R2 = -1 is no number.
        window->SetText(Control::Edit2, "-1");
        window->SetText(Control::Edit4, "1");
        window->SetText(Control::Edit3, c.coefficientBefore);
        const std::string result = Text(Control::Edit5);
        struct Behind {
            std::string header, field3, unit3;
            bool row3Shown, sharesShown;
        };
        std::vector<Behind> behind;
        window->whileBoxShown = [&] {
            behind.push_back({Text(Label(22)), Text(Control::Edit3), Text(Label(10)),
                              window->Shown(Control::Edit3), window->Shown(Label(15))});
        };
        window->Choose(MenuItem::PROPAGACJA);
        window->whileBoxShown = nullptr;
        const std::string what = std::string("coefficient ") + c.coefficientBefore;
        ASSERT_EQ(Boxes().size(), c.boxes) << what;
        for (const RecordedBox& box : Boxes()) {
            EXPECT_EQ(box.text, "Invalid floating point operation.") << what;
        }
        const std::string header = "Propagacja hałasu (model uproszczony):";
        if (c.boxes == 2) {
            // Behind the first box: steps up to the "20"; captions and shares of the sum.
            EXPECT_EQ(behind[0].header, header);
            EXPECT_EQ(behind[0].field3, "20");
            EXPECT_TRUE(behind[0].row3Shown);
            EXPECT_EQ(behind[0].unit3, "dB");
            EXPECT_TRUE(behind[0].sharesShown);
        }
        // Behind the last box: the whole layout of mode 4.
        EXPECT_EQ(behind.back().header, header) << what;
        EXPECT_EQ(behind.back().unit3, "L2 = L1 + K * lg (R1/R2)") << what;
        EXPECT_FALSE(behind.back().sharesShown) << what;
        EXPECT_EQ(CalcMode, kModePropagacja) << what;
        EXPECT_EQ(Text(Control::Edit5), result) << what;
    }
}

TEST_F(ModesBehaviour, RepeatingAModeReappliesItAndRecomputes) {
    window->Choose(MenuItem::PROPAGACJA);
    window->SetText(Control::Edit1, "70");
    window->SetText(Control::Edit2, "10");
    window->SetText(Control::Edit4, "100");
    window->SetText(Control::Edit3, "10");
    EXPECT_EQ(Text(Control::Edit5), " 60.0");
    window->SetText(Control::Edit5, "x");
    window->Choose(MenuItem::PROPAGACJA);  // K back to 20
    EXPECT_EQ(Text(Control::Edit3), "20");
    EXPECT_EQ(Text(Control::Edit5), " 50.0");

    window->Choose(MenuItem::SREDNIA);
    window->SetText(Control::Edit5, "x");
    window->Choose(MenuItem::SREDNIA);
    EXPECT_TRUE(window->Checked(MenuItem::SREDNIA));
    EXPECT_FALSE(window->Shown(Label(15)));
    EXPECT_NE(Text(Control::Edit5), "x");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ModesBehaviour, HiddenRowsKeepTheirTextsAndValues) {
    for (const auto& [field, text] : {std::pair{1, "60"}, {2, "57"}, {3, "70"}, {4, "80"}}) {
        window->SetText(Field(field), text);
    }
    const std::string sum = Text(Control::Edit5);
    const auto shares = [this] {
        return std::vector<std::string>{Text(Field(6)), Text(Field(7)), Text(Field(8)),
                                        Text(Field(9))};
    };
    const std::vector<std::string> before = shares();
    window->Choose(MenuItem::EMISJA);
    EXPECT_EQ(Text(Control::Edit5), " 57.0");  // 60 corrected for 57 of background
    EXPECT_EQ(Text(Control::Edit3), "70");
    EXPECT_EQ(Text(Control::Edit4), "80");
    EXPECT_EQ(InputValue3, 70.0);
    EXPECT_EQ(InputValue4, 80.0);
    window->SetText(Control::Edit1, "61");  // computes mode 3 only: the shares stay
    EXPECT_EQ(shares(), before);
    window->SetText(Control::Edit1, "60");
    window->Choose(MenuItem::SUMA);
    EXPECT_TRUE(window->Shown(Control::Edit3));
    EXPECT_EQ(Text(Control::Edit3), "70");
    EXPECT_EQ(Text(Control::Edit5), sum);  // rows 3 and 4 count again
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ModesBehaviour, ValuesCarryAcrossModes) {
    window->Choose(MenuItem::PROPAGACJA);
    window->Choose(MenuItem::SUMA);
    EXPECT_EQ(Text(Control::Edit3), "20");
    // 0, 0, 20 and 0 dB: 10 lg 103.
    EXPECT_EQ(Text(Control::Edit5), " 20.1");
    EXPECT_EQ(Text(Control::Edit8), " 97");
    window->Choose(MenuItem::SREDNIA);
    // The first level and every further one that is not 0: 0 and 20 dB.
    EXPECT_EQ(Text(Control::Edit5), " 17.0");
}

TEST_F(ModesBehaviour, HidingTheFocusedFieldLeavesNoControlFocused) {
    for (int field : {3, 4}) {
        RenewShown();
        window->Click(Field(field));
        window->Choose(MenuItem::EMISJA);
        const std::string what = "Edit" + std::to_string(field);
        EXPECT_EQ(window->Focused(), std::nullopt) << what;
        window->Press(Key::Enter);
        EXPECT_EQ(window->Focused(), std::nullopt) << what;
        window->Press(Key::Tab);  // the window itself kept the keyboard
        EXPECT_EQ(window->Focused(), Control::Edit1) << what;
        EXPECT_EQ(window->SelectedText(Control::Edit1), Text(Control::Edit1)) << what;
    }
    // A hidden field that was not focused changes nothing of the focus.
    RenewShown();
    window->Click(Control::Edit2);
    window->Choose(MenuItem::EMISJA);
    EXPECT_EQ(window->Focused(), Control::Edit2);
}

// What a screen reader says for each field: the captions of its row and column, in every
// calculation; Edit1 to Edit4, Edit6 to Edit9, then the result field Edit5.
TEST_F(ModesBehaviour, FieldsAreNamedAfterTheCaptionsOfTheCurrentCalculation) {
    if (!window->AccessibleName(Control::Edit1)) GTEST_SKIP() << "no names served here";
    const int fields[] = {1, 2, 3, 4, 6, 7, 8, 9, 5};
    const std::array<const char*, 9> sum = {
        "udział źródła 1, dane, dB",   "udział źródła 2, dane, dB",   "udział źródła 3, dane, dB",
        "udział źródła 4, dane, dB",   "udział źródła 1, udziały, %", "udział źródła 2, udziały, %",
        "udział źródła 3, udziały, %", "udział źródła 4, udziały, %", "suma"};
    for (std::size_t i = 0; i < sum.size(); ++i) {
        EXPECT_EQ(window->AccessibleName(Field(fields[i])), sum[i]) << "at start, " << fields[i];
    }
    struct Mode {
        MenuItem item;
        std::array<const char*, 9> names;
    };
    // Rows 3 and 4 of EMISJA and the share column outside SUMA are hidden: what their names say
    // then is never read, so those rows check only the fields that are shown.
    const Mode modes[] = {
        {MenuItem::SREDNIA,
         {"pomiar 1, dane, dB", "pomiar 2, dane, dB", "pomiar 3, dane, dB", "pomiar 4, dane, dB",
          nullptr, nullptr, nullptr, nullptr, "średnia"}},
        {MenuItem::EMISJA,
         {"IMISJA, dane, dB", "TŁO, dane, dB", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          "EMISJA"}},
        {MenuItem::PROPAGACJA,
         {"poziom 1, dane, dB", "odległość 1, dane, m", "współcz.K, dane, L2 = L1 + K * lg (R1/R2)",
          "odległość 2, dane, m", nullptr, nullptr, nullptr, nullptr, "poziom 2"}},
        {MenuItem::SUMA, sum},
    };
    for (const Mode& m : modes) {
        window->Choose(m.item);
        for (std::size_t i = 0; i < m.names.size(); ++i) {
            if (!m.names[i]) continue;
            const std::string what =
                std::string(Design(m.item).name) + ", Edit" + std::to_string(fields[i]);
            EXPECT_TRUE(window->Shown(Field(fields[i]))) << what;
            EXPECT_EQ(window->AccessibleName(Field(fields[i])), m.names[i]) << what;
        }
    }
    EXPECT_TRUE(Boxes().empty());
}

// A recalculation that fails ends the command, but only after the layout, names included, is in
// place: the names never lag behind the captions that the window shows.
TEST_F(ModesBehaviour, NamesFollowTheCaptionsWhenTheRecalculationFails) {
    if (!window->AccessibleName(Control::Edit1)) GTEST_SKIP() << "no names served here";
    // lg of R1/R2 = -1 is no number.
    window->SetText(Control::Edit2, "-1");
    window->SetText(Control::Edit3, "20");
    window->SetText(Control::Edit4, "1");
    window->Choose(MenuItem::PROPAGACJA);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(window->AccessibleName(Control::Edit2), "odległość 1, dane, m");
    EXPECT_EQ(window->AccessibleName(Control::Edit5), "poziom 2");
}

}  // namespace
}  // namespace decybel
