#pragma once

namespace lumo {

// The game's own icons and the flags of its nine languages, painted in code. Ids: "icon/coin",
// "icon/heart", "icon/heart_broken", "icon/star", "icon/lock", "icon/arrow_left",
// "icon/arrow_right", "icon/arrow_up", "icon/play", "icon/close", "icon/check", "icon/gift",
// "icon/gear", "icon/video", "icon/circle", "icon/button", "icon/button_green", "icon/panel",
// and "flag/<language name>" ("flag/Thai", "flag/Malay (Malaysia)" …). Every icon also answers to
// "icon_<name>".
struct BuiltinPictures {
    static void RegisterAll();
};

}  // namespace lumo
