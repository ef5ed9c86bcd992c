// The form's tables handed to the page's script, which builds the window's controls from them:
// the page states no place, size, font or caption of its own. They cross as one JSON text, which
// the script parses at once, rather than as hundreds of calls that build a script object piece
// by piece (a few milliseconds of the page's start).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "form/access_keys.h"
#include "form/form_table.h"
#include "form/mode_layouts.h"

namespace decybel {

namespace {

// A JSON writer for the few shapes of the tables: objects of numbers, booleans and UTF-8 texts.
class Json {
public:
    Json& Open(char bracket) {
        Separate();
        text_ += bracket;
        first_ = true;
        return *this;
    }
    Json& Close(char bracket) {
        text_ += bracket;
        first_ = false;
        return *this;
    }
    Json& Key(std::string_view key) {
        Separate();
        Quoted(key);
        text_ += ':';
        first_ = true;  // the value follows without a comma
        return *this;
    }
    Json& Text(const char* text) {
        Separate();
        Quoted(text ? text : "");
        return *this;
    }
    Json& Number(long long number) {
        Separate();
        text_ += std::to_string(number);
        return *this;
    }
    Json& Bool(bool value) {
        Separate();
        text_ += value ? "true" : "false";
        return *this;
    }
    std::string Take() { return std::move(text_); }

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

const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit: return "edit";
        case ControlKind::Label: return "label";
        case ControlKind::Button: return "button";
    }
    return "label";
}

std::u16string Utf16Of(const char* utf8) {
    return emscripten::val(std::string(utf8)).as<std::u16string>();
}

bool IsSeparator(const MenuItemDesign& item) { return std::string_view(item.caption) == "-"; }

// Each menu level gives its items their access keys among themselves; an index into the
// caption's UTF-16 units, as the script counts, or -1.
std::vector<std::ptrdiff_t> MenuAccessKeys() {
    std::vector<std::ptrdiff_t> keys(kMenu.size(), -1);
    for (const bool bar : {true, false}) {
        std::vector<std::size_t> items;
        std::vector<std::u16string> captions;
        for (std::size_t i = 0; i < kMenu.size(); ++i) {
            if (kMenu[i].onMenuBar != bar || IsSeparator(kMenu[i])) continue;
            items.push_back(i);
            captions.push_back(Utf16Of(kMenu[i].caption));
        }
        const std::vector<std::ptrdiff_t> positions = AccessKeyPositions(captions);
        for (std::size_t k = 0; k < items.size(); ++k) keys[items[k]] = positions[k];
    }
    return keys;
}

std::string FormDesignJson() {
    Json json;
    json.Open('{');
    json.Key("window").Open('{');
    json.Key("caption").Text(kWindow.caption);
    json.Key("clientWidth").Number(kWindow.clientWidth);
    json.Key("clientHeight").Number(kWindow.clientHeight);
    json.Key("colour").Number(kWindow.colour);
    json.Close('}');

    json.Key("fonts").Open('[');
    for (const FontDesign& font : kFonts) {
        json.Open('{');
        json.Key("face").Text(font.face);
        json.Key("characterHeight").Number(font.characterHeight);
        json.Key("bold").Bool(font.bold);
        json.Key("blue").Bool(font.blue);
        json.Close('}');
    }
    json.Close(']');

    json.Key("controls").Open('[');
    for (const ControlDesign& control : kControls) {
        json.Open('{');
        json.Key("name").Text(control.name);
        json.Key("kind").Text(KindName(control.kind));
        json.Key("left").Number(control.left);
        json.Key("top").Number(control.top);
        json.Key("width").Number(control.width);
        json.Key("height").Number(control.height);
        json.Key("font").Number(static_cast<int>(control.font));
        json.Key("text").Text(control.text);
        json.Key("tabOrder").Number(control.tabOrder);
        json.Key("tabStop").Bool(control.tabStop);
        json.Close('}');
    }
    json.Close(']');

    const std::vector<std::ptrdiff_t> keys = MenuAccessKeys();
    json.Key("menu").Open('[');
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        json.Open('{');
        json.Key("name").Text(kMenu[i].name);
        json.Key("caption").Text(kMenu[i].caption);
        json.Key("separator").Bool(IsSeparator(kMenu[i]));
        json.Key("onMenuBar").Bool(kMenu[i].onMenuBar);
        json.Key("checked").Bool(kMenu[i].checked);
        // The four mode items carry a check mark, or none; the others never.
        json.Key("checkable")
            .Bool(std::find(kModeItems.begin(), kModeItems.end(), static_cast<MenuItem>(i)) !=
                  kModeItems.end());
        json.Key("accessKey").Number(keys[i]);
        json.Close('}');
    }
    json.Close(']');

    // Every text that a layout can put on the window, for the characters the page's font holds.
    json.Key("layoutTexts").Open('[');
    for (const ModeLayout& layout : kModeLayouts) {
        json.Text(layout.header);
        for (const char* name : layout.names) json.Text(name);
        for (const char* unit : layout.units) json.Text(unit);
        json.Text(layout.coefficientDefault);
    }
    json.Close(']');
    json.Close('}');
    return json.Take();
}

}  // namespace

EMSCRIPTEN_BINDINGS(decybel_form_design) {
    emscripten::function("formDesignJson", &FormDesignJson);
}

}  // namespace decybel
