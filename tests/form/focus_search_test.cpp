// The focus search behind Enter, Shift+Enter, Tab and Shift+Tab, over the window's tab order.
#include "form/focus_search.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <vector>

namespace decybel {
namespace {

constexpr std::nullopt_t none = std::nullopt;

// The window's ten places: Edit1..Edit4 (tab stops), Edit5..Edit9, Button_koniec (none are).
std::vector<bool> Window(bool rows3And4Shown) {
    // Rows 3 and 4 appear and vanish together, at places 2 and 3. Places 4 to 9 never qualify, yet
    // the search can start from them.
    return {true, true, rows3And4Shown, rows3And4Shown, false, false, false, false, false, false};
}

// An empty current means that no control has the focus; an empty expected means that the search
// finds no place.
struct Case {
    const char* what;
    std::vector<bool> qualifies;
    std::optional<std::size_t> current;
    bool backward;
    std::optional<std::size_t> expected;
};

// The start place is tried last, after a full round: from the button at 9, forward wraps to 0,
// while from 7 backward the search passes 6, 5 and 4 and stops at 3. With no current place it
// begins at the first place going forward and at the last going backward.
TEST(FocusSearch, CyclesOverThePlacesThatQualify) {
    const std::vector<Case> cases = {
        {"Edit1 forward", Window(true), 0, false, 1},
        {"Edit3 forward", Window(true), 2, false, 3},
        {"Edit4 forward wraps to Edit1", Window(true), 3, false, 0},
        {"Edit1 backward wraps to Edit4", Window(true), 0, true, 3},
        {"Edit3 backward", Window(true), 2, true, 1},
        {"rows hidden: Edit2 forward to Edit1", Window(false), 1, false, 0},
        {"rows hidden: Edit1 backward to Edit2", Window(false), 0, true, 1},
        {"result field forward to Edit1", Window(true), 4, false, 0},
        {"share field backward to Edit4", Window(true), 7, true, 3},
        {"rows hidden: result field backward to Edit2", Window(false), 4, true, 1},
        {"button forward to Edit1", Window(true), 9, false, 0},
        {"no control forward: Edit1", Window(true), none, false, 0},
        {"no control backward: Edit4", Window(true), none, true, 3},
        {"rows hidden, no control backward: Edit2", Window(false), none, true, 1},
        {"only the start place qualifies: found again", {false, true, false}, 1, false, 1},
        {"nothing qualifies", {false, false, false}, 1, true, none},
        {"nothing qualifies, no control", {false, false}, none, false, none},
        {"no places", {}, none, false, none},
    };
    for (const Case& c : cases) {
        // A std::vector<bool> packs its bits and offers no array of bool for a span to view, so
        // the flags are copied. The assertion before the copy keeps a longer case from writing
        // past the 16 places.
        bool flags[16] = {};
        ASSERT_LE(c.qualifies.size(), std::size(flags));
        for (std::size_t i = 0; i < c.qualifies.size(); ++i) flags[i] = c.qualifies[i];
        // The span is as long as the case, not the array, so the unused flags are no places; the
        // case without places passes an empty span.
        EXPECT_EQ(
            FindNextFocus(std::span<const bool>(flags, c.qualifies.size()), c.current, c.backward),
            c.expected)
            << c.what;
    }
}

}  // namespace
}  // namespace decybel
