// A JSON writer for the few shapes that the build's tools hand to the page's script (the form's
// tables, form_design.json): objects and arrays of numbers, booleans and UTF-8 texts, written in
// one pass.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace decybel {

class JsonText {
public:
    JsonText& Open(char bracket) {
        Separate();
        text_ += bracket;
        first_ = true;
        return *this;
    }
    JsonText& Close(char bracket) {
        text_ += bracket;
        first_ = false;
        return *this;
    }
    JsonText& Key(std::string_view key) {
        Separate();
        Quoted(key);
        text_ += ':';
        first_ = true;  // the value follows without a comma
        return *this;
    }
    JsonText& Text(std::string_view text) {
        Separate();
        Quoted(text);
        return *this;
    }
    // A table's text that may be none: written as "".
    JsonText& Text(const char* text) { return Text(std::string_view(text ? text : "")); }
    JsonText& Number(long long number) {
        Separate();
        text_ += std::to_string(number);
        return *this;
    }
    JsonText& Bool(bool value) {
        Separate();
        text_ += value ? "true" : "false";
        return *this;
    }
    bool Empty() const { return text_.empty(); }
    void Clear() {
        text_.clear();
        first_ = true;
    }
    const std::string& Str() const { return text_; }
    std::string Take() {
        first_ = true;
        return std::exchange(text_, {});
    }

private:
    void Separate() {
        if (!first_) text_ += ',';
        first_ = false;
    }
    // UTF-8 passes as it is; quotes, backslashes and control characters are escaped.
    void Quoted(std::string_view text) {
        text_ += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
                text_ += escape;
            } else {
                text_ += c;
            }
        }
        text_ += '"';
    }

    std::string text_;
    bool first_ = true;
};

}  // namespace decybel
