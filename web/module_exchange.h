// How the page's script and the module hand texts to each other through the module's memory,
// with no glue between them: the script writes a text's UTF-16 units where
// `decybel_text_buffer(units)` says (the same address, until room for a longer text is asked)
// and passes the number of units; a call that answers with a text answers with the address of its
// size in bytes (4 bytes) followed by its UTF-8 bytes, valid until the next such answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <emscripten/emscripten.h>

namespace decybel {

// The text the script wrote for this call.
std::u16string_view ScriptText(std::uint32_t units);
// `text` as the call's answer.
const std::uint32_t* Answer(std::string text);

}  // namespace decybel
