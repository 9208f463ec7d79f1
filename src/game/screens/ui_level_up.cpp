/*
 * Builds the level-end screen in code and then runs it as a chain of timed steps. BuildLevelEnd
 * makes the widgets and hands them to UILevelUp; enabling the screen runs Opening, which resets
 * the state and starts the entrance tweens. A press on no-thanks or a finished rewarded video
 * leads to AddPoints, where pointsAdded lets only the first of them pay. Named Invoke calls then
 * carry on through the level-up, the hiding of the info and the card list, with a status animation
 * in between when newRelationshipStatus is set. ButtonContinue, gated by canContinue, moves on
 * from there and finally opens the prize pool.
 */
#include "game/screens/ui_level_up.h"

#include <algorithm>
#include <vector>

#include "game/characters/characters_manager.h"
#include "game/core/format_number.h"
#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/run/camera_manager.h"
#include "game/screens/ad_button_prize.h"
#include "game/screens/prize_pool_panel.h"
#include "game/screens/relationship_card.h"
#include "game/screens/relationships_panel.h"
#include "game/ui/text_fit.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_manager.h"
#include "platform/app/console_registry.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/i18n/localization.h"
#include "platform/render/painter_2d.h"
#include "platform/render/picture_registry.h"
#include "platform/scene/game_object.h"
#include "platform/services/services.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace lumo {

// The latest screen to wake. OnDestroy clears it only if it still points to the screen being
// destroyed, so an old screen going away does not wipe out a newer one.
UILevelUp* UILevelUp::Instance = nullptr;

namespace {

const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kInk{0.23f, 0.18f, 0.36f, 1};
// Nearly the gold of the colour tag in the prize line: 0.72 * 255 is 183.6, and B8 in the tag is
// 184.
const Vec4 kGold{1.0f, 0.72f, 0.05f, 1};

// Adds the group when the object has none, so any widget can be faded without preparing it first.
// A null object gives null, which FadeTo accepts.
CanvasGroup* GroupOf(GameObject* go) {
    if (!go) return nullptr;
    auto* g = go->GetComponent<CanvasGroup>();
    return g ? g : go->AddComponent<CanvasGroup>();
}

CanvasGroup* GroupOf(Component* c) {
    return c ? GroupOf(c->gameObject()) : nullptr;
}

// Kills the fade already running on the group first; otherwise two tweens would write the same
// alpha. With a null group it returns at once and done is not called, so a step that has to happen
// must not hang on done alone. The screen's main chain uses Invoke for that.
void FadeTo(CanvasGroup* g, float alpha, float seconds, std::function<void()> done = {}) {
    if (!g) return;
    Tween::Kill(g);
    auto t = Tween::Fade(*g, alpha, seconds);
    if (done) t.OnComplete(std::move(done));
}

// Where a widget's centre is, in the units of `root` from its bottom-left corner.
Vec2 CentreIn(GameObject* go, GameObject* root) {
    // A missing object or one without a RectTransform gives {0, 0}, the bottom-left corner itself,
    // so a caller can't tell a failure from a real position there.
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    auto* rr = root ? root->GetComponent<RectTransform>() : nullptr;
    if (!rt || !rr) return {0, 0};
    // World rects make the result independent of how deep the widget is nested. A centre at (540,
    // 900) in a root whose corner is at (40, 100) gives (500, 800).
    return rt->WorldRect().center() - rr->WorldRect().min();
}

// Called each time a screen is built, but the static flag lets the pictures be registered only
// once per run of the program.
void RegisterLevelUpPictures() {
    static bool done = false;
    if (done) return;
    done = true;
    // The dial under the needle: three zones in a half ring, the top prize on the left end.
    PictureRegistry::AddBuiltin("levelUp/dial", 256, 128, [](std::vector<uint8_t>& px, int w, int h) {
        Painter2D p(px, w, h);
        // A fan of the hub and 13 points on the arc. Angle 0 points up and positive angles go
        // left, because of the minus before the sine. The radii differ since the coordinates are
        // fractions of a 256 by 128 picture: 0.48 * 256 and 0.96 * 128 are both 122.88 pixels, so
        // the ring comes out round.
        auto wedge = [&p](float from, float to, Vec4 c) {
            std::vector<Vec2> pts;
            const Vec2 hub{0.5f, 0.02f};
            pts.push_back(hub);
            for (int i = 0; i <= 12; ++i) {
                float a = glm::radians(glm::mix(from, to, float(i) / 12.0f));
                pts.push_back(hub + Vec2(-std::sin(a) * 0.48f, std::cos(a) * 0.96f));
            }
            p.Polygon(pts, c);
        };
        // The wedges share their edges and cover -90 to 90 without a gap. They are only paint:
        // AdButtonPrize is not handed these angles, so moving an edge here does not move the
        // needle's zones.
        wedge(-90, -70, {1.0f, 0.55f, 0.72f, 1});
        wedge(-70, -30, {1.0f, 0.55f, 0.72f, 1});
        wedge(-30, 23, {0.55f, 0.82f, 1.0f, 1});
        wedge(23, 30, {1.0f, 0.55f, 0.72f, 1});
        wedge(30, 70, {1.0f, 0.55f, 0.72f, 1});
        wedge(70, 90, {1.0f, 0.78f, 0.1f, 1});
        // Drawn last so that it covers the point where the wedges meet.
        p.Circle({0.5f, 0.02f}, 0.2f, {0.23f, 0.18f, 0.36f, 1});
    });
    PictureRegistry::AddBuiltin("levelUp/rays", 128, 128, [](std::vector<uint8_t>& px, int w, int h) {
        Painter2D p(px, w, h);
        // Twelve rays, one per 30 degrees and 14 wide, which leaves gaps of 16 degrees. Ray 1, for
        // example, runs from 30 to 44.
        for (int i = 0; i < 12; ++i) {
            float a0 = glm::radians(30.0f * float(i)), a1 = glm::radians(30.0f * float(i) + 14.0f);
            p.Polygon({{0.5f, 0.5f},
                       {0.5f + std::cos(a0) * 0.5f, 0.5f + std::sin(a0) * 0.5f},
                       {0.5f + std::cos(a1) * 0.5f, 0.5f + std::sin(a1) * 0.5f}},
                      {1, 0.85f, 0.35f, 0.55f});
        }
    });
    PictureRegistry::AddBuiltin("levelUp/video", 128, 128, [](std::vector<uint8_t>& px, int w, int h) {
        Painter2D p(px, w, h);
        p.RoundRect({0.08f, 0.2f}, {0.92f, 0.8f}, 0.12f, {1, 1, 1, 1});
        p.Polygon({{0.4f, 0.34f}, {0.4f, 0.66f}, {0.68f, 0.5f}}, {0.95f, 0.3f, 0.45f, 1});
    });
}

// One flying heart, instantiated by HeartsAnim. It takes no raycasts, so hearts passing over a
// button don't catch the taps meant for it.
Template HeartTemplate() {
    return Template{"LevelUpHeart", [](GameObject& go) {
                        RectTransform::Of(&go)->Place({0, 0}, {0, 0}, {90, 90});
                        auto* img = go.AddComponent<Image>();
                        img->sprite = "icon/heart";
                        img->preserveAspect = true;
                        img->raycastTarget = false;
                    }};
}

GameObject* Part(GameObject& root, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    return UiLayout::Ensure(root, name, anchor, pos, size);
}

// The label is a child named after the button with "Text" added; BuildLevelEnd finds the ad
// button's label by that name. A null term leaves the text unset, as for the ad button, whose
// label goes to AdButtonPrize instead.
Button* TextButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, const char* term,
                   Vec4 fill, Vec4 ink, float fontSize) {
    GameObject* go = Part(parent, name, anchor, pos, size);
    Image* img = UiLayout::EnsureImage(go, "", fill);
    // Only a radius that is still zero is replaced, so one set earlier is kept. A button 190 high
    // gets 66.5.
    if (img->cornerRadius == 0) img->cornerRadius = size.y * 0.35f;
    Button* b = UiLayout::EnsureButton(go);
    std::string textName = std::string(name) + "Text";
    Label* l = UiLayout::EnsureLabel(Part(*go, textName.c_str(), {0.5f, 0.5f}, {0, 0}, size - Vec2(40, 20)),
                                     fontSize, ink);
    l->wrap = false;
    if (l->term().empty() && term) l->SetTerm(term);
    // Gives the button its own group, so it can be faded without touching its neighbours.
    GroupOf(go);
    return b;
}

void BuildLevelEnd(GameObject& root) {
    RegisterLevelUpPictures();
    UIManager::ScreenRoot(root);
    // Comes before the first Part call, so the later checks for an empty term, a zero radius or an
    // existing Slider can keep what was set earlier.
    UiLayout::Load(root, "level_end.json");
    root.AddComponent<UILevelEnd>();

    GameObject* bg = Part(root, "Background", {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform::Of(bg)->Stretch();
    // The dimmer takes raycasts so that taps don't fall through to whatever lies behind the
    // screen.
    UiLayout::EnsureImage(bg, "", {0.16f, 0.1f, 0.28f, 0.72f})->raycastTarget = true;

    GameObject* finished = Part(root, "LevelFinishedPanel", {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform::Of(finished)->Stretch();
    // The tap area lies behind everything else of the result, so it only takes the taps nothing
    // else wants.
    GameObject* area = Part(*finished, "buttonArea", {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform::Of(area)->Stretch();
    // Fully transparent; the image is there to give the button a surface to hit.
    UiLayout::EnsureImage(area, "", {1, 1, 1, 0});
    Button* areaButton = UiLayout::EnsureButton(area);
    // The same tint in both states, so a press on this full-screen area shows no flash.
    areaButton->pressedTint = areaButton->normalTint;

    GameObject* high = Part(*finished, "HighInfo", {0.5f, 1}, {0, -250}, {1000, 420});
    GameObject* rays = Part(*high, "SpinRays", {0.5f, 0.5f}, {0, 20}, {760, 760});
    UiLayout::EnsureImage(rays, "levelUp/rays")->raycastTarget = false;
    GameObject* panelGo = Part(*high, "LevelUpPanel", {0.5f, 0.5f}, {0, 60}, {760, 170});
    UiLayout::EnsureImage(panelGo, "", kGold)->cornerRadius = 60;
    Label* title =
        UiLayout::EnsureLabel(Part(*panelGo, "LevelUpTitle", {0.5f, 0.5f}, {0, 0}, {700, 130}), 80);
    title->wrap = false;
    if (title->term().empty()) title->SetTerm("Screens/Level complete!");
    GameObject* badge = Part(*high, "LevelBadge", {0.5f, 0.5f}, {0, -90}, {360, 100});
    UiLayout::EnsureImage(badge, "", {0.23f, 0.18f, 0.36f, 0.9f})->cornerRadius = 45;
    Label* levelWord =
        UiLayout::EnsureLabel(Part(*badge, "LevelWord", {0.5f, 0.5f}, {-50, 0}, {200, 80}), 52);
    levelWord->wrap = false;
    if (levelWord->term().empty()) levelWord->SetTerm("LevelUp/Level");
    Label* levelText =
        UiLayout::EnsureLabel(Part(*badge, "txtLevelText", {0.5f, 0.5f}, {100, 0}, {120, 80}), 60, kGold);
    levelText->wrap = false;
    // The love level the run reached.
    GameObject* love = Part(*high, "LoveSlider", {0.5f, 0.5f}, {0, -185}, {560, 70});
    auto* ls = love->AddComponent<LoveSlider>();
    // Two bars on top of each other: a pale one 26 high with a track, and a stronger one 14 high
    // without. LoveSlider::Start fills the pale one first and lets the other catch up.
    for (int k = 0; k < 2; ++k) {
        GameObject* s = Part(*love, k == 0 ? "LoveSlider1" : "LoveSlider2", {0.5f, 0.5f}, {0, 0},
                             {420, k == 0 ? 26.0f : 14.0f});
        if (k == 0) UiLayout::EnsureImage(s, "", {1, 1, 1, 0.35f})->cornerRadius = 13;
        GameObject* fillGo = Part(*s, "Fill", {0.5f, 0.5f}, {0, 0}, {0, 0});
        RectTransform::Of(fillGo)->Stretch();
        Image* fill =
            UiLayout::EnsureImage(fillGo, "", k == 0 ? Vec4(1.0f, 0.6f, 0.75f, 1) : Vec4(1, 0.36f, 0.54f, 1));
        fill->fillMethod = FillMethod::Horizontal;
        fill->raycastTarget = false;
        auto* sl = s->GetComponent<Slider>() ? s->GetComponent<Slider>() : s->AddComponent<Slider>();
        // Display only; the player can't drag it.
        sl->interactable = false;
        // The range must match the four hearts below. A bar is 420 wide, so a value v ends at -210
        // + 140 * (v - 1): level 3 ends at 70, right on the third heart.
        sl->minValue = 1;
        sl->maxValue = 4;
        sl->fill = fill;
        sl->SetValueWithoutNotify(1);
        (k == 0 ? ls->slider1 : ls->slider2) = sl;
    }
    for (int k = 0; k < 4; ++k) {
        std::string name = "LovePoint" + std::to_string(k + 1);
        // The hearts sit at -210, -70, 70 and 210, from one end of the bars to the other.
        GameObject* pt = Part(*love, name.c_str(), {0.5f, 0.5f}, {-210.0f + 140.0f * float(k), 0}, {70, 70});
        UiLayout::EnsureImage(pt, "icon/heart")->raycastTarget = false;
        ls->points[k] = pt;
    }

    GameObject* holder = Part(*finished, "MainCardHolder", {0.5f, 0.5f}, {0, 120}, {460, 300});
    RelationshipCard* card = RelationshipCard::Build(*holder, false);
    card->setInfoOnShow = false;  // filled by the screen at each opening
    GroupOf(card);

    GameObject* relHolder = Part(*finished, "RelationshipsHolder", {0.5f, 0.5f}, {0, 40}, {1000, 1150});
    RelationshipsPanel* panel = RelationshipsPanel::Build(*relHolder, {1000, 1150});

    GameObject* shadowGo = Part(*finished, "ButtonsShadow", {0.5f, 0}, {0, 230}, {1080, 460});
    UiLayout::EnsureImage(shadowGo, "", {0.08f, 0.05f, 0.15f, 0.35f})->raycastTarget = false;

    GameObject* low = Part(*finished, "LowInfo", {0.5f, 0}, {0, 330}, {1000, 560});
    Label* prizeLine =
        UiLayout::EnsureLabel(Part(*low, "txtMultipliler", {0.5f, 1}, {0, 40}, {900, 100}), 66);
    prizeLine->wrap = false;
    Button* ad = TextButton(*low, "buttonAd", {0.5f, 0.5f}, {0, -20}, {640, 190}, nullptr,
                            {0.36f, 0.8f, 0.36f, 1}, kWhite, 60);
    GameObject* adGo = ad->gameObject();
    // Moves the label right and down from the middle, to make room for the video icon on the left
    // and the dial at the top edge.
    if (GameObject* t = adGo->Find("buttonAdText")) {
        auto* rt = RectTransform::Of(t);
        rt->anchoredPosition = {60, -30};
        rt->sizeDelta = {440, 100};
    }
    UiLayout::EnsureImage(Part(*adGo, "AdIcon", {0, 0.5f}, {95, -30}, {100, 100}), "levelUp/video")
        ->raycastTarget = false;
    GameObject* dial = Part(*adGo, "AdDial", {0.5f, 1}, {0, 55}, {340, 170});
    UiLayout::EnsureImage(dial, "levelUp/dial")->raycastTarget = false;
    auto* prize = adGo->AddComponent<AdButtonPrize>();
    prize->buttonText =
        adGo->Find("buttonAdText") ? adGo->Find("buttonAdText")->GetComponent<Label>() : nullptr;
    // A zero-size pivot at the bottom middle of the dial. The picture's hub is 0.02 of the height
    // up, 3.4 units of 170, so the offset of 4 puts the needle's foot on it.
    GameObject* hub = Part(*dial, "NeedleHub", {0.5f, 0}, {0, 4}, {0, 0});
    GameObject* needle = Part(*hub, "handleRotate", {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* dots = Part(*hub, "NeedleDots", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The needle is made of loose dots and a tip instead of one long image. The dots all start on
    // the hub, and AdButtonPrize gets their parent as needleDots.
    for (int i = 0; i < 6; ++i) {
        GameObject* d = root.scene().CreateGameObject("NeedleDot", dots);
        RectTransform::Of(d)->Place({0.5f, 0.5f}, {0, 0}, {22, 22});
        auto* img = d->AddComponent<Image>();
        img->color = kInk;
        img->cornerRadius = 11;
        img->raycastTarget = false;
    }
    GameObject* tip = Part(*hub, "NeedleTip", {0.5f, 0.5f}, {0, 0}, {40, 40});
    Image* tipImg = UiLayout::EnsureImage(tip, "", kInk);
    tipImg->cornerRadius = 20;
    tipImg->raycastTarget = false;
    prize->handleRotate = needle;
    prize->needleDots = dots;
    prize->needleTip = RectTransform::Of(tip);
    prize->needleLength = 150;
    // The fill has zero alpha, so the button looks like plain text while its image still covers
    // the full 520 by 110.
    Button* noThanks = TextButton(*low, "buttonNoThanks", {0.5f, 0}, {0, 90}, {520, 110}, "No, thanks",
                                  {1, 1, 1, 0.0f}, {1, 1, 1, 0.9f}, 52);

    Button* cont = TextButton(*finished, "buttonContinue", {0.5f, 0}, {0, 200}, {560, 160},
                              "LevelUp/Continue", kGold, kWhite, 64);

    // A sibling of LevelFinishedPanel and not a child, so ShowPrizePool can fade that panel out
    // and switch it off without taking the pool along. It stays inactive until then.
    GameObject* pool = Part(root, "PrizePoolPanel", {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform::Of(pool)->Stretch();
    BuildPrizePoolPanel(*pool);
    pool->SetActive(false);

    auto* up = root.AddComponent<UILevelUp>();
    up->mainCardHolder = holder;
    up->relationshipsHolder = relHolder;
    up->relationshipsPanel = panel;
    up->mainCard = card;
    up->txtLevelText = levelText;
    up->txtMultipliler = prizeLine;
    up->buttonAd = ad;
    up->adPrize = prize;
    up->buttonNoThanks = noThanks;
    up->buttonContinue = cont;
    up->buttonArea = areaButton;
    up->buttonsShadow = GroupOf(shadowGo);
    up->highInfo = high;
    up->lowInfo = low;
    up->spinRays = rays;
    up->levelUpPanel = panelGo;
    up->bgCanvas = GroupOf(bg);
    up->levelFinishedPanel = finished;
    up->prizePoolPanel = pool;
    up->heartTemplate = HeartTemplate();
    GroupOf(relHolder);
    GroupOf(high);
    GroupOf(low);
    GroupOf(finished);

    // Done last, when the labels of the whole tree exist, including those in the inactive prize
    // pool. Wrapped labels are left out, and one that already has a TextFit does not get a second.
    std::vector<Label*> labels;
    root.GetComponentsInChildren<Label>(labels, true);
    for (Label* l : labels)
        if (!l->wrap && !l->GetComponent<TextFit>()) l->gameObject()->AddComponent<TextFit>();
}

}  // namespace

// The only way into the builder from outside, as BuildLevelEnd lies in the unnamed namespace. The
// template holds the function itself, so the tree is made when the template is instantiated.
Template LevelEndScreenTemplate() {
    return Template{"LevelEndScreen", BuildLevelEnd};
}

// ---------------------------------------------------------------- the screen

void UILevelUp::Awake() {
    Instance = this;
    ConsoleRegistry& console = scene().System<ConsoleRegistry>();
    // A snapshot of the screen's state as JSON, computed anew at each request. The keys are
    // registered with this as their last argument.
    console.AddKey(
        "levelUp",
        [this]() -> nlohmann::json {
            // Being active is not enough: after Opening the no-thanks button is active but has
            // alpha 0, and that counts as not shown. Only the button's own group is checked, not
            // the groups of its parents.
            auto shown = [](Button* b) {
                if (!b || !b->gameObject()->activeInHierarchy()) return false;
                auto* g = b->GetComponent<CanvasGroup>();
                return !g || g->alpha > 0.01f;
            };
            auto usable = [](Button* b) { return b && b->IsInteractable(); };
            nlohmann::json j;
            j["points"] = GameManager::FinalLovePoints();
            j["multiplier"] = GameManager::CurrentHeartsMultiplier;
            j["addPoints"] = addPoints;
            j["pointsAdded"] = pointsAdded;
            j["newStatus"] = newRelationshipStatus;
            j["canContinue"] = canContinue;
            j["continuePresses"] = continuePresses;
            j["videoAsked"] = videoAsked;
            j["heartsInFlight"] = heartsInFlight;
            j["prizePool"] = PrizePoolShown();
            j["prizeLine"] = txtMultipliler ? txtMultipliler->text : "";
            CharacterRelationship r;
            // A negative index means that the current characters have no relationship entry. The
            // pair is then reported as null and the numbers as 0, from a default-made r.
            bool pair = CharactersManager::Instance &&
                        CharactersManager::Instance->FindCurrentCharsRelationship() >= 0;
            if (pair) r = CharactersManager::Instance->CurrentCharsRelationship();
            j["pair"] = pair ? nlohmann::json(r.charName1 + " & " + r.charName2) : nlohmann::json(nullptr);
            j["exp"] = pair ? r.exp : 0.0f;
            // What the pair won since Opening stored expAtOpening_: opened at 120 and now at 165
            // gives 45.
            j["gained"] = pair ? double(r.exp) - double(expAtOpening_) : 0.0;
            j["status"] = RelationshipStatusName(r.status);
            nlohmann::json buttons;
            const std::pair<const char*, Button*> list[] = {{"ad", buttonAd.Get()},
                                                            {"noThanks", buttonNoThanks.Get()},
                                                            {"continue", buttonContinue.Get()}};
            for (const auto& [name, b] : list)
                buttons[name] = {{"shown", shown(b)}, {"interactable", usable(b)}};
            j["buttons"] = buttons;
            if (RelationshipsPanel* p = relationshipsPanel.Get()) {
                j["counter"] = p->CounterShown();
                // The top of the list is what the player sees; the whole order is the panel's test.
                std::vector<int> order = p->CardOrder();
                if (order.size() > 6) order.resize(6);
                j["topCards"] = order;
            }
            return j;
        },
        this);
    // Reports the needle of the ad button, or null when there is no AdButtonPrize.
    console.AddKey(
        "needle",
        [this]() -> nlohmann::json {
            AdButtonPrize* p = adPrize.Get();
            if (!p) return nullptr;
            return {{"angle", p->angle},
                    {"multiplier", p->currentMultiplier},
                    {"prize", p->endPrize},
                    {"startPrize", p->startPrize},
                    {"savedPrize", p->savedPrize},
                    {"used", p->used},
                    {"multipliers", {p->multiplier1, p->multiplier2, p->multiplier3}}};
        },
        this);
    // Connected for the whole life of the screen, unlike the ad events, which Subscribe ties to
    // the screen being enabled.
    GameManager::NewRelationshipStatus.Add(this, [this] { NewStatus(); });
}

// Subscribe(false) is repeated here although OnDisable calls it too; when already unsubscribed it
// changes nothing.
void UILevelUp::OnDestroy() {
    Subscribe(false);
    GameManager::NewRelationshipStatus.Remove(this);
    if (Instance == this) Instance = nullptr;
}

// The flag turns a repeated call into a no-op, which matters because Opening subscribes at each
// enabling while OnDisable and OnDestroy both unsubscribe. The string that comes with the ad
// events is not used.
void UILevelUp::Subscribe(bool on) {
    Ads& ads = scene().System<Services>().ads();
    if (on == subscribed_) return;
    subscribed_ = on;
    if (on) {
        ads.RewardedCompleted.Add(this, [this](const std::string&) { RewardedCompleted(); });
        ads.RewardedSkipped.Add(this, [this](const std::string&) { RewardedSkipped(); });
    } else {
        ads.RewardedCompleted.Remove(this);
        ads.RewardedSkipped.Remove(this);
    }
}

// The click handlers are added only at the first enabling; without wired_ each new opening would
// add them again. The continue button and the tap area behind it run the same method.
void UILevelUp::OnEnable() {
    if (!wired_) {
        wired_ = true;
        if (Button* b = buttonAd.Get()) b->onClick.Add(this, [this] { ButtonAd(); });
        if (Button* b = buttonNoThanks.Get()) b->onClick.Add(this, [this] { ButtonNoThanks(); });
        if (Button* b = buttonContinue.Get()) b->onClick.Add(this, [this] { ButtonContinue(); });
        if (Button* b = buttonArea.Get()) b->onClick.Add(this, [this] { ButtonContinue(); });
    }
    Opening();
}

// A video that finishes while the screen is off is not heard here and pays nothing.
void UILevelUp::OnDisable() {
    Subscribe(false);
}

// One screen object can be opened many times, so everything the later steps moved, faded or
// switched off has to be put back here.
void UILevelUp::Opening() {
    // Drops steps still waiting from an earlier opening; a late ShowContinue would otherwise let
    // the player leave before the points are in.
    CancelInvoke();
    if (Label* l = txtLevelText.Get()) l->SetText(std::to_string(GameManager::Level));
    // The card was built with setInfoOnShow off, so the screen gives it the relationship first and
    // then has it fill in its info.
    if (RelationshipCard* card = mainCard.Get()) {
        if (CharactersManager* cm = CharactersManager::Instance)
            card->SetCardRelationship(cm->CurrentCharsRelationship(), false);
        card->TurnOnAnimations(true);
        card->SetupCardInfo();
    }
    newRelationshipStatus = false;
    Subscribe(true);
    // Asked for now, so that the video has time to load before the player presses the ad button.
    scene().System<Services>().ads().LoadRewarded();
    pointsAdded = false;
    canContinue = false;
    videoAsked = false;
    continuePresses = 0;
    addPoints = 0;
    expAtOpening_ = 0;
    // Without a pair the value stays 0.
    if (CharactersManager* cm = CharactersManager::Instance; cm && cm->FindCurrentCharsRelationship() >= 0)
        expAtOpening_ = cm->CurrentCharsRelationship().exp;
    int points = GameManager::FinalLovePoints();
    // The needle's prize starts from the same number that ButtonNoThanks pays, so both offers
    // share one base.
    if (AdButtonPrize* p = adPrize.Get()) p->startPrize = points;
    // The tag colours only the multiplier: with 2, the line ends in a gold x2. It is left open
    // because no text follows it.
    if (Label* l = txtMultipliler.Get())
        l->SetText(scene().System<Localization>().Get("Get") + " " + FormatNumber::numberFormat(points, 3) +
                   " <#FFB80C>x" + std::to_string(GameManager::CurrentHeartsMultiplier));

    if (auto* g = GroupOf(relationshipsHolder.Get())) {
        Tween::Kill(g);
        g->alpha = 0;
        g->blocksRaycasts = false;  // the hidden list must not swallow the taps meant for the screen
    }
    // ShowPrizePool faded this panel out and then switched it off, so both have to be undone. A
    // fade still running is killed first, or it would go on lowering the alpha.
    if (GameObject* f = levelFinishedPanel.Get()) {
        f->SetActive(true);
        if (auto* g = GroupOf(f)) {
            Tween::Kill(g);
            g->alpha = 1;
        }
    }
    if (GameObject* pool = prizePoolPanel.Get()) pool->SetActive(false);
    for (GameObject* info : {highInfo.Get(), lowInfo.Get()})
        if (info) {
            info->SetActive(true);
            if (auto* g = GroupOf(info)) {
                Tween::Kill(g);
                g->alpha = 1;
            }
        }
    if (GameObject* h = highInfo.Get()) {
        RectTransform* rt = RectTransform::Of(h);
        Tween::Kill(rt);
        // The resting height is read once, at the first opening. Reading it again while the panel
        // is still sliding would make the wrong place its home: with a home of -250, reopening at
        // 750 would leave it 1000 units too high from then on.
        float y = baseHighY_ ? *baseHighY_ : rt->anchoredPosition.y;
        baseHighY_ = y;
        rt->anchoredPosition.y = y + 2000;
        Tween::Float(
            rt, [rt] { return rt->anchoredPosition.y; }, [rt](float v) { rt->anchoredPosition.y = v; }, y,
            1.0f)
            .OnComplete([this] { PlayFeedbacks(gameObject(), feedbacks); });
    }
    // Comes up from below, with its home height kept as for the upper panel. The delay of 2
    // seconds lets the title and the card start first.
    if (GameObject* l = lowInfo.Get()) {
        RectTransform* rt = RectTransform::Of(l);
        Tween::Kill(rt);
        float y = baseLowY_ ? *baseLowY_ : rt->anchoredPosition.y;
        baseLowY_ = y;
        rt->anchoredPosition.y = y - 2000;
        Tween::Float(
            rt, [rt] { return rt->anchoredPosition.y; }, [rt](float v) { rt->anchoredPosition.y = v; }, y,
            1.0f)
            .SetDelay(2.0f);
    }
    // The holder grows, not the card, so the card's own scale stays free for mainCardScale and for
    // the shrinking in MoveCardToPlace.
    if (GameObject* h = mainCardHolder.Get()) {
        Tween::Kill(h->transform());
        h->transform().SetLocalScale(Vec3(0));
        Tween::Scale(h->transform(), 1.0f, 1.0f).SetDelay(1.5f);
    }
    if (RelationshipCard* card = mainCard.Get()) {
        GameObject* go = card->gameObject();
        go->SetActive(true);
        RectTransform* rt = RectTransform::Of(go);
        // Two kills because MoveCardToPlace starts tweens on two targets: the move on the
        // RectTransform and the scale on the transform.
        Tween::Kill(rt);
        Tween::Kill(go->transform());
        rt->anchoredPosition = {0, 0};
        go->transform().SetLocalScale(Vec3(mainCardScale));
        if (auto* g = GroupOf(go)) {
            Tween::Kill(g);
            g->alpha = 1;
        }
    }
    if (GameObject* bg = bgCanvas ? bgCanvas->gameObject() : nullptr)
        if (auto* g = GroupOf(bg)) {
            Tween::Kill(g);
            g->alpha = 1;
        }
    if (auto* g = buttonsShadow.Get()) {
        Tween::Kill(g);
        g->alpha = 1;
    }
    // Alpha 0 as well as inactive, so the fade in ShowContinueButton starts from nothing when the
    // button is switched on.
    if (Button* c = buttonContinue.Get()) {
        c->gameObject()->SetActive(false);
        if (auto* g = GroupOf(c)) g->alpha = 0;
    }
    // Invisible and not pressable until the delayed step below; the ad button, on the other hand,
    // can be pressed at once.
    if (Button* n = buttonNoThanks.Get()) {
        n->interactable = false;
        if (auto* g = GroupOf(n)) {
            Tween::Kill(g);
            g->alpha = 0;
        }
    }
    if (Button* a = buttonAd.Get()) a->interactable = true;
    // The name is what AddPoints cancels. Without that, a video watched before the delay is over
    // would be followed by a live no-thanks button.
    Invoke("NoThanks", noThanksDelay, [this] {
        if (Button* n = buttonNoThanks.Get()) {
            n->interactable = true;
            FadeTo(GroupOf(n), 1, 1.0f);
        }
    });
}

// These loops are started once and run on through later openings, as Opening kills no tween on
// their three transforms.
void UILevelUp::Start() {
    if (GameObject* h = mainCardHolder.Get()) heartsTarget = h;
    // Endless decorations. Widgets are drawn unrotated, so the rays breathe instead of turning.
    if (Button* a = buttonAd.Get())
        Tween::PunchScale(a->gameObject()->transform(), Vec3(0.05f), 1.0f, 1, 0.1f).SetLoops(-1);
    if (GameObject* r = spinRays.Get())
        Tween::PunchScale(r->transform(), Vec3(0.08f), 5.0f, 1, 0.1f).SetLoops(-1);
    if (GameObject* p = levelUpPanel.Get())
        Tween::PunchScale(p->transform(), Vec3(0.05f), 5.0f, 1, 0.1f).SetLoops(-1);
}

// The origin must be set before AddPoints, since HeartsAnim reads it during that call.
void UILevelUp::ButtonNoThanks() {
    if (pointsAdded) return;
    if (Button* n = buttonNoThanks.Get()) heartsOrigin = n->gameObject();
    AddPoints(GameManager::FinalLovePoints());
}

void UILevelUp::ButtonAd() {
    // A video after the points are in could pay nothing; it is not offered.
    if (pointsAdded) return;
    // Set before the video is requested, because RewardedCompleted and RewardedSkipped ignore an
    // event while it is false.
    videoAsked = true;
    if (Button* a = buttonAd.Get()) a->interactable = false;
    Ads& ads = scene().System<Services>().ads();
    // With no video ready the request is taken back in full and the needle set going again, so the
    // button can be pressed once more. A skipped video leaves the needle alone.
    if (!ads.RewardedReady()) {
        LogWarn("level up: no rewarded video is ready; the points can still be taken without one");
        videoAsked = false;
        if (Button* a = buttonAd.Get()) a->interactable = true;
        if (AdButtonPrize* p = adPrize.Get()) {
            p->used = false;
            p->StartAnim();
        }
        return;
    }
    ads.ShowRewarded("LevelUp");
}

void UILevelUp::RewardedCompleted() {
    // The pool's own video, or one asked for by another screen, pays nothing here.
    if (!videoAsked || pointsAdded) return;
    if (Button* a = buttonAd.Get()) heartsOrigin = a->gameObject();
    // Pays the prize held by AdButtonPrize, or the plain points when that component is missing.
    AddPoints(adPrize ? adPrize->savedPrize : GameManager::FinalLovePoints());
}

void UILevelUp::RewardedSkipped() {
    // Logged before the check, so a video skipped for another screen appears in the log too while
    // this one is enabled.
    LogInfo("Rewarded ad was skipped. The user should NOT be rewarded.");
    if (!videoAsked || pointsAdded) return;
    // The player may try the video again (the needle stays where it was stopped) or take the
    // points without one.
    videoAsked = false;
    if (Button* a = buttonAd.Get()) a->interactable = true;
}

// The one way to the payout, for both buttons. The flag goes up first and stays up until the next
// Opening, so a second call does nothing.
void UILevelUp::AddPoints(int points) {
    if (pointsAdded) return;
    pointsAdded = true;
    CancelInvoke("NoThanks");
    if (Button* n = buttonNoThanks.Get()) n->interactable = false;
    if (Button* a = buttonAd.Get()) a->interactable = false;
    HeartsAnim(points);
    // Kept in a member because LevelUpRelationship reads it half a second later, when the first
    // hearts are on their way.
    addPoints = points;
    Invoke("LevelUpRelationship", 0.5f, [this] { LevelUpRelationship(); });
}

void UILevelUp::HeartsAnim(int numberOfHearts) {
    // A member and not a local, since the tween callbacks use it after this method has returned.
    // Each heart that has scattered takes the current delay and adds 0.03 for the next, which
    // turns the burst into a stream: of 50 hearts the last waits 1.47 seconds.
    delay = 0;
    // Limits only the show: 200 points still send 50 hearts but are paid in full. Zero or less
    // sends none.
    int n = std::clamp(numberOfHearts, 0, 50);
    GameObject* root = gameObject();
    Vec2 from = CentreIn(heartsOrigin.Get(), root);
    Vec2 to = CentreIn(heartsTarget ? heartsTarget.Get() : mainCardHolder.Get(), root);
    for (int i = 0; i < n; ++i) {
        GameObject* heart = scene().Instantiate(heartTemplate, root);
        RectTransform* rt = RectTransform::Of(heart);
        // Anchored to the bottom-left corner with a centred pivot, so anchoredPosition uses the
        // same units as the results of CentreIn.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = from;
        heart->transform().SetLocalScale(Vec3(1));
        int dx = Rng::Game().Range(-300, 300);
        int dy = Rng::Game().Range(-300, 300);
        ++heartsInFlight;
        auto get = [rt] { return rt->anchoredPosition; };
        auto set = [rt](Vec2 v) { rt->anchoredPosition = v; };
        // First leg: a 0.3 second scatter to a random spot around the origin. The flight to the
        // card starts only when this has ended.
        Tween::Vector2(rt, get, set, from + Vec2(float(dx), float(dy)), 0.3f)
            .SetEase(Ease::InOutQuad)
            .OnComplete([this, rt, heart, to, get, set] {
                Tween::Vector2(rt, get, set, to, 0.3f)
                    .SetEase(Ease::InQuad)
                    .SetDelay(delay)
                    .OnComplete([this, heart] {
                        --heartsInFlight;
                        scene().System<Services>().haptics().Light();
                        // The pitch follows the last digit of the hearts left: 27 left gives 1.07
                        // and 20 gives 1.00, so it falls through each ten and then jumps back up
                        // to 1.09.
                        PlaySound("pop", 1.0f + 0.01f * float(heartsInFlight % 10), 0.6f);
                        scene().Destroy(heart);
                    });
                delay += 0.03f;
            });
    }
}

void UILevelUp::LevelUpRelationship() {
    if (CharactersManager* cm = CharactersManager::Instance) cm->LevelUpRelationship(addPoints, -1, false);
    // Looked up after the level-up on purpose: a card whose relationship changed moves to the top,
    // so only now is the first card the one of this pair.
    if (RelationshipsPanel* p = relationshipsPanel.Get())
        if (RelationshipCard* first = p->FirstCard()) first->TurnOnAnimations(true);
    Invoke("HideInfo", 1.0f, [this] { HideInfo(); });
}

// Fades the result away and waits the same second before the next step.
void UILevelUp::HideInfo() {
    for (GameObject* info : {highInfo.Get(), lowInfo.Get()})
        if (info) FadeTo(GroupOf(info), 0, 1.0f, [info] { info->SetActive(false); });
    FadeTo(buttonsShadow.Get(), 0, 1.0f);
    Invoke("AfterInfo", 1.0f, [this] {
        // Read when the second is over, not when the fade starts, so a status reported in between
        // still counts.
        if (newRelationshipStatus)
            NewStatusAnim();
        else
            MoveCardToPlace();
    });
}

// Clears the view for the scene behind by fading out both the dimmer and the card.
// newRelationshipStatus stays true, so the first continue press leads to MoveCardToPlace and only
// the next one to the prize pool.
void UILevelUp::NewStatusAnim() {
    FadeTo(bgCanvas.Get(), 0, 0.5f);
    FadeTo(GroupOf(mainCard.Get()), 0, 0.5f);
    if (CameraManager* cams = CameraManager::Instance) cams->ShopCam(true, 20);
    GameManager::DoStatusAnims.Invoke();
    Invoke("ShowContinue", 3.0f, [this] { ShowContinueButton(); });
}

void UILevelUp::MoveCardToPlace() {
    // Cleared so that the next continue press opens the prize pool instead of coming back here.
    // This step is reached straight from HideInfo or through ButtonContinue.
    newRelationshipStatus = false;
    if (Button* c = buttonContinue.Get()) {
        if (auto* g = GroupOf(c)) g->alpha = 0;
        c->gameObject()->SetActive(false);
    }
    FadeTo(bgCanvas.Get(), 1, 0.5f);
    if (RelationshipCard* card = mainCard.Get()) {
        GameObject* go = card->gameObject();
        FadeTo(GroupOf(go), 1, 0.3f);
        Tween::Scale(go->transform(), 1.0f, 0.5f);
        RelationshipCard* first = relationshipsPanel ? relationshipsPanel->FirstCard() : nullptr;
        if (first && mainCardHolder) {
            // The list may have been reordered without a new layout pass; the rebuild puts the
            // first card at its final place before its position is read.
            if (auto* layout = relationshipsPanel->content
                                   ? relationshipsPanel->content->GetComponent<LayoutGroup>()
                                   : nullptr)
                layout->RebuildNow();
            // CentreIn counts from the holder's corner, and taking off half the holder's size
            // makes it an offset from its centre. For a holder of 460 by 300, a card centred at
            // (230, 500) gives (0, 350).
            Vec2 end = CentreIn(first->gameObject(), mainCardHolder.Get()) -
                       RectTransform::Of(mainCardHolder.Get())->WorldRect().size() * 0.5f;
            RectTransform* rt = RectTransform::Of(go);
            Tween::Vector2(
                rt, [rt] { return rt->anchoredPosition; }, [rt](Vec2 v) { rt->anchoredPosition = v; }, end,
                0.5f);
        }
    }
    // As long as the move and the shrinking take, so the list appears when the card has arrived.
    Invoke("ShowAll", 0.5f, [this] { ShowAllRelationships(); });
}

// Swaps the travelling card for the real one at the top of the list. The list takes taps again
// from here on, after Opening had switched that off.
void UILevelUp::ShowAllRelationships() {
    if (auto* g = GroupOf(relationshipsHolder.Get())) {
        g->blocksRaycasts = true;
        FadeTo(g, 1, 0.5f);
    }
    if (RelationshipCard* card = mainCard.Get()) card->gameObject()->SetActive(false);
    if (RelationshipsPanel* p = relationshipsPanel.Get()) {
        if (RelationshipCard* first = p->FirstCard()) first->AnimateCardPlaced();
        p->AnimateCardsIn();
    }
    Invoke("ShowContinue", 0.5f, [this] { ShowContinueButton(); });
}

// The end of both routes, after the status animation as well as after the card list.
void UILevelUp::ShowContinueButton() {
    if (RelationshipsPanel* p = relationshipsPanel.Get())
        if (RelationshipCard* first = p->FirstCard()) first->TurnOnAnimations(false);
    if (Button* c = buttonContinue.Get()) {
        c->gameObject()->SetActive(true);
        c->interactable = true;
        FadeTo(GroupOf(c), 1, 0.5f);
    }
    FadeTo(buttonsShadow.Get(), 0, 0.5f);
    // This also opens the tap area, which stays active the whole time; until now its taps ended at
    // the check in ButtonContinue.
    canContinue = true;
}

void UILevelUp::ButtonContinue() {
    if (!canContinue) return;
    // Lowered at once, so a double tap or a tap on both the button and the area counts as one.
    // ShowContinueButton raises it again.
    canContinue = false;
    ++continuePresses;
    PlaySound("click");
    if (newRelationshipStatus)
        MoveCardToPlace();
    else
        ShowPrizePool();
}

void UILevelUp::ShowPrizePool() {
    if (Button* c = buttonContinue.Get()) c->gameObject()->SetActive(false);
    if (GameObject* pool = prizePoolPanel.Get()) pool->SetActive(true);
    // The result stays active while it fades and is switched off at the end, with the pool already
    // showing.
    if (GameObject* f = levelFinishedPanel.Get()) FadeTo(GroupOf(f), 0, 0.5f, [f] { f->SetActive(false); });
}

bool UILevelUp::PrizePoolShown() const {
    GameObject* pool = prizePoolPanel.Get();
    // True only if the screen itself is active too, not just the pool's own switch.
    return pool && pool->activeInHierarchy();
}

void UILevelUp::LoadNextLevel() {
    // Only raises the event; the loading is up to whoever listens.
    GameManager::LevelLoadNext.Invoke();
}

// ---------------------------------------------------------------- love slider

void LoveSlider::Start() {
    // Read once and copied into the callback below, so the bars and the hearts show the same level
    // even if the value changes during the second in between.
    int level = GameManager::CurrentLoveLevel;
    float v = float(level);
    if (Slider* s = slider1.Get()) Tween::Value(*s, v, 0.5f);
    // Starts when the pale bar has arrived and lights the hearts when it gets there itself, one
    // second after the start.
    if (Slider* s = slider2.Get())
        Tween::Value(*s, v, 0.5f).SetDelay(0.5f).OnComplete([this, level] {
            // Counts the lit hearts anew. With level 2, hearts 1 and 2 turn opaque and beat, lit_
            // ends at 2, and the other two stay at alpha 0.35.
            lit_ = 0;
            for (int k = 0; k < 4; ++k) {
                GameObject* p = points[k].Get();
                if (!p) continue;
                // Back to scale 1 with no tween running, so the beat starts from the normal size.
                Tween::Kill(p->transform());
                p->transform().SetLocalScale(Vec3(1));
                // Point k stands for love level k+1; those the pair reached beat.
                bool reached = k + 1 <= level;
                if (auto* img = p->GetComponent<Image>())
                    img->color = reached ? Vec4(1, 1, 1, 1) : Vec4(1, 1, 1, 0.35f);
                if (reached) {
                    ++lit_;
                    Tween::PunchScale(p->transform(), Vec3(scalePoint), scalePointSpeed, vibrato, elasticity)
                        .SetLoops(-1);
                }
            }
        });
}

}  // namespace lumo
