// The window's own focus search: which control Enter, Shift+Enter, Tab and Shift+Tab move to.
// Kept apart from Qt so that the cycling over the tab order can be checked by itself.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace decybel {

// `qualifies[i]` tells whether the control at place i of the tab order may take the focus by the
// keyboard (visible, enabled and a tab stop). `current` is the place of the control that has the
// focus, or none. Steps from `current` one place at a time (wrapping round), tests each place,
// the start place included, and returns the first that qualifies, or none when no place does.
// Without a current control the search starts behind the last place forward, before the first
// place backward.
std::optional<std::size_t> FindNextFocus(std::span<const bool> qualifies,
                                         std::optional<std::size_t> current, bool backward);

}  // namespace decybel
