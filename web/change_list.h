// The changes that one event of the page asks of the page's window, as the page's script reads
// them straight from the module's memory (decybel_module.js), with no text to parse: words of
// 32 bits, the number of changes, three words to a change (its kind's letter and two numbers),
// the number of texts, two words to a text (where its units begin and how many), then the texts'
// UTF-16 units. A change that carries a text gives the text's number in place of a number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "web/utf.h"

namespace decybel {

class ChangeList {
public:
    void Clear() {
        changes_.clear();
        texts_.clear();
        units_.clear();
    }
    void Add(char kind, int a = 0, int b = 0) {
        changes_.push_back(static_cast<std::uint32_t>(kind));
        changes_.push_back(static_cast<std::uint32_t>(a));
        changes_.push_back(static_cast<std::uint32_t>(b));
    }
    // The number under which the change refers to `text`.
    int Text(std::string_view text) {
        const std::size_t from = units_.size();
        AppendUtf16(text, units_);
        texts_.push_back(static_cast<std::uint32_t>(from));
        texts_.push_back(static_cast<std::uint32_t>(units_.size() - from));
        return static_cast<int>(texts_.size() / 2 - 1);
    }
    // The list as the script reads it, valid until the next Answer.
    const std::uint32_t* Answer() {
        answer_.clear();
        answer_.push_back(static_cast<std::uint32_t>(changes_.size() / 3));
        answer_.insert(answer_.end(), changes_.begin(), changes_.end());
        answer_.push_back(static_cast<std::uint32_t>(texts_.size() / 2));
        answer_.insert(answer_.end(), texts_.begin(), texts_.end());
        const std::size_t at = answer_.size();
        answer_.resize(at + (units_.size() + 1) / 2);
        std::memcpy(answer_.data() + at, units_.data(), units_.size() * sizeof(char16_t));
        return answer_.data();
    }

private:
    std::vector<std::uint32_t> changes_;
    std::vector<std::uint32_t> texts_;
    std::u16string units_;
    std::vector<std::uint32_t> answer_;
};

}  // namespace decybel
