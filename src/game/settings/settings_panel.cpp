/*
 * Builds the contents of the settings box in code and wires the language flags. BuildSettingsPanel
 * goes down the box row by row, using the small helpers to make a label plus a switch or a slider,
 * and attaches the widget components that load, apply and store the values. A flag press runs one
 * of the ChangeLanguageLumo setters, which all end in Set. Two console entries, a slider command
 * and a snapshot key, let a script drive and read the finished panel.
 */
#include "game/settings/settings_panel.h"

#include <vector>

#include "game/core/game_manager.h"
#include "game/settings/settings_widgets.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_manager.h"
#include "platform/app/console_registry.h"
#include "platform/core/number_parse.h"
#include "platform/i18n/localization.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace lumo {

// ---------------------------------------------------------------- languages

void ChangeLanguageLumo::OnEnable() {
    // Hooks once, whatever the fields hold at that moment, so the button references must be filled
    // in before the first enable; a button assigned later stays without a listener.
    if (wired_) return;
    wired_ = true;
    // Pairs each button field with the setter it calls. A new language needs an entry here, a
    // field, a setter and a flag in BuildSettingsPanel.
    const std::pair<Ref<Button>*, void (ChangeLanguageLumo::*)()> binds[] = {
        {&lang_rus, &ChangeLanguageLumo::SetRus},    {&lang_en, &ChangeLanguageLumo::SetEn},
        {&lang_kk, &ChangeLanguageLumo::SetKK},      {&lang_mn, &ChangeLanguageLumo::SetMN},
        {&lang_vi, &ChangeLanguageLumo::SetVI},      {&lang_id, &ChangeLanguageLumo::SetID},
        {&lang_ms_MY, &ChangeLanguageLumo::SetMsMY}, {&lang_uk, &ChangeLanguageLumo::SetUK},
        {&lang_th, &ChangeLanguageLumo::SetTH}};
    // Not a structured binding: clang 14 cannot capture one in a lambda.
    for (const auto& bind : binds) {
        // Copied by value into the listener, because bind and the table are gone by the time a
        // press arrives.
        auto fn = bind.second;
        if (Button* b = bind.first->Get()) b->onClick.Add(this, [this, fn] { (this->*fn)(); });
    }
}

void ChangeLanguageLumo::Set(const std::string& language) {
    // The language changes before the event goes out, so a listener that rebuilds its text already
    // looks it up in the new one.
    scene().System<Localization>().SetLanguage(language);
    GameManager::OnLangChange.Invoke();
}

// ---------------------------------------------------------------- the panel

namespace {
const Vec4 kInk{0.23f, 0.18f, 0.36f, 1};
const Vec4 kTrack{0.86f, 0.84f, 0.9f, 1};
const Vec4 kOn{0.3f, 0.78f, 0.45f, 1};
const Vec4 kAccent{1.0f, 0.42f, 0.6f, 1};

GameObject* Node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent);
    RectTransform::Of(go)->Place(anchor, pos, size);
    return go;
}

// Pictures ignore presses unless raycast is passed, so decorative layers do not take a press meant
// for the control under them.
Image* Fill(GameObject* go, Vec4 color, float radius, bool raycast = false) {
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->raycastTarget = raycast;
    return img;
}

void RowLabel(GameObject& row, const std::string& term) {
    GameObject* go = Node(row, "Label", {0, 0.5f}, {230, 0}, {440, 90});
    Label* l = UiLayout::EnsureLabel(go, 50, kInk);
    l->alignment = TextAlign::MiddleLeft;
    l->wrap = false;
    l->SetTerm(term);
}

// Builds a pill with two faces, On and Off, of which the Toggle shows one. The Button sits on the
// outer object and the Toggle on its child Knob; SettingsSwitch finds both from there by itself,
// so neither is assigned here.
SettingsSwitch* Switch(GameObject& row, const std::string& name, SettingsSwitchType type) {
    GameObject* go = Node(row, name, {1, 0.5f}, {-110, 0}, {170, 90});
    // Almost transparent, yet a raycast target, so the whole 170 by 90 area takes the press.
    Fill(go, {1, 1, 1, 0.01f}, 45, true);
    go->AddComponent<Button>();
    GameObject* knob = Node(*go, "Knob", {0.5f, 0.5f}, {0, 0}, {170, 90});
    auto* toggle = knob->AddComponent<Toggle>();
    GameObject* on = Node(*knob, "On", {0.5f, 0.5f}, {0, 0}, {170, 90});
    Fill(on, kOn, 45);
    // The dot sits 45 in from the right end here and 45 in from the left end on the Off face,
    // which makes it appear to slide across.
    Fill(Node(*on, "Dot", {1, 0.5f}, {-45, 0}, {74, 74}), {1, 1, 1, 1}, 37);
    GameObject* off = Node(*knob, "Off", {0.5f, 0.5f}, {0, 0}, {170, 90});
    Fill(off, kTrack, 45);
    Fill(Node(*off, "Dot", {0, 0.5f}, {45, 0}, {74, 74}), {1, 1, 1, 1}, 37);
    toggle->graphic = on;
    toggle->offGraphic = off;
    auto* sw = go->AddComponent<SettingsSwitch>();
    // The type also names the preferences key, so it has to be set before the switch reads its
    // stored state; otherwise the switch would act as the default, Music.
    sw->type = type;
    return sw;
}

Slider* MakeSlider(GameObject& row, const std::string& name) {
    GameObject* go = Node(row, name, {1, 0.5f}, {-230, 0}, {400, 70});
    // The press area is 70 high although the track drawn in it is only 22, which makes the slider
    // easier to grab.
    Fill(go, {1, 1, 1, 0.01f}, 0, true);
    Fill(Node(*go, "Track", {0.5f, 0.5f}, {0, 0}, {400, 22}), kTrack, 11);
    GameObject* fill = Node(*go, "Fill", {0.5f, 0.5f}, {0, 0}, {400, 22});
    Image* fi = Fill(fill, kAccent, 11);
    fi->fillMethod = FillMethod::Horizontal;
    GameObject* handle = Node(*go, "Handle", {0, 0.5f}, {0, 0}, {64, 64});
    Fill(handle, kAccent, 32);
    Fill(Node(*handle, "Dot", {0.5f, 0.5f}, {0, 0}, {30, 30}), {1, 1, 1, 1}, 15);
    auto* s = go->AddComponent<Slider>();
    s->fill = fi;
    s->handle = RectTransform::Of(handle);
    return s;
}

GameObject* Row(GameObject& box, const char* name, float y) {
    return Node(box, name, {0.5f, 1}, {0, y}, {880, 110});
}

void RegisterSliderCommand(GameObject& box) {
    Scene* sp = &box.scene();
    sp->System<ConsoleRegistry>().AddCommand(
        "slider",
        [sp](const std::vector<std::string>& args, const std::string&) -> std::string {
            float v = 0;
            // Errors come back as text and success as an empty string. NAME and VALUE are both
            // required, and VALUE must parse as a number.
            if (args.size() != 2 || !ParseFloat(args[1], v)) return "slider needs NAME VALUE";
            // Looked up at each call instead of being captured, so the command answers with an
            // error when there is no UI manager.
            UIManager* ui = UIManager::Instance;
            if (!ui || !ui->UIs) return "no screens in the scene";
            std::vector<Slider*> all;
            ui->UIs->GetComponentsInChildren<Slider>(all);
            // The first interactable slider with the name wins; one that is not interactable is
            // passed over even if its name matches.
            for (Slider* s : all)
                if (s->gameObject()->name == args[0] && s->IsInteractable()) {
                    // The notifying setter, so the widget listeners apply and store the value as
                    // they do for a drag.
                    s->SetValue(v);
                    return "";
                }
            (void)sp;
            return "no slider named " + args[0] + " is shown";
        },
        &box);
}
}  // namespace

void BuildSettingsPanel(GameObject& box) {
    RectTransform::Of(&box)->sizeDelta = {960, 1400};
    RectTransform::Of(&box)->anchoredPosition = {0, 40};
    // The close cross in ink: a white one vanishes on the white box.
    if (GameObject* close = box.Find("closeSettings"))
        if (auto* img = close->GetComponent<Image>()) img->color = kInk;
    // Distance of the first row from the top of the box. Each later row goes 118 lower: -230,
    // -348, -466 and so on to -938 for the camera row. Rows are 110 high, which leaves a gap of 8.
    float y = -230;
    const float step = 118;

    GameObject* r = Row(box, "MusicRow", y);
    RowLabel(*r, "Settings/Music");
    // The switch is built before its volume slider because the slider's SettingsSlider needs a
    // pointer to it.
    SettingsSwitch* music = Switch(*r, "musicSwitch", SettingsSwitchType::Music);
    r = Row(box, "MusicVolumeRow", y -= step);
    RowLabel(*r, "Settings/Music volume");
    Slider* mv = MakeSlider(*r, "musicVolumeSlider");
    auto* ms = mv->gameObject()->AddComponent<MusicSlider>();
    ms->settingMusic = SettingMusic::music;
    // Must be the same key that SettingsManager reads at start, or the chosen volume would be lost
    // at the next one. The same holds for the keys given to the other sliders below.
    ms->settingValue = "MusicVolume";
    mv->gameObject()->AddComponent<SettingsSlider>()->currentSwitch = music;

    r = Row(box, "SoundfxRow", y -= step);
    RowLabel(*r, "Settings/Sound effects");
    SettingsSwitch* sfx = Switch(*r, "soundfxSwitch", SettingsSwitchType::Soundfx);
    r = Row(box, "SoundfxVolumeRow", y -= step);
    RowLabel(*r, "Settings/Effects volume");
    Slider* sv = MakeSlider(*r, "soundfxVolumeSlider");
    auto* ss = sv->gameObject()->AddComponent<MusicSlider>();
    ss->settingMusic = SettingMusic::sfx;
    ss->settingValue = "SoundfxVolume";
    sv->gameObject()->AddComponent<SettingsSlider>()->currentSwitch = sfx;

    r = Row(box, "VibrationRow", y -= step);
    RowLabel(*r, "Settings/Vibration");
    Switch(*r, "vibrationSwitch", SettingsSwitchType::Vibration);

    r = Row(box, "MoveSpeedRow", y -= step);
    RowLabel(*r, "Settings/Steering speed");
    Slider* mvs = MakeSlider(*r, "moveSpeedSlider");
    mvs->gameObject()->AddComponent<SettingMoveSpeed>()->settingValue = "MoveSpeed";

    r = Row(box, "CamDistanceRow", y -= step);
    RowLabel(*r, "Settings/Camera distance");
    Slider* cd = MakeSlider(*r, "camDistanceSlider");
    cd->gameObject()->AddComponent<CamDistanceSlider>()->settingValue = "CamDistance";

    // Nine flags in two rows under their title.
    GameObject* langTitle = Node(box, "LanguageTitle", {0.5f, 1}, {0, y -= step}, {880, 90});
    Label* lt = UiLayout::EnsureLabel(langTitle, 50, kInk);
    lt->wrap = false;
    lt->SetTerm("Settings/Language");
    // The title lands at -1056, so this block is placed at -1226, still inside the box height of
    // 1400.
    GameObject* langs = Node(box, "Languages", {0.5f, 1}, {0, y - 170}, {880, 240});
    auto* change = langs->AddComponent<ChangeLanguageLumo>();
    // Pairs each object name with the field that receives its button. The order must match names
    // below, since both are read with the same index.
    const std::pair<const char*, Ref<Button>*> flags[] = {
        {"lang_en", &change->lang_en},       {"lang_rus", &change->lang_rus}, {"lang_kk", &change->lang_kk},
        {"lang_mn", &change->lang_mn},       {"lang_vi", &change->lang_vi},   {"lang_id", &change->lang_id},
        {"lang_ms_MY", &change->lang_ms_MY}, {"lang_uk", &change->lang_uk},   {"lang_th", &change->lang_th}};
    const char* names[] = {"English",    "Russian",          "Kazakh",    "Mongolian", "Vietnamese",
                           "Indonesian", "Malay (Malaysia)", "Ukrainian", "Thai"};
    for (int i = 0; i < 9; ++i) {
        int rowI = i < 5 ? 0 : 1;
        int col = rowI == 0 ? i : i - 5;
        int inRow = rowI == 0 ? 5 : 4;
        // Centres each row on x = 0 with a pitch of 168. The five flags of the first row run from
        // (0 - 2) * 168 = -336 to 336, and the four of the second from (0 - 1.5) * 168 = -252 to
        // 252.
        float x = (float(col) - float(inRow - 1) * 0.5f) * 168.0f;
        // A thin dark frame, so a flag with a white band still reads on the white box.
        GameObject* f = Node(*langs, flags[i].first, {0.5f, 1}, {x, -60 - 120.0f * float(rowI)}, {152, 104});
        // The frame is the press target; the flag picture on top of it lets presses through.
        Fill(f, {kInk.r, kInk.g, kInk.b, 0.35f}, 16, true);
        Image* img = Fill(Node(*f, "Flag", {0.5f, 0.5f}, {0, 0}, {144, 96}), {1, 1, 1, 1}, 12);
        img->sprite = std::string("flag/") + names[i];
        *flags[i].second = f->AddComponent<Button>();
    }
    RegisterSliderCommand(box);
    // What the panel reads now, row by row, so a script can check the language it shows.
    box.scene().System<ConsoleRegistry>().AddKey(
        "settingsPanel",
        [&box] {
            nlohmann::json texts = nlohmann::json::object();
            std::vector<Label*> labels;
            box.GetComponentsInChildren<Label>(labels, true);
            for (Label* l : labels) {
                GameObject* g = l->gameObject();
                // Row labels all sit on objects named Label, so their own names would overwrite
                // one another in the JSON. The parent row's name is used instead, such as
                // MusicRow; a label directly under the box, such as LanguageTitle, keeps its own.
                GameObject* owner = g->parent() && g->parent() != &box ? g->parent() : g;
                texts[owner->name] = l->text;
            }
            nlohmann::json sliders = nlohmann::json::object();
            std::vector<Slider*> all;
            box.GetComponentsInChildren<Slider>(all, true);
            for (Slider* s : all) sliders[s->gameObject()->name] = s->value();
            return nlohmann::json{{"texts", texts}, {"sliders", sliders}};
        },
        &box);
}

}  // namespace lumo
