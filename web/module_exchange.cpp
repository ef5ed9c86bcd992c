#include "web/module_exchange.h"

#include <cstring>
#include <vector>

namespace decybel {

namespace {

// The one text in each direction: a call of the page takes at most one text and gives at most one.
std::vector<char16_t>& Incoming() {
    static std::vector<char16_t> units;
    return units;
}
std::vector<std::uint32_t>& Outgoing() {
    static std::vector<std::uint32_t> words;
    return words;
}

}  // namespace

std::u16string_view ScriptText(std::uint32_t units) { return {Incoming().data(), units}; }

const std::uint32_t* Answer(std::string text) {
    std::vector<std::uint32_t>& words = Outgoing();
    words.assign(1 + (text.size() + 3) / 4, 0);
    words[0] = static_cast<std::uint32_t>(text.size());
    std::memcpy(words.data() + 1, text.data(), text.size());
    return words.data();
}

}  // namespace decybel

// Room for a text of `units` UTF-16 units; its address, where the script writes it.
extern "C" EMSCRIPTEN_KEEPALIVE char16_t* decybel_text_buffer(std::uint32_t units) {
    std::vector<char16_t>& incoming = decybel::Incoming();
    if (incoming.size() < units) incoming.resize(units);
    return incoming.data();
}
