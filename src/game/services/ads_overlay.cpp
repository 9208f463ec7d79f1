/*
 * Draws the local ads and game services, and passes the presses on their close buttons back to
 * them. Build creates the banner, both ad layers and the shared panel once, hidden, and hands
 * their pointers to the component. From then on Sync, run every frame and right after each close
 * press, compares what the services report with what is on screen and changes only what differs.
 * The services hold the truth; the overlay keeps just the last drawn seconds and the name of the
 * open view. FillPanel rebuilds the panel's rows when that view changes.
 */
#include "game/services/ads_overlay.h"

#include <algorithm>
#include <cmath>

#include "game/core/sound.h"
#include "game/core/tuning.h"
#include "game/ui/ui_manager.h"
#include "platform/app/console_registry.h"
#include "platform/core/statics.h"
#include "platform/scene/game_object.h"
#include "platform/services/local_ads.h"
#include "platform/services/local_game_services.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

AdsOverlay* AdsOverlay::Instance = nullptr;

LUMO_STATIC_RESET(AdsOverlay) {
    AdsOverlay::Instance = nullptr;
}

namespace {
const Vec4 kInk{0.23f, 0.18f, 0.36f, 1};
const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kNight{0.16f, 0.11f, 0.29f, 1};
const Vec4 kPink{0.96f, 0.42f, 0.62f, 1};
const Vec4 kGold{1.0f, 0.72f, 0.05f, 1};

// Creates a new child on every call, so whoever calls it repeatedly, as FillPanel does, has to
// clear the old children first.
GameObject* Node(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent);
    RectTransform::Of(go)->Place(anchor, pos, size);
    return go;
}

// The aspect ratio is kept only when there is a picture; a plain coloured box has to fill its
// whole rectangle, as the wide bars and backdrops do.
Image* Fill(GameObject* go, Vec4 color, float radius = 0, const std::string& picture = "") {
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->sprite = picture;
    img->preserveAspect = !picture.empty();
    return img;
}

// An empty term leaves the label without text, for the countdowns and titles that are written
// later.
Label* Text(GameObject* go, const std::string& term, float size, Vec4 color) {
    auto* l = go->AddComponent<Label>();
    l->fontSize = size;
    l->color = color;
    if (!term.empty()) l->SetTerm(term);
    return l;
}

// A full-screen layer whose backdrop takes every press that would reach what is under it.
GameObject* Layer(GameObject& root, const char* name, Vec4 color) {
    GameObject* go = root.scene().CreateGameObject(name, &root);
    RectTransform::Of(go)->Stretch();
    Fill(go, color)->raycastTarget = true;
    // Layers start hidden; Sync turns one on when its service reports something to show.
    go->SetActive(false);
    return go;
}

Button* CloseButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos) {
    GameObject* go = Node(parent, name, anchor, pos, {130, 130});
    Fill(go, {0.93f, 0.35f, 0.45f, 1}, 65, "icon/close");
    return go->AddComponent<Button>();
}

// Rounds up, so the display reaches 0 only when the time is really over: 4.2 gives 5, 0.1 gives 1,
// and 0 or less gives 0. The result is never negative, which lets -1 stand for "nothing drawn yet"
// in Sync.
int CeilSeconds(float s) {
    return s > 0 ? int(std::ceil(s)) : 0;
}

// Null when the scene runs another ads implementation. Sync then keeps the interstitial and
// rewarded layers hidden, while the banner still follows the general Ads interface.
LocalAds* Local(Scene& scene) {
    return dynamic_cast<LocalAds*>(&scene.System<Services>().ads());
}

LocalGameServices* LocalServices(Scene& scene) {
    return dynamic_cast<LocalGameServices*>(&scene.System<Services>().gameServices());
}

// Fills the overlay's root. The order of creation matters within each layer, as later children are
// meant to lie over earlier ones: the backdrop belongs to the layer itself, and the close button
// comes last.
void Build(GameObject& root) {
    Scene& scene = root.scene();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = 110;  // above the screens and the dialogs
    auto* o = root.AddComponent<AdsOverlay>();

    // Banner: our own game's strip in the room every screen leaves at the bottom.
    float strip = UIManager::BannerStrip();
    GameObject* banner = scene.CreateGameObject("AdBanner", &root);
    // Anchored to the bottom edge and raised by half its height, so the strip sits exactly on that
    // edge: a height of 200 puts its centre at 100.
    RectTransform::Of(banner)->Place({0.5f, 0}, {0, strip * 0.5f}, {1080, strip});
    Fill(banner, kNight);
    Fill(Node(*banner, "AdBannerHeart", {0, 0.5f}, {90, 0}, {110, 110}), kPink, 0, "icon/heart");
    Text(Node(*banner, "AdBannerText", {0.5f, 0.5f}, {40, 14}, {760, 70}), "Ads/Lumo Run: find your match!",
         48, kWhite)
        ->wrap = false;
    Text(Node(*banner, "AdBannerTag", {0.5f, 0.5f}, {40, -42}, {760, 40}), "Ads/Advertisement", 30,
         {1, 1, 1, 0.6f});
    Fill(Node(*banner, "AdBannerPlay", {1, 0.5f}, {-90, 0}, {100, 100}), kGold, 0, "icon/play");
    banner->SetActive(false);
    o->banner = banner;

    // Interstitial: a full page between levels, closable once its countdown has run.
    GameObject* inter = Layer(root, "AdInterstitial", kNight);
    Text(Node(*inter, "AdTag", {0, 1}, {170, -90}, {280, 60}), "Ads/Advertisement", 36, {1, 1, 1, 0.7f});
    Fill(Node(*inter, "AdHeart", {0.5f, 0.5f}, {0, 330}, {420, 420}), kPink, 0, "icon/heart");
    Fill(Node(*inter, "AdStar1", {0.5f, 0.5f}, {-300, 520}, {140, 140}), kGold, 0, "icon/star");
    Fill(Node(*inter, "AdStar2", {0.5f, 0.5f}, {300, 470}, {110, 110}), kGold, 0, "icon/star");
    Text(Node(*inter, "AdTitle", {0.5f, 0.5f}, {0, 0}, {960, 130}), "Ads/Lumo Run", 110, kWhite);
    Text(Node(*inter, "AdBody", {0.5f, 0.5f}, {0, -180}, {900, 220}), "Ads/New couples wait on every level!",
         60, kWhite);
    o->interstitialCountdown =
        Text(Node(*inter, "AdCountdown", {1, 1}, {-200, -90}, {360, 70}), "", 44, {1, 1, 1, 0.85f});
    o->interstitialClose = CloseButton(*inter, "interstitialClose", {1, 1}, {-100, -100});
    o->interstitial = inter;

    // Rewarded video: plays to the end for the reward; the close button ends it early, unrewarded.
    GameObject* rew = Layer(root, "AdRewarded", {0.08f, 0.05f, 0.15f, 1});
    Text(Node(*rew, "AdTag", {0, 1}, {170, -90}, {280, 60}), "Ads/Advertisement", 36, {1, 1, 1, 0.7f});
    GameObject* screen = Node(*rew, "AdVideo", {0.5f, 0.5f}, {0, 160}, {960, 720});
    Fill(screen, kNight, 40);
    Fill(Node(*screen, "AdVideoPlay", {0.5f, 0.5f}, {0, 60}, {260, 260}), kGold, 0, "icon/video");
    Text(Node(*screen, "AdVideoTitle", {0.5f, 0}, {0, 140}, {880, 110}), "Ads/Lumo Run", 84, kWhite);
    GameObject* track = Node(*rew, "AdProgress", {0.5f, 0.5f}, {0, -290}, {860, 36});
    Fill(track, {1, 1, 1, 0.2f}, 18);
    GameObject* bar = scene.CreateGameObject("AdProgressFill", track);
    RectTransform::Of(bar)->Stretch();
    o->rewardedBar = Fill(bar, kPink, 18);
    // The bar always spans its track; progress is shown by fillAmount, which Sync sets from 0 to
    // 1, not by resizing.
    o->rewardedBar->fillMethod = FillMethod::Horizontal;
    o->rewardedCountdown =
        Text(Node(*rew, "AdCountdown", {0.5f, 0.5f}, {0, -400}, {900, 90}), "", 60, kWhite);
    Text(Node(*rew, "AdHint", {0.5f, 0.5f}, {0, -520}, {900, 120}), "Ads/Close now and the reward is lost",
         44, {1, 1, 1, 0.7f});
    o->rewardedClose = CloseButton(*rew, "rewardedClose", {1, 1}, {-100, -100});
    o->rewarded = rew;

    // Leaderboard and achievements: one panel, filled when it opens.
    GameObject* panel = Layer(root, "GameServicesPanel", {0.08f, 0.05f, 0.15f, 0.7f});
    // Half the banner strip upwards centres the box in the space left above the banner instead of
    // on the full screen.
    GameObject* box = Node(*panel, "Box", {0.5f, 0.5f}, {0, UIManager::BannerStrip() * 0.5f}, {960, 1500});
    Fill(box, kWhite, 48)->raycastTarget = true;
    o->panelTitle = Text(Node(*box, "Title", {0.5f, 1}, {0, -110}, {760, 120}), "", 72, kInk);
    // The centre at -770 with a height of 1100 puts the top of the rows 220 below the top of the
    // box, clear of the title, which ends at 170.
    o->panelRows = Node(*box, "Rows", {0.5f, 1}, {0, -770}, {880, 1100});
    o->panelClose = CloseButton(*box, "gameServicesClose", {1, 1}, {-40, -40});
    o->panel = panel;
}
}  // namespace

void AdsOverlay::Awake() {
    Instance = this;
    // What is drawn, as opposed to the "ads" key's state of the facade.
    scene().System<ConsoleRegistry>().AddKey(
        "adsOverlay",
        [this] {
            // Tests the whole hierarchy, so a layer that is on under a switched-off parent is
            // reported as not drawn. Blocking tests only the layer's own flag.
            auto up = [](GameObject* g) { return g && g->activeInHierarchy(); };
            auto text = [](Label* l) {
                return l && l->gameObject()->activeInHierarchy() ? l->text : std::string();
            };
            return nlohmann::json{
                {"banner", up(banner)},
                {"interstitial", up(interstitial)},
                {"interstitialClose", interstitialClose && up(interstitialClose->gameObject())},
                {"rewarded", up(rewarded)},
                {"countdown", up(rewarded) ? text(rewardedCountdown) : text(interstitialCountdown)},
                {"panel", up(panel) ? panelShown_ : std::string()},
                {"blocking", Blocking()}};
        },
        this);
}

// Connects the buttons and draws the first state. Each handler ends with Sync so that a closed
// layer disappears at once, without waiting for the next LateUpdate.
void AdsOverlay::Start() {
    Scene& s = scene();
    Ads& ads = s.System<Services>().ads();
    ads.RewardedCompleted.Add(this, [](const std::string&) { PlaySound("positive"); });
    if (interstitialClose)
        interstitialClose->onClick.Add(this, [this] {
            // The service decides whether closing is allowed; the click sounds only if it agreed.
            if (LocalAds* local = Local(scene()); local && local->CloseInterstitial()) PlaySound("click");
            Sync();
        });
    if (rewardedClose)
        rewardedClose->onClick.Add(this, [this] {
            // Goes through Services rather than LocalAds; false ends the video without the reward.
            if (scene().System<Services>().FinishRewarded(false)) PlaySound("click");
            Sync();
        });
    if (panelClose)
        panelClose->onClick.Add(this, [this] {
            if (LocalGameServices* gs = LocalServices(scene())) gs->CloseView();
            PlaySound("click");
            Sync();
        });
    Sync();
}

void AdsOverlay::OnDestroy() {
    // Cleared only if it still points here, so that destroying an older overlay does not wipe out
    // the one that replaced it.
    if (Instance == this) Instance = nullptr;
    scene().System<Services>().ads().RewardedCompleted.Remove(this);
}

void AdsOverlay::LateUpdate() {
    Sync();
}

// Covers the three layers with a full-screen backdrop. The answer is as fresh as the last Sync,
// since it reads the layers and not the services.
bool AdsOverlay::Blocking() const {
    auto up = [](GameObject* g) { return g && g->activeSelf(); };
    return up(interstitial) || up(rewarded) || up(panel);
}

// Each part follows the same pattern: read the service, switch the layer if its state differs,
// then refresh its contents. The comparisons keep SetActive and the label updates from running
// again every frame.
void AdsOverlay::Sync() {
    Scene& s = scene();
    Ads& ads = s.System<Services>().ads();
    LocalAds* local = Local(s);
    if (banner && banner->activeSelf() != ads.IsBannerShowing()) banner->SetActive(ads.IsBannerShowing());

    bool inter = local && local->InterstitialShowing();
    if (interstitial && interstitial->activeSelf() != inter) {
        interstitial->SetActive(inter);
        // No countdown yields -1, so the text is written anew for the next ad even if it starts at
        // the same second the last one ended on.
        interSecondsShown_ = -1;
    }
    if (inter) {
        // The close button and the countdown exclude each other: with 2.3 seconds left the label
        // says 3 and the button is hidden; at 0 the text empties and the button appears.
        int left = CeilSeconds(local->InterstitialCloseIn());
        if (interstitialClose && interstitialClose->gameObject()->activeSelf() != (left == 0))
            interstitialClose->gameObject()->SetActive(left == 0);
        if (interstitialCountdown && left != interSecondsShown_) {
            if (left > 0)
                interstitialCountdown->SetTerm("Ads/Close in {SECONDS}", {{"SECONDS", std::to_string(left)}});
            else
                interstitialCountdown->SetText("");
            interSecondsShown_ = left;
        }
    }

    // A video that plays without being shown (ads off) has no time left from the start.
    bool video = local && local->RewardedPlaying() && local->settings.enabled;
    if (rewarded && rewarded->activeSelf() != video) {
        rewarded->SetActive(video);
        videoSecondsShown_ = -1;
    }
    if (video) {
        // The lower bound keeps the division below valid when the video length is set to 0. With a
        // length of 10 and 4 seconds left the bar stands at 1 - 4/10 = 0.6 and the label says 4.
        float total = std::max(local->settings.rewardedSeconds, 0.001f);
        float left = local->RewardedRemaining();
        if (rewardedBar) rewardedBar->fillAmount = std::clamp(1.0f - left / total, 0.0f, 1.0f);
        int secs = CeilSeconds(left);
        if (rewardedCountdown && secs != videoSecondsShown_) {
            rewardedCountdown->SetTerm("Ads/Reward in {SECONDS}", {{"SECONDS", std::to_string(secs)}});
            videoSecondsShown_ = secs;
        }
    }

    LocalGameServices* gs = LocalServices(s);
    // An empty name means no view is open. The rows are built only when the name changes, so the
    // figures stay as they were when the view opened. They are filled before the panel is switched
    // on.
    std::string view = gs ? gs->View() : "";
    if (view != panelShown_) {
        panelShown_ = view;
        if (!view.empty()) FillPanel(view);
        if (panel) panel->SetActive(!view.empty());
    }
}

// Rebuilds the rows from nothing for the given view. "leaderboard" shows one large number; any
// other name gets the list of achievements.
void AdsOverlay::FillPanel(const std::string& view) {
    LocalGameServices* gs = LocalServices(scene());
    if (!gs || !panelRows) return;
    // Loops over a copy of the child list, so destroying a child cannot disturb the iteration.
    for (GameObject* c : std::vector<GameObject*>(panelRows->children())) scene().Destroy(c);
    // Draws one achievement at position i, counted from 0. The centres lie 118 apart, at -60,
    // -178, -296 and so on; with a height of 104 that leaves a gap of 14 between rows.
    auto row = [&](int i, const std::string& term, const Label::Params& params, float percent) {
        GameObject* r = Node(*panelRows, "Row", {0.5f, 1}, {0, -60.0f - float(i) * 118.0f}, {860, 104});
        Fill(r, {0.95f, 0.93f, 0.99f, 1}, 30);
        GameObject* bar = Node(*r, "Bar", {0.5f, 0}, {0, 14}, {800, 12});
        Fill(bar, {0.85f, 0.82f, 0.92f, 1}, 6);
        GameObject* fillGo = scene().CreateGameObject("Fill", bar);
        RectTransform::Of(fillGo)->Stretch();
        // Gold marks a finished achievement, pink one still under way.
        Image* fill = Fill(fillGo, percent >= 100 ? kGold : kPink, 6);
        fill->fillMethod = FillMethod::Horizontal;
        fill->fillAmount = std::clamp(percent / 100.0f, 0.0f, 1.0f);
        Label* name = Text(Node(*r, "Name", {0, 0.5f}, {330, 8}, {620, 70}), "", 42, kInk);
        name->alignment = TextAlign::MiddleLeft;
        name->wrap = false;
        name->SetTerm(term, params);
        Label* value = Text(Node(*r, "Percent", {1, 0.5f}, {-100, 8}, {170, 70}), "", 42, kInk);
        value->alignment = TextAlign::MiddleRight;
        // Rounded down to agree with the colour: 99.9 reads "99 %" on a pink bar, and "100 %"
        // appears only together with gold.
        value->SetText(std::to_string(int(std::floor(std::clamp(percent, 0.0f, 100.0f)))) + " %");
    };
    if (view == "leaderboard") {
        panelTitle->SetTerm("Ads/Leaderboard");
        // A view opened without naming a board falls back to the tuned leaderboard id.
        std::string board =
            gs->ViewBoard().empty() ? Tuning::String("core.leaderboardId", "top_levels") : gs->ViewBoard();
        GameObject* label = Node(*panelRows, "BestLabel", {0.5f, 1}, {0, -120}, {860, 90});
        Text(label, "Ads/Best level", 56, kInk);
        Fill(Node(*panelRows, "BestStar", {0.5f, 1}, {0, -300}, {300, 300}), kGold, 0, "icon/star");
        GameObject* big = Node(*panelRows, "BestLevel", {0.5f, 1}, {0, -300}, {860, 220});
        Text(big, "", 110, kWhite)->SetText(std::to_string(gs->BestScore(board)));
        return;
    }
    panelTitle->SetTerm("Ads/Achievements");
    // One counter runs through all four groups below, so their rows follow each other without
    // gaps. It advances only when a row is drawn, and a skipped entry leaves no hole.
    int i = 0;
    // Maps a character's name to an achievement id. The name goes into the row's text, and entries
    // whose id is not a string are passed over.
    if (const nlohmann::json* chars = Tuning::Find("characters.characterAchievements");
        chars && chars->is_object())
        for (const auto& [name, id] : chars->items())
            if (id.is_string()) row(i++, "Ads/Meet {NAME}", {{"NAME", name}}, gs->AchievementPercent(id));
    if (const nlohmann::json* couples = Tuning::Find("characters.coupleAchievements");
        couples && couples->is_array())
        for (const auto& c : *couples) {
            // The id is required, as the progress is looked up by it.
            if (!c.is_object() || !c.contains("id") || !c["id"].is_string()) continue;
            std::string a, b;
            // Names are taken only as a pair of two strings; otherwise both stay empty and the row
            // still appears with its progress.
            if (c.contains("names") && c["names"].is_array() && c["names"].size() == 2 &&
                c["names"][0].is_string() && c["names"][1].is_string()) {
                a = c["names"][0].get<std::string>();
                b = c["names"][1].get<std::string>();
            }
            row(i++, "Ads/{FIRST} and {SECOND}", {{"FIRST", a}, {"SECOND", b}},
                gs->AchievementPercent(c["id"].get<std::string>()));
        }
    // The two overall achievements are optional: without an id in the tuning their row is left
    // out.
    std::string all = Tuning::String("characters.allCharactersAchievement", "");
    if (!all.empty()) row(i++, "Ads/All characters", {}, gs->AchievementPercent(all));
    std::string couples = Tuning::String("characters.allCouplesAchievement", "");
    if (!couples.empty()) row(i++, "Ads/All couples", {}, gs->AchievementPercent(couples));
}

Template AdsOverlayTemplate() {
    return Template{"AdsOverlay", Build};
}

}  // namespace lumo
