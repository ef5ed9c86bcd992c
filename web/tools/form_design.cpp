// Writes the form's tables as the page's script takes them (form_design.json, one JSON object):
// the window, its fonts, the controls, the menu with its access keys and every text a layout can
// show. Built from form/'s tables and run by the build, so that the page states no place, size,
// font or caption of its own and its module carries none of this.
// Usage (under node): form_design.js > form_design.json
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

#include "form/access_keys.h"
#include "form/form_table.h"
#include "form/mode_layouts.h"
#include "web/json_text.h"

namespace decybel {
namespace {

const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit: return "edit";
        case ControlKind::Label: return "label";
        case ControlKind::Button: return "button";
    }
    return "label";
}

std::string FormDesignJson() {
    JsonText json;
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

    // Access keys are indices into the caption's UTF-16 units, as the script counts them.
    const auto keys = MenuAccessKeys();
    json.Key("menu").Open('[');
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        const auto item = static_cast<MenuItem>(i);
        json.Open('{');
        json.Key("name").Text(kMenu[i].name);
        json.Key("caption").Text(kMenu[i].caption);
        json.Key("separator").Bool(IsSeparator(item));
        json.Key("onMenuBar").Bool(kMenu[i].onMenuBar);
        json.Key("checked").Bool(kMenu[i].checked);
        // The four mode items carry a check mark, or none; the others never.
        json.Key("checkable")
            .Bool(std::find(kModeItems.begin(), kModeItems.end(), item) != kModeItems.end());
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
}  // namespace decybel

int main() {
    const std::string json = decybel::FormDesignJson();
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
    return std::ferror(stdout) ? 1 : 0;
}
