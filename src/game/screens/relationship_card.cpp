/*
 * Builds a relationship card's UI tree and keeps it in step with the roster. SetCardRelationship
 * stores the new state and keeps the former one; when asked to, and if something differs, it runs
 * CardChange, which plays feedbacks, marks the change and calls SetupCardInfo. That rereads the
 * roster by id and fills portraits, title, stars, bar and background, while Update turns the bar's
 * moving value into the count text. SaveCard events come in through OnSaveCard and taps through
 * Interact. OnSaveCard looks the pair up by the id that SetupCardInfo stores, so SetupCardInfo has
 * to run first.
 */
#include "game/screens/relationship_card.h"

#include <cmath>

#include "game/characters/characters_manager.h"
#include "game/core/format_number.h"
#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/core/tuning.h"
#include "game/finishes/end_group_controller.h"
#include "game/run/character_controller.h"
#include "platform/core/log.h"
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
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"

namespace lumo {

namespace {

// The backgrounds by status, painted once: a soft vertical gradient with a lighter band.
void AddBackgrounds() {
    // The pictures are registered under fixed ids, so one registration serves every card built
    // later.
    static bool added = false;
    if (added) return;
    added = true;
    struct Bg {
        const char* id;
        Vec3 top, bottom;
    };
    const Bg bgs[] = {
        {"card/bg1", {0.80f, 0.84f, 0.92f}, {0.62f, 0.67f, 0.80f}},  // strangers: cool grey
        {"card/bg2", {0.70f, 0.93f, 0.72f}, {0.40f, 0.78f, 0.52f}},  // friends: green
        {"card/bg3", {0.62f, 0.88f, 0.98f}, {0.30f, 0.62f, 0.92f}},  // best friends: blue
        {"card/bg4", {1.00f, 0.72f, 0.84f}, {0.95f, 0.40f, 0.62f}},  // lovers: pink
        {"card/bg5", {0.86f, 0.76f, 1.00f}, {0.62f, 0.48f, 0.92f}},  // spare: lilac
        {"card/bg6", {1.00f, 0.90f, 0.56f}, {0.98f, 0.66f, 0.22f}},  // married: gold
    };
    for (const Bg& b : bgs) {
        // Copied out so that the painter captures values and does not depend on the local array,
        // which is gone once this function returns.
        Vec3 top = b.top, bottom = b.bottom;
        PictureRegistry::AddBuiltin(b.id, 8, 64, [top, bottom](std::vector<uint8_t>& px, int w, int h) {
            for (int y = 0; y < h; ++y) {
                // t runs from 0 in the first row to 1 in the last. With h = 64 the lighter band
                // covers rows 12 to 16 (12/63 is about 0.19, 16/63 about 0.25).
                float t = float(y) / float(h - 1);
                Vec3 c = glm::mix(top, bottom, t);
                if (t > 0.18f && t < 0.26f) c = glm::mix(c, Vec3(1), 0.25f);
                for (int x = 0; x < w; ++x) {
                    // Four bytes per pixel, row after row: with w = 8, pixel x = 3, y = 2 starts
                    // at byte (2 * 8 + 3) * 4 = 76.
                    uint8_t* p = &px[size_t(y * w + x) * 4];
                    p[0] = uint8_t(c.r * 255);
                    p[1] = uint8_t(c.g * 255);
                    p[2] = uint8_t(c.b * 255);
                    p[3] = 255;
                }
            }
        });
    }
}

// Places a child by its parent's centre, so the positions in Build are offsets from the middle of
// the card or of the holder.
GameObject* Node(GameObject& parent, const char* name, Vec2 pos, Vec2 size) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent);
    RectTransform::Of(go)->Place({0.5f, 0.5f}, pos, size);
    return go;
}

Image* Picture(GameObject& parent, const char* name, Vec2 pos, Vec2 size, const std::string& sprite,
               Vec4 color, float corner = 0) {
    auto* img = Node(parent, name, pos, size)->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    img->cornerRadius = corner;
    // Without a sprite the image is a plain coloured box that has to fill its rect. A picture that
    // gets its sprite later, such as the portrait, needs the flag set by hand.
    img->preserveAspect = !sprite.empty();
    return img;
}

Label* Text(GameObject& parent, const char* name, Vec2 pos, Vec2 size, float fontSize, Vec4 color) {
    auto* l = Node(parent, name, pos, size)->AddComponent<Label>();
    l->fontSize = fontSize;
    l->color = color;
    l->wrap = false;
    return l;
}

const Vec4 kInk{0.28f, 0.16f, 0.32f, 1};

}  // namespace

// ------------------------------------------------------------------ building

RelationshipCard* RelationshipCard::Build(GameObject& parent, bool interactive) {
    AddBackgrounds();
    GameObject* root = Node(parent, "RelationshipCard", {0, 0}, {460, 300});
    auto* card = root->AddComponent<RelationshipCard>();

    Image* bg = Picture(*root, "background", {0, 0}, {460, 300}, "card/bg1", {1, 1, 1, 1}, 30);
    // The gradient is only 8 by 64 pixels, so it must be stretched out of shape to cover the card.
    bg->preserveAspect = false;
    RectTransform::Of(bg->gameObject())->Stretch();
    card->background = bg;

    card->relationshipName = Text(*root, "relationshipName", {0, 116}, {440, 48}, 40, kInk);
    // Five stars in a centred row, 40 apart: i = 0 lands at x = -80, i = 2 at 0 and i = 4 at 80.
    // Their order in the list matters, as SetupCardInfo compares the index with the status.
    for (int i = 0; i < 5; ++i)
        card->stars.push_back(Picture(*root, "Star", {(float(i) - 2.0f) * 40.0f, 74}, {36, 36}, "icon/star",
                                      {1.0f, 0.8f, 0.15f, 1})
                                  ->gameObject());

    const char* names[2] = {"char1", "char2"};
    for (int i = 0; i < 2; ++i) {
        float x = i == 0 ? -125.0f : 125.0f;
        Image* frame = Picture(*root, names[i], {x, 2}, {124, 124}, "", {1, 1, 1, 0.85f}, 62);
        GameObject* holder = frame->gameObject();
        // The portrait has to stay the holder's first child, because ShowPortrait finds it by
        // position and not by name. It starts black, the tint of a character not yet discovered.
        Image* portrait = Picture(*holder, "Portrait", {0, 0}, {124, 124}, "", {0, 0, 0, 1});
        portrait->preserveAspect = true;
        Label* name = Text(*holder, "Name", {0, -80}, {200, 34}, 28, kInk);
        name->SetTerm("Unknown");
        (i == 0 ? card->char1 : card->char2) = holder;
    }
    Picture(*root, "Heart", {0, 6}, {64, 64}, "icon/heart", {1.0f, 0.35f, 0.5f, 1});

    GameObject* closed = Node(*root, "closed", {0, 2}, {400, 130});
    auto* cover = closed->AddComponent<Image>();
    cover->color = {0.15f, 0.1f, 0.25f, 0.35f};
    cover->cornerRadius = 24;
    Picture(*closed, "Lock", {0, 0}, {58, 58}, "icon/lock", {1, 1, 1, 0.95f});
    card->closed = closed;
    card->fullyClosed = closed;

    GameObject* barGo = Node(*root, "slider", {0, -112}, {380, 30});
    auto* barBack = barGo->AddComponent<Image>();
    barBack->color = {1, 1, 1, 0.7f};
    barBack->cornerRadius = 15;
    Image* fill = Picture(*barGo, "Fill", {0, 0}, {380, 30}, "", {1.0f, 0.42f, 0.62f, 1}, 15);
    RectTransform::Of(fill->gameObject())->Stretch();
    fill->fillMethod = FillMethod::Horizontal;
    auto* slider = barGo->AddComponent<Slider>();
    slider->fill = fill;
    // The bar only displays progress; its value is set from SetupCardInfo and not by dragging.
    slider->interactable = false;
    card->slider = slider;
    card->sliderText = Text(*barGo, "sliderText", {0, 0}, {380, 30}, 24, kInk);

    card->idText = Text(*root, "idText", {170, -140}, {110, 20}, 16, {0.3f, 0.2f, 0.35f, 0.7f});

    GameObject* badge = Node(*root, "complete", {200, 122}, {70, 70});
    auto* badgeBg = badge->AddComponent<Image>();
    badgeBg->sprite = "icon/circle";
    badgeBg->color = {1.0f, 0.75f, 0.1f, 1};
    Picture(*badge, "Check", {0, 0}, {44, 44}, "icon/check", {1, 1, 1, 1});
    card->complete = badge;

    GameObject* fx = Node(*root, "allFeedbacks", {0, 0}, {460, 300});
    Picture(*fx, "Sparkle", {-205, 125}, {30, 30}, "icon/star", {1, 1, 1, 0.9f});
    Picture(*fx, "Sparkle", {212, -128}, {24, 24}, "icon/star", {1, 1, 1, 0.8f});
    // Stays hidden until TurnOnAnimations switches it on.
    fx->SetActive(false);
    card->allFeedbacks = fx;

    GameObject* info = Node(*root, "infoCanvas", {0, 170}, {300, 60});
    auto* group = info->AddComponent<CanvasGroup>();
    group->alpha = 0;
    card->infoCanvas = group;
    card->infoText = Text(*info, "infoText", {0, 0}, {300, 60}, 46, {1.0f, 0.72f, 0.05f, 1});

    // A card built as not interactive keeps interactButton empty, so code that uses the button has
    // to check it first.
    if (interactive) {
        auto* button = root->AddComponent<Button>();
        card->interactButton = button;
    }
    return card;
}

// ------------------------------------------------------------------ behaviour

void RelationshipCard::Awake() {
    // OnEnable can call this too, so the flag keeps the card from listening to SaveCard twice and
    // handling one save two times.
    if (!subscribed_) {
        subscribed_ = true;
        GameManager::SaveCard.Add(this, [this] { OnSaveCard(); });
        if (Button* b = interactButton.Get()) b->onClick.Add(this, [this] { Interact(); });
    }
}

void RelationshipCard::OnEnable() {
    if (!subscribed_) Awake();
    if (setInfoOnShow) SetupCardInfo();
}

std::string RelationshipCard::TitleTerm(const CharacterRelationship& r, const Character& c1,
                                        const Character& c2) {
    // One noKiss mark is enough, whether it sits on either character or on the relationship
    // itself.
    bool flag = c1.noKiss || c2.noKiss || r.noKiss;
    bool mixed = c1.gender != c2.gender;
    switch (r.status) {
        case RelationshipStatus::Strangers:
            return "Ships/Strangers";
        case RelationshipStatus::Friends:
            return "Ships/Friends";
        case RelationshipStatus::BestFriends:
            return "Ships/Best Friends";
        case RelationshipStatus::Lovers:
            // Two characters of the same gender get a sibling title at this status, whatever the
            // flag says.
            if (!mixed) return c1.gender == Gender::Female ? "Ships/Like Sisters" : "Ships/Like Brothers";
            return flag ? "Ships/Bro and sis!" : "Ships/Lovers";
        case RelationshipStatus::Married:
            // The wedding title needs both a mixed pair and no noKiss mark; with either missing,
            // the pair is shown as friends for life.
            return !flag && mixed ? "Ships/Married" : "Ships/Friends For Life";
    }
    return "";
}

int RelationshipCard::BackgroundIndex(RelationshipStatus status) {
    // The result counts from 1 and is not simply status + 1: Married (4) gives 6, skipping the
    // spare fifth picture. Strangers and unknown values fall to 1.
    switch (int(status)) {
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 4;
        case 4:
            return 6;
        default:
            return 1;
    }
}

void RelationshipCard::SetCardRelationship(const CharacterRelationship& r, bool _changeCard) {
    // The former state must be saved before it is overwritten, since the comparison below, the
    // gain text and AnimateCard all read it.
    oldRelationship = currentRelationship;
    currentRelationship = r;
    if (!_changeCard) return;
    const CharacterRelationship& o = oldRelationship;
    // A save that did not touch this pair finds every field equal, and the card stays still.
    // SetupCardInfo also updates currentRelationship, so growth it has already picked up on an
    // enable does not count as a change here.
    bool differs = o.id != r.id || o.charName1 != r.charName1 || o.charName2 != r.charName2 ||
                   o.activated != r.activated || o.status != r.status || o.noKiss != r.noKiss ||
                   o.exp != r.exp;
    if (differs) CardChange();
}

void RelationshipCard::ShowPortrait(GameObject* holder, const Character& c, bool found) {
    if (!holder) return;
    GameObject* pic =
        holder->transform().childCount() > 0 ? holder->transform().GetChild(0)->gameObject() : nullptr;
    if (pic)
        if (auto* img = pic->GetComponent<Image>()) {
            // The icon is set even for an undiscovered character; the black tint turns it into a
            // silhouette, and the name stays behind the "Unknown" term.
            img->sprite = c.CharacterIcon;
            img->color = found ? Vec4(1, 1, 1, 1) : Vec4(0, 0, 0, 1);
        }
    if (auto* name = holder->GetComponentInChildren<Label>(true)) {
        if (found)
            name->SetText(c.characterName);
        else
            name->SetTerm("Unknown");
    }
}

void RelationshipCard::SetupCardInfo() {
    // Taken from the stored relationship before the lookup, which goes by this id. An id the
    // roster does not know leaves the card's own copy in use.
    id = currentRelationship.id;
    if (Label* l = idText.Get()) l->SetText("ID: " + std::to_string(id));
    CharactersManager* cm = CharactersManager::Instance;
    // The roster's list is what is true; the card's copy may be old.
    if (cm) {
        int at = cm->FindRelationshipById(id);
        if (at >= 0) currentRelationship = cm->allRelationships()[size_t(at)];
    }
    Character c1 = CharactersManager::GetCharByName(currentRelationship.charName1);
    Character c2 = CharactersManager::GetCharByName(currentRelationship.charName2);
    // Reads the flag from the roster entry and not from the looked-up character. Both id and name
    // must match, and no match counts as undiscovered; only without a roster does the character's
    // own flag decide.
    auto discovered = [](const Character& c) {
        const std::vector<Character>* roster = CharactersManager::Characters;
        if (!roster) return c.info.discovered;
        for (const Character& e : *roster)
            if (e.id == c.id && e.characterName == c.characterName) return e.info.discovered;
        return false;
    };
    ShowPortrait(char1.Get(), c1, discovered(c1));
    ShowPortrait(char2.Get(), c2, discovered(c2));

    std::string title = TitleTerm(currentRelationship, c1, c2);
    int status = int(currentRelationship.status);
    capacity = CharactersManager::RelationshipCapacity(status);
    // The bar takes a share of the capacity: 250 of 1000 gives 0.25. A capacity of 0 gives an
    // empty bar instead of a division by zero.
    float value = capacity > 0 ? currentRelationship.exp / float(capacity) : 0.0f;
    if (Slider* s = slider.Get()) {
        // A marked change lets the bar run to its new value and floats the gain: from 250 to 300,
        // d is 50 and gets a plus sign, while zero or a loss goes without one. The mark is then
        // cleared, so the next plain refresh sets the bar at once.
        if (changeCard) {
            Tween::Value(*s, value, 0.3f);
            double d = double(currentRelationship.exp) - double(oldRelationship.exp);
            std::string gain = FormatNumber::numberFormat(d, 3);
            ShowInfo(d > 0 ? "+" + gain : gain);
            changeCard = false;
        } else {
            s->SetValueWithoutNotify(value);
        }
    } else {
        // The mark is dropped without a slider as well, or it would wait and animate a later
        // refresh.
        changeCard = false;
    }
    // Star i is lit up to and including the status, so Strangers (0) shows one star and Married
    // (4) all five.
    for (size_t i = 0; i < stars.size(); ++i)
        if (GameObject* st = stars[i].Get()) st->SetActive(int(i) <= status);
    const std::string* bgs[] = {&bg1, &bg2, &bg3, &bg4, &bg5, &bg6};
    if (Image* b = background.Get()) b->sprite = *bgs[BackgroundIndex(currentRelationship.status) - 1];
    // Being married is not enough for the badge; the experience must also have reached the
    // capacity of that status.
    if (GameObject* c = complete.Get())
        c->SetActive(status >= 4 && currentRelationship.exp >= float(capacity));
    if (currentRelationship.activated) {
        if (GameObject* c = closed.Get()) c->SetActive(false);
    } else {
        // This has to come after the star loop and the title choice because it overrides both: a
        // pair not yet found shows no stars and is titled as strangers, whatever its status.
        for (auto& st : stars)
            if (GameObject* s = st.Get()) s->SetActive(false);
        if (GameObject* c = closed.Get()) c->SetActive(true);
        title = "Ships/Strangers";
    }
    // Kept apart from the label so that TitleShown can return the term itself and not the text the
    // label makes of it.
    titleTerm_ = title;
    if (Label* l = relationshipName.Get()) {
        if (title.empty())
            l->SetText("");
        else
            l->SetTerm(title);
    }
}

void RelationshipCard::Update() {
    Slider* s = slider.Get();
    if (!s) return;
    // Rounded down, so a bar at 0.5055 of 1000 counts as 505 while it runs.
    float shown = std::floor(s->value() * float(capacity));
    // The text is made again only when the count moves (during the bar's run-up), not every frame.
    if (shown == currentSliderValue && capacity == shownCapacity_) return;
    currentSliderValue = shown;
    shownCapacity_ = capacity;
    if (Label* l = sliderText.Get())
        l->SetText(FormatNumber::numberFormat(currentSliderValue, 3) + "/" +
                   FormatNumber::numberFormat(capacity, 3));
}

void RelationshipCard::ShowInfo(const std::string& text) {
    CanvasGroup* g = infoCanvas.Get();
    if (!g) return;
    // Ends the fades and the rise of an earlier gain first. Completing can leave the canvas moved
    // or half-way through its show, which is why the position is set back below, after this call.
    Tween::Complete(g);
    Tween::Fade(*g, 1.0f, 0.5f);
    // The text is fully visible after 0.5 s, starts to fade at 3 s and is gone at 3.5 s; the rise
    // of 30 units takes the first 3 s.
    Tween::Fade(*g, 0.0f, 0.5f).SetDelay(3.0f);
    Transform& t = g->transform();
    Tween::Kill(t);
    RectTransform* rt = RectTransform::Of(g->gameObject());
    // The same place Build gives infoCanvas; the two have to be changed together, or the text
    // jumps when a gain is shown.
    Vec2 base{0, 170};
    rt->anchoredPosition = base;
    Tween::Float(
        g, [rt, base] { return rt->anchoredPosition.y - base.y; },
        [rt, base](float y) { rt->anchoredPosition.y = base.y + y; }, 30.0f, 3.0f)
        .SetEase(Ease::Linear);
    if (Label* l = infoText.Get()) l->SetText(text);
}

void RelationshipCard::TurnOnAnimations(bool value) {
    if (GameObject* fx = allFeedbacks.Get()) fx->SetActive(value);
}

void RelationshipCard::PlayCardFeedbacks(const std::string& sequence) {
    lastFeedbacks = sequence;
    lumo::PlayFeedbacks(gameObject(), sequence);
}

void RelationshipCard::AnimateCardPlaced() {
    PlayCardFeedbacks(feedbacksCardPlaced);
}

void RelationshipCard::OnSaveCard() {
    CharactersManager* cm = CharactersManager::Instance;
    if (!cm) return;
    // Passing true makes this the path that animates: a difference from the last known state leads
    // to CardChange.
    SetCardRelationship(cm->GetRelationshipById(id), true);
}

void RelationshipCard::CardChange() {
    // In a list: the changed card moves to the top, where the player is looking.
    Transform* parent = transform().parent();
    // In a scrolling list the card's parent is the content and the grandparent carries the
    // ScrollView, as RelationshipsPanel builds it. A card placed anywhere else keeps its position.
    Transform* grand = parent ? parent->parent() : nullptr;
    if (grand)
        if (ScrollView* view = grand->gameObject()->GetComponent<ScrollView>()) {
            gameObject()->SetSiblingIndex(0);
            // The grid is laid out in the new order before the view scrolls up to it.
            if (auto* layout = parent->gameObject()->GetComponent<LayoutGroup>()) layout->RebuildNow();
            view->ScrollToTop();
        }
    AnimateCard();
    // Must be set before SetupCardInfo, which uses the mark up to choose the bar's run and the
    // gain text.
    changeCard = true;
    SetupCardInfo();
    // Turns the status into percent: Strangers 0, Lovers 75, Married 100.
    int p = int(currentRelationship.status) * 25;
    LogInfo("%d relationship achivement progress", p);
    // A few pairs have an achievement of their own, named in the tuning.
    const nlohmann::json* couples = Tuning::Find("characters.coupleAchievements");
    if (!couples || !couples->is_array()) return;
    const std::string &a = currentRelationship.charName1, &b = currentRelationship.charName2;
    for (const nlohmann::json& c : *couples) {
        // Entries of the wrong shape are skipped. Presence is tested before each access because a
        // const json object must not be indexed by a missing key, and types are tested because get
        // would throw on a mismatch.
        if (!c.is_object() || !c.contains("names") || !c["names"].is_array() || c["names"].size() != 2 ||
            !c["names"][0].is_string() || !c["names"][1].is_string() || !c.contains("id") ||
            !c["id"].is_string())
            continue;
        std::string n1 = c["names"][0].get<std::string>(), n2 = c["names"][1].get<std::string>();
        // The pair may be written in either order in the tuning.
        if ((n1 == a && n2 == b) || (n1 == b && n2 == a))
            scene().System<Services>().gameServices().AchievementProgress(c["id"].get<std::string>(),
                                                                          float(p));
    }
}

void RelationshipCard::AnimateCard() {
    // Judged by the state before the change: a pair that was still locked plays the new-card
    // sequence and no shake, and later changes play the level-up one.
    if (!oldRelationship.activated) {
        PlayCardFeedbacks(feedbacksNewCard);
        return;
    }
    // Finishes a running tween first, so the shake starts from the resting position and the card
    // does not drift.
    Tween::Complete(transform());
    Tween::ShakePosition(transform(), 0.3f, 2.0f, 1, 50.0f, true);
    PlayCardFeedbacks(feedbacksLevelup);
}

void RelationshipCard::Interact() {
    // Quick taps would otherwise start the punch from an already shrunken scale and leave the card
    // at the wrong size.
    Tween::Complete(transform());
    Tween::PunchScale(transform(), Vec3(-0.2f), 0.4f);
    if (showAnim) {
        ShowAnim();
        if (GameManager::Instance) GameManager::Instance->ClickSound();
    }
    if (GameManager::Instance && GameManager::Instance->cheatsOn)
        if (CharactersManager* cm = CharactersManager::Instance)
            cm->LevelUpRelationship(int(float(capacity) - currentSliderValue), id, false);
}

void RelationshipCard::ShowAnim() {
    // The end group is made on demand and before its Instance is read, so that there is a group to
    // take the pair. The event goes out last, when the characters have been set up.
    if (CharacterController* cc = CharacterController::Instance)
        if (!cc->endGroup.Get()) cc->CreateEndGroup();
    if (EndGroupController* g = EndGroupController::Instance) g->SetupRelationshipChars(currentRelationship);
    GameManager::PlayRelationshipAnim.Invoke(currentRelationship);
}

int RelationshipCard::StarsShown() const {
    int n = 0;
    for (const auto& s : stars)
        if (GameObject* g = s.Get(); g && g->activeSelf()) ++n;
    return n;
}

std::string RelationshipCard::BackgroundShown() const {
    Image* b = background.Get();
    return b ? b->sprite : std::string();
}

std::string RelationshipCard::TitleShown() const {
    return titleTerm_;
}

std::string RelationshipCard::CountShown() const {
    Label* l = sliderText.Get();
    return l ? l->text : std::string();
}

}  // namespace lumo
