// The form's tables handed to the page's script, which builds the window's controls from them:
// the page states no place, size, font or caption of its own.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "form/access_keys.h"
#include "form/form_table.h"
#include "form/mode_layouts.h"

namespace decybel {

namespace {

using emscripten::val;

// UTF-8 all the way: a bare const char* would reach the script as Latin-1.
val Text(const char* text) { return val(std::string(text ? text : "")); }

const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit: return "edit";
        case ControlKind::Label: return "label";
        case ControlKind::Button: return "button";
    }
    return "label";
}

std::u16string Utf16Of(const std::string& utf8) { return val(utf8).as<std::u16string>(); }

val WindowOf() {
    val window = val::object();
    window.set("caption", Text(kWindow.caption));
    window.set("clientWidth", kWindow.clientWidth);
    window.set("clientHeight", kWindow.clientHeight);
    window.set("colour", static_cast<double>(kWindow.colour));
    window.set("font", static_cast<int>(kWindow.font));
    return window;
}

val FontsOf() {
    val fonts = val::array();
    for (const FontDesign& design : kFonts) {
        val font = val::object();
        font.set("face", Text(design.face));
        font.set("characterHeight", design.characterHeight);
        font.set("bold", design.bold);
        font.set("blue", design.blue);
        fonts.call<void>("push", font);
    }
    return fonts;
}

val ControlsOf() {
    val controls = val::array();
    for (const ControlDesign& design : kControls) {
        val control = val::object();
        control.set("name", Text(design.name));
        control.set("kind", Text(KindName(design.kind)));
        control.set("left", design.left);
        control.set("top", design.top);
        control.set("width", design.width);
        control.set("height", design.height);
        control.set("font", static_cast<int>(design.font));
        control.set("text", Text(design.text));
        control.set("tabOrder", design.tabOrder);
        control.set("tabStop", design.tabStop);
        controls.call<void>("push", control);
    }
    return controls;
}

// Each menu level gives its items their access keys among themselves.
val MenuOf() {
    std::vector<std::size_t> bar, dropDown;
    std::vector<std::u16string> barCaptions, dropDownCaptions;
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        if (std::string(kMenu[i].caption) == "-") continue;
        (kMenu[i].onMenuBar ? bar : dropDown).push_back(i);
        (kMenu[i].onMenuBar ? barCaptions : dropDownCaptions).push_back(Utf16Of(kMenu[i].caption));
    }
    std::vector<std::ptrdiff_t> keys(kMenu.size(), -1);
    const std::vector<std::ptrdiff_t> barKeys = AccessKeyPositions(barCaptions);
    const std::vector<std::ptrdiff_t> dropDownKeys = AccessKeyPositions(dropDownCaptions);
    for (std::size_t i = 0; i < bar.size(); ++i) keys[bar[i]] = barKeys[i];
    for (std::size_t i = 0; i < dropDown.size(); ++i) keys[dropDown[i]] = dropDownKeys[i];

    val menu = val::array();
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        val item = val::object();
        item.set("name", Text(kMenu[i].name));
        item.set("caption", Text(kMenu[i].caption));
        item.set("separator", std::string(kMenu[i].caption) == "-");
        item.set("onMenuBar", kMenu[i].onMenuBar);
        item.set("checked", kMenu[i].checked);
        // The four mode items carry a check mark, or none; the others never.
        item.set("checkable", std::find(kModeItems.begin(), kModeItems.end(),
                                        static_cast<MenuItem>(i)) != kModeItems.end());
        item.set("accessKey", static_cast<int>(keys[i]));  // a UTF-16 index, as the script counts
        menu.call<void>("push", item);
    }
    return menu;
}

// Every text that a layout can put on the window, for the characters the page's font must hold.
val LayoutTextsOf() {
    val texts = val::array();
    for (const ModeLayout& layout : kModeLayouts) {
        texts.call<void>("push", Text(layout.header));
        for (const char* name : layout.names) texts.call<void>("push", Text(name));
        for (const char* unit : layout.units) texts.call<void>("push", Text(unit));
        texts.call<void>("push", Text(layout.coefficientDefault));
    }
    return texts;
}

val FormDesign() {
    val design = val::object();
    design.set("window", WindowOf());
    design.set("fonts", FontsOf());
    design.set("controls", ControlsOf());
    design.set("menu", MenuOf());
    design.set("layoutTexts", LayoutTextsOf());
    return design;
}

}  // namespace

EMSCRIPTEN_BINDINGS(decybel_form_design) { emscripten::function("formDesign", &FormDesign); }

}  // namespace decybel
