// The form controller's own steps, as a recording view sees them: the order of a mode command
// around the coefficient default of the propagation, the names a screen reader is given and
// when, the error box and what it is told, and the layouts looked up by their mode.
#include "form/form_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/calculator.h"
#include "core/number_text.h"
#include "form/field_input.h"
#include "form/mode_layouts.h"
#include "tests/support/calculator_state.h"

namespace decybel {
namespace {

class Recorder : public FormView {
public:
    std::string Text(Control control) const override {
        const auto found = texts.find(control);
        return found == texts.end() ? Design(control).text : found->second;
    }
    void SetText(Control control, std::string_view text) override {
        if (Text(control) == text) return;
        texts[control] = text;
        steps.push_back(std::string("text ") + Design(control).name + " " + std::string(text));
    }
    void SetShown(Control control, bool shown) override {
        steps.push_back(std::string(shown ? "show " : "hide ") + Design(control).name);
    }
    bool Shown(Control) const override { return true; }
    std::optional<Control> Focused() const override { return focused; }
    bool Qualifies(Control control) const override { return Design(control).tabStop; }
    void Focus(Control control) override { focused = control; }
    void SelectAll(Control field) override {
        steps.push_back(std::string("select ") + Design(field).name);
    }
    void SetChecked(MenuItem item, bool checked) override {
        steps.push_back(std::string(checked ? "check " : "uncheck ") + Design(item).name);
    }
    void SetAccessibleName(Control field, std::string_view name) override {
        steps.push_back(std::string("name ") + Design(field).name + " " + std::string(name));
    }
    std::string RegionalDecimalSeparator() const override { return separator; }
    ErrorBoxState ShowErrorBox(std::string_view title, std::string_view text) override {
        steps.push_back("box " + std::string(title) + ": " + std::string(text));
        return boxes;
    }
    void Quit() override { steps.push_back("quit"); }

    std::ptrdiff_t Place(const std::string& step) const {
        const auto found = std::find(steps.begin(), steps.end(), step);
        return found == steps.end() ? -1 : found - steps.begin();
    }
    std::size_t Count(const std::string& prefix) const {
        return static_cast<std::size_t>(std::count_if(
            steps.begin(), steps.end(), [&](auto& s) { return s.rfind(prefix, 0) == 0; }));
    }

    std::map<Control, std::string> texts;
    std::optional<Control> focused;
    std::string separator = ".";
    ErrorBoxState boxes = ErrorBoxState::Closed;  // StillOpen: a page's box, closed by the test
    std::vector<std::string> steps;
};

class FormControllerTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetCalculatorState(); }
};

// The write of "20" into the coefficient's field comes after the header, the check marks and
// row 3's number, name and field, and before the rest of the layout; the others write nothing.
TEST_F(FormControllerTest, StepsBeforeAndAfterTheCoefficientDefault) {
    struct Case {
        void (FormController::*command)();
        int mode;
        const char* item;
        const char* header;
        const char* row3;  // "show" or "hide"
        bool shares;
    };
    for (const Case c :
         {Case{&FormController::SUMAClick, 1, "SUMA",
               "Obliczenie sumy poziomów dźwięku od kilku źródeł:", "show", true},
          Case{&FormController::SREDNIAClick, 2, "SREDNIA",
               "Obliczenie średniej logarytmicznej z kilku poziomów dźwięku:", "show", false},
          Case{&FormController::EMISJAClick, 3, "EMISJA",
               "Obliczenie EMISJI na podstawie pomiaru IMISJI i TŁA akustycznego:", "hide", false},
          Case{&FormController::PROPAGACJAClick, 4, "PROPAGACJA",
               "Propagacja hałasu (model uproszczony):", "show", false}}) {
        InputValue1 = 60.0;  // an emission above its background
        Recorder view;
        FormController controller(view, "decybel");
        controller.Created();
        view.steps.clear();
        (controller.*c.command)();
        const std::string what = "mode " + std::to_string(c.mode);
        const std::string row3 = c.row3;
        const std::ptrdiff_t header = view.Place(std::string("text Label22 ") + c.header);
        const std::ptrdiff_t check = view.Place(std::string("check ") + c.item);
        const std::ptrdiff_t field3 = view.Place(row3 + " Edit3");
        const std::ptrdiff_t coefficient = view.Place("text Edit3 20");
        const std::ptrdiff_t unit3 = view.Place(row3 + " Label10");
        const std::ptrdiff_t field4 = view.Place(row3 + " Edit4");
        const std::ptrdiff_t share =
            view.Place(std::string(c.shares ? "show" : "hide") + " Label16");
        ASSERT_GE(header, 0) << what;
        ASSERT_GE(check, 0) << what;
        ASSERT_GE(field3, 0) << what;
        ASSERT_GE(unit3, 0) << what;
        ASSERT_GE(field4, 0) << what;
        ASSERT_GE(share, 0) << what;
        EXPECT_EQ(view.Count("show ") + view.Count("hide "), 3u + 5u + 10u) << what;
        EXPECT_EQ(view.Count("check ") + view.Count("uncheck "), 4u) << what;
        if (c.mode == 4) {
            ASSERT_GE(coefficient, 0);
            EXPECT_LT(header, coefficient);
            EXPECT_LT(check, coefficient);
            EXPECT_LT(field3, coefficient);
            EXPECT_GT(unit3, coefficient);
            EXPECT_GT(field4, coefficient);
            EXPECT_GT(share, coefficient);
            EXPECT_GT(view.Place("text Label10 L2 = L1 + K * lg (R1/R2)"), coefficient);
        } else {
            EXPECT_EQ(coefficient, -1) << what;
        }
        // The result comes last, after the whole layout.
        EXPECT_EQ(view.steps.back().rfind("text Edit", 0), 0u) << what << ": " << view.steps.back();
        EXPECT_GT(view.Place(view.steps.back()), share) << what;
    }
}

// Each window reports its events by key; the key alone chooses the handler, and an event that
// the form binds to no handler changes nothing.
TEST_F(FormControllerTest, KeyedEventsRunTheHandlerTheFormBindsToThem) {
    struct Case {
        const char* event;
        void (*raise)(FormController&);
        const char* firstStep;  // nullptr: nothing at all happens
    };
    for (const Case c : {
             Case{"Edit1 changed", [](FormController& f) { f.Changed(Control::Edit1); },
                  "text Edit5  60.0"},
             Case{"Edit4 changed", [](FormController& f) { f.Changed(Control::Edit4); },
                  "text Edit5  60.0"},
             Case{"Edit5 changed", [](FormController& f) { f.Changed(Control::Edit5); }, nullptr},
             Case{"Edit9 changed", [](FormController& f) { f.Changed(Control::Edit9); }, nullptr},
             Case{"button clicked", [](FormController& f) { f.Clicked(Control::Button_koniec); },
                  "quit"},
             Case{"label clicked", [](FormController& f) { f.Clicked(Control::Label1); }, nullptr},
             Case{"field clicked", [](FormController& f) { f.Clicked(Control::Edit1); }, nullptr},
             Case{"SREDNIA chosen", [](FormController& f) { f.Chosen(MenuItem::SREDNIA); },
                  "text Label22 Obliczenie średniej logarytmicznej z kilku poziomów dźwięku:"},
             Case{"EMISJA chosen", [](FormController& f) { f.Chosen(MenuItem::EMISJA); },
                  "text Label22 Obliczenie EMISJI na podstawie pomiaru IMISJI i TŁA akustycznego:"},
             Case{"PROPAGACJA chosen", [](FormController& f) { f.Chosen(MenuItem::PROPAGACJA); },
                  "text Label22 Propagacja hałasu (model uproszczony):"},
             Case{"Koniec1 chosen", [](FormController& f) { f.Chosen(MenuItem::Koniec1); }, "quit"},
             Case{"Funkcja1 chosen", [](FormController& f) { f.Chosen(MenuItem::Funkcja1); },
                  nullptr},
             Case{"N1 chosen", [](FormController& f) { f.Chosen(MenuItem::N1); }, nullptr},
         }) {
        testing_support::ResetCalculatorState();
        Recorder view;
        FormController controller(view, "decybel");
        controller.Created();
        controller.FormActivate();  // the sum, as at start
        view.texts[Control::Edit1] = "60";
        view.texts[Control::Edit4] = "60";
        view.steps.clear();
        c.raise(controller);
        if (c.firstStep) {
            ASSERT_FALSE(view.steps.empty()) << c.event;
            EXPECT_EQ(view.steps.front(), c.firstStep) << c.event;
        } else {
            EXPECT_TRUE(view.steps.empty()) << c.event << ": " << view.steps.front();
        }
    }
}

// The fields are named once at creation, and renamed when their captions change, once all of
// them stand and before the share column changes; a name that stays is not given again, since a
// screen reader would announce it again.
TEST_F(FormControllerTest, FieldsAreNamedOnceAndRenamedOnlyWhenTheirNameChanges) {
    Recorder view;
    FormController controller(view, "decybel");
    controller.Created();
    EXPECT_EQ(view.Count("name "), 9u);
    EXPECT_EQ(view.Place("name Edit4 udział źródła 4, dane, dB"), 3);
    EXPECT_EQ(view.Place("name Edit9 udział źródła 4, udziały, %"), 8);
    EXPECT_EQ(view.Place("name Edit5 suma"), 4);

    view.steps.clear();
    controller.SUMAClick();  // the same captions: nobody is renamed
    EXPECT_EQ(view.Count("name "), 0u);

    view.steps.clear();
    controller.SREDNIAClick();
    const std::ptrdiff_t renamed = view.Place("name Edit1 pomiar 1, dane, dB");
    ASSERT_GE(renamed, 0);
    EXPECT_GT(renamed, view.Place("text Label7 średnia"));
    EXPECT_LT(renamed, view.Place("hide Label16"));
    EXPECT_GE(view.Place("name Edit5 średnia"), 0);
}

// The box shows the message with its full stop under the title; a NUL typed into a field does
// not cut it short.
TEST_F(FormControllerTest, AFailingHandlerShowsItsWholeMessage) {
    Recorder view;
    FormController controller(view, "Decybel");
    controller.Created();
    controller.Activated();
    view.texts[Control::Edit1] = std::string("1\0x", 3);
    controller.Edit1Change();
    EXPECT_EQ(view.steps.back(),
              std::string("box Decybel: '1") + '\0' + "x' is not a valid floating point value.");
    EXPECT_FALSE(controller.ErrorShown());
}

// A page's box stays open after ShowErrorBox has returned, until the page reports it closed.
// Meanwhile nothing of the program runs and no field takes a text; the PROPAGACJA whose
// coefficient default fails waits with the rest of its layout, so that its first box stands over
// the steps up to the "20" and its second over the whole layout, as a waiting box's would.
TEST_F(FormControllerTest, AStillOpenBoxHoldsEveryEventAndTheRestOfItsEvent) {
    // Raises a field's change event when the program writes a new text, as every window does.
    struct PageLike : Recorder {
        FormController* controller = nullptr;
        void SetText(Control control, std::string_view text) override {
            const bool changed = Text(control) != text;
            Recorder::SetText(control, text);
            if (changed && controller) controller->Changed(control);
        }
    } view;
    view.boxes = ErrorBoxState::StillOpen;
    FormController controller(view, "decybel");
    view.controller = &controller;
    controller.Created();
    controller.Activated();
    // lg of R1/R2 = -1 is no number; the coefficient 5 is not the default.
    view.texts[Control::Edit2] = "-1";
    view.texts[Control::Edit3] = "5";
    view.texts[Control::Edit4] = "1";
    controller.Changed(Control::Edit2);
    controller.Changed(Control::Edit4);
    ASSERT_EQ(view.Count("box "), 0u);
    view.steps.clear();

    const std::string box = "box decybel: Invalid floating point operation.";
    controller.Chosen(MenuItem::PROPAGACJA);
    EXPECT_TRUE(controller.ErrorShown());
    ASSERT_EQ(view.steps.back(), box);
    EXPECT_GT(view.Place(box), view.Place("text Edit3 20"));
    EXPECT_EQ(view.Place("hide Label16"), -1);  // the share column of the sum still stands
    EXPECT_EQ(view.Place("text Label10 L2 = L1 + K * lg (R1/R2)"), -1);

    // While the box is open: no handler, no key, no text taken, no second activation.
    const std::size_t before = view.steps.size();
    view.texts[Control::Edit1] = "x";
    controller.Changed(Control::Edit1);
    controller.Chosen(MenuItem::SUMA);
    controller.Clicked(Control::Button_koniec);
    EXPECT_TRUE(controller.KeyDown(vkReturn, 0));
    EXPECT_TRUE(controller.KeyDown(vkTab, 0));
    EXPECT_FALSE(controller.FieldTakes(0, 0, 1));
    EXPECT_FALSE(controller.FieldTakes(kLongestFieldText, 0, 1));
    EXPECT_EQ(view.steps.size(), before) << view.steps.back();
    EXPECT_EQ(CalcMode, kModePropagacja);

    // Closed: the command goes on with the rest of its layout and fails again, at its end.
    controller.ErrorBoxClosed();
    EXPECT_TRUE(controller.ErrorShown());
    EXPECT_EQ(view.Count("box "), 2u);
    EXPECT_EQ(view.steps.back(), box);
    const std::ptrdiff_t rest = view.Place("text Label10 L2 = L1 + K * lg (R1/R2)");
    ASSERT_GT(rest, static_cast<std::ptrdiff_t>(before));
    EXPECT_GT(view.Place("hide Label16"), rest);

    controller.ErrorBoxClosed();
    EXPECT_FALSE(controller.ErrorShown());
    controller.ErrorBoxClosed();  // nothing waits any more
    EXPECT_EQ(view.Count("box "), 2u);
    EXPECT_TRUE(controller.FieldTakes(0, 0, 1));
    view.texts[Control::Edit1] = "60";
    controller.Changed(Control::Edit1);
    EXPECT_EQ(InputValue1, 60.0);
}

// A text goes into a field whole or not at all; one too long for the field is refused in the
// box, the field left as it was.
TEST_F(FormControllerTest, AFieldTakesATextWholeOrRefusesItInTheBox) {
    struct Case {
        std::size_t length, selected, inserted;
        bool takes;
    };
    const std::size_t n = kLongestFieldText;
    for (const Case c : {Case{0, 0, n, true}, Case{n - 4, 0, 4, true}, Case{n, n, n, true},
                         Case{n, 3, 3, true}, Case{n - 4, 0, 5, false}, Case{n, 0, 1, false},
                         Case{0, 0, n + 1, false}, Case{n, 3, 4, false}}) {
        Recorder view;
        FormController controller(view, "decybel");
        controller.Created();
        const std::string what = std::to_string(c.length) + " " + std::to_string(c.selected) + " " +
                                 std::to_string(c.inserted);
        EXPECT_EQ(controller.FieldTakes(c.length, c.selected, c.inserted), c.takes) << what;
        if (c.takes) {
            EXPECT_EQ(view.Count("box "), 0u) << what;
        } else {
            EXPECT_EQ(
                view.steps.back(),
                "box decybel: " + TooLongForFieldMessage(c.length - c.selected + c.inserted) + ".")
                << what;
        }
    }
}

// Before the window's texts stand, no change runs: loading the form's "0"s stores nothing.
TEST_F(FormControllerTest, ChangesBeforeCreationRunNothing) {
    Recorder view;
    FormController controller(view, "decybel");
    InputValue1 = 7.0;
    view.texts[Control::Edit1] = "0";
    controller.Edit1Change();
    EXPECT_EQ(InputValue1, 7.0);
    controller.Created();
    controller.Edit1Change();
    EXPECT_EQ(InputValue1, 0.0);
}

// Number entry takes the first character of the regional separator, at creation and again when
// the system announces a change; one it cannot take gives ".".
TEST_F(FormControllerTest, TheRegionalSeparatorIsReadAtCreationAndOnEveryChange) {
    Recorder view;
    FormController controller(view, "decybel");
    view.separator = ",";
    DecimalSeparator = '#';
    controller.Created();
    EXPECT_EQ(DecimalSeparator, ',');
    for (const auto& [setting, separator] :
         {std::pair<const char*, char>{".", '.'}, {",", ','}, {"", '.'}, {"٫", '.'}, {"::", ':'}}) {
        view.separator = setting;
        controller.RegionalSettingsChanged();
        EXPECT_EQ(DecimalSeparator, separator) << setting;
    }
}

// The layouts are looked up by the mode they show; a mode outside 1 to 4 is a programming error.
TEST(ModeLayoutOf, EachModeItsOwnLayoutAndNoOther) {
    for (const std::int32_t mode : {kModeSuma, kModeSrednia, kModeEmisja, kModePropagacja}) {
        EXPECT_EQ(ModeLayoutOf(mode).mode, mode);
    }
    for (const std::int32_t mode : {kModeNone, 5, -1}) {
        EXPECT_THROW(ModeLayoutOf(mode), std::invalid_argument) << mode;
    }
}

}  // namespace
}  // namespace decybel
