/*
 * Runs a spin of random cards from draw to result. ScrollMysteryItems makes the strip build fresh
 * weighted cards and slide them in, while the holder drops the card it was showing. When the slide
 * ends, the winning card stores itself in MysteryItem::Instance and raises UseMysteryItem, and the
 * holder reads the instance to show a copy if it is a multiplier. The instance points at a card in
 * the strip, so it lasts only until the next spin destroys that card. Loading or restarting a
 * level stops the spin and empties the holder.
 */
#include "game/shop/mystery_items.h"

#include <cmath>
#include <cstdio>

#include "game/core/format_number.h"
#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/core/tuning.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

LUMO_STATIC_RESET(MysteryItems) {
    MysteryItem::Instance = nullptr;
    MysteryBoxScroll::Instance = nullptr;
}

// --- the card lists ---

std::vector<MysteryItemChance> MysteryChances::DefaultXProbs() {
    // The weights add up to 100, so each reads as a percentage here, but Choose needs only their
    // ratios.
    return {{1.5f, 30}, {2, 40}, {3, 20}, {5, 10}};
}

std::vector<MysteryItemChance> MysteryChances::DefaultGiveProbs() {
    return {{5, 30}, {10, 30}, {20, 22}, {50, 13}, {100, 5}};
}

// The text returned carries on a sentence that Load starts with the list's path, and entries are
// counted from 1 in it.
std::string MysteryChances::Check(const nlohmann::json& list) {
    if (!list.is_array()) return "is not a list";
    if (list.empty()) return "is empty";
    double total = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& e = list[i];
        const std::string at = "entry " + std::to_string(i + 1);
        // Both keys must be known to exist before the reads below, since operator[] on a const
        // json object does not allow a missing key.
        if (!e.is_object() || !e.contains("value") || !e.contains("chance"))
            return at + " needs a value and a chance";
        // The type is tested first because get<double> throws on a string or an object.
        if (!e["value"].is_number() || !std::isfinite(e["value"].get<double>()) ||
            e["value"].get<double>() <= 0)
            return at + ": value must be a number above 0";
        if (!e["chance"].is_number() || !std::isfinite(e["chance"].get<double>()) ||
            e["chance"].get<double>() < 0)
            return at + ": chance must be a number of 0 or more";
        total += e["chance"].get<double>();
    }
    // Single weights may be 0, which keeps an entry listed at no chance, but the sum must be
    // positive. Finite weights can still add up to infinity, hence the second test.
    if (!(total > 0) || !std::isfinite(total)) return "has no chance above 0";
    return "";
}

std::vector<MysteryItemChance> MysteryChances::Load(const std::string& path,
                                                    std::vector<MysteryItemChance> fallback) {
    const nlohmann::json* list = Tuning::Find(path);
    // An absent list is not an error: the fallback is used with no warning from here.
    if (!list) return fallback;
    std::string wrong = Check(*list);
    if (!wrong.empty()) {
        LogWarn("tuning.json: %s %s; using the default cards", path.c_str(), wrong.c_str());
        return fallback;
    }
    std::vector<MysteryItemChance> out;
    for (const auto& e : *list) out.push_back({e["value"].get<float>(), e["chance"].get<float>()});
    return out;
}

// --- a card ---

void MysteryItem::OnDestroy() {
    // The holder's copy is a MysteryItem too, so a card clears the pointer only if it is the one
    // taken.
    if (Instance == this) Instance = nullptr;
}

std::string MysteryItem::XLabel(float number) {
    char buf[32];
    // Seven significant digits hide float noise and %g drops trailing zeros: 2 gives "x2", and
    // 1.1f gives "x1.1".
    std::snprintf(buf, sizeof buf, "x%.7g", double(number));
    return buf;
}

// Only the number that belongs to the type is written; the other keeps its old value. The give
// kind sets the picture even on a multiplier card.
void MysteryItem::SetItemInfo(MysteryItemType type, MysteryItemGive give, float number) {
    itemType = type;
    giveType = give;
    const bool coins = give == MysteryItemGive::coin || give == MysteryItemGive::coins;
    const char* sprite = give == MysteryItemGive::coin    ? coinSprite.c_str()
                         : give == MysteryItemGive::coins ? coinsSprite.c_str()
                         : give == MysteryItemGive::heart ? heartSprite.c_str()
                                                          : heartsSprite.c_str();
    if (image) image->sprite = sprite;
    if (type == MysteryItemType::giveItem) {
        giveNumber = number;
        if (bg) bg->color = number >= 50 ? bg3 : bg2;
        // The label shows what the gift will be worth once the player's multiplier is applied.
        const double multiplier = coins ? GameManager::coinsMultiplier : GameManager::heartsMultiplier;
        // giveNumber stays unmultiplied: a gift of 10 at a multiplier of 2 is labelled from 20 but
        // stored as 10.
        if (text) text->SetText(FormatNumber::numberFormat(double(number) * multiplier, 3));
    } else {
        xNumber = number;
        if (bg) bg->color = number >= 3 ? bg3 : bg1;
        if (text) text->SetText(XLabel(number));
    }
}

MysteryCard MysteryItem::Card() const {
    MysteryCard c;
    c.itemType = itemType;
    c.giveType = giveType;
    c.xNumber = xNumber;
    c.giveNumber = giveNumber;
    return c;
}

// The instance must be set before the event, because ShowItem reads it while the event is being
// handled.
void MysteryItem::UseThisItem() {
    Instance = this;
    GameManager::UseMysteryItem.Invoke();
}

// --- the strip ---

void MysteryBoxScroll::Awake() {
    Instance = this;
    GameManager::ScrollMysteryItems.Add(this, [this] { ScrollItems(); });
    // A spin still under way when its level goes would hand a card to the next run.
    GameManager::LevelLoadNext.Add(this, [this] { Stop(); });
    GameManager::LevelRestart.Add(this, [this] { Stop(); });
    canvasGroup = GetComponent<CanvasGroup>();
    if (canvasGroup) canvasGroup->alpha = 0;
    if (xProbs.empty()) xProbs = MysteryChances::DefaultXProbs();
    if (giveProbs.empty()) giveProbs = MysteryChances::DefaultGiveProbs();
}

void MysteryBoxScroll::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Walks the list, taking each weight off the point until it falls inside one. With the default
// multipliers a roll of 0.5 gives point 50: not below 30, so 20 is left, which is below 40, and
// index 1 (x2) is picked.
int MysteryBoxScroll::Choose(const std::vector<MysteryItemChance>& probs, Rng& rng) {
    if (probs.empty()) return -1;
    double total = 0;
    for (const auto& p : probs) total += p.chance > 0 ? double(p.chance) : 0.0;
    double point = double(rng.Value()) * total;
    for (size_t i = 0; i < probs.size(); ++i) {
        const double w = probs[i].chance > 0 ? double(probs[i].chance) : 0.0;
        if (point < w) return int(i);
        point -= w;
    }
    // Also reached when all weights are zero, as a point of 0 is never below a width of 0.
    return int(probs.size()) - 1;
}

void MysteryBoxScroll::CreateItems() {
    mysteryItems.clear();
    if (!content) return;
    Scene& sc = scene();
    // A copy of the child list, so the loop does not depend on what Destroy does to the original.
    std::vector<GameObject*> old = content->gameObject()->children();
    for (GameObject* c : old) sc.Destroy(c);
    Rng& rng = Rng::Game();
    for (int i = 0; i < kCards; ++i) {
        GameObject* go = mysteryItem.build ? sc.Instantiate(mysteryItem, content->gameObject()) : nullptr;
        MysteryItem* card = go ? go->GetComponent<MysteryItem>() : nullptr;
        if (!card) {
            LogWarn("mystery items: the card template has no card; the strip stays empty");
            // With no cards listed, FinishScroll gets a negative index and takes nothing.
            mysteryItems.clear();
            return;
        }
        // At a step of 290, card 0 stands at -4930, card 17 at 0 and card 19 at 580.
        RectTransform::Of(go)->anchoredPosition = {CardX(i), 0};
        const auto type = static_cast<MysteryItemType>(rng.Range(0, 2));
        const auto give = static_cast<MysteryItemGive>(rng.Range(0, 4));
        const std::vector<MysteryItemChance>& probs = type == MysteryItemType::xItem ? xProbs : giveProbs;
        const int pick = Choose(probs, rng);
        const float value = pick >= 0 ? probs[size_t(pick)].value : 1.0f;
        card->SetItemInfo(type, give, value);
        mysteryItems.push_back(card);
    }
}

void MysteryBoxScroll::ScrollItems() {
    CreateItems();
    scrolling = true;
    ++spins;
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        // The last spin's delayed fade-out may still be waiting and would hide the new strip.
        Tween::Kill(canvasGroup);
        Tween::Fade(*canvasGroup, 1, 0.3f);
    }
    if (content) {
        content->anchoredPosition = {3000, 0};
        Tween::Kill(content);
        RectTransform* rt = content;
        // The slide may end after this component is gone, so the callback goes through a Ref and
        // checks it.
        Ref<MysteryBoxScroll> self(this);
        Tween::Vector2(
            rt, [rt] { return rt->anchoredPosition; }, [rt](const Vec2& v) { rt->anchoredPosition = v; },
            Vec2(0, 0), 3.0f)
            .OnComplete([self] {
                if (MysteryBoxScroll* s = self.Get()) s->FinishScroll();
            });
    }
}

void MysteryBoxScroll::FinishScroll() {
    scrolling = false;
    PlayFeedbacks(gameObject(), feedbacks);
    // Index 17 of 20, the card CardX puts at 0. The 3 here and the one in CardX must change
    // together.
    const int index = int(mysteryItems.size()) - 3;
    if (index >= 0) {
        MysteryItem* card = mysteryItems[size_t(index)];
        // Recorded by value before the event, so listeners already see this spin's result and it
        // outlives the card.
        taken = card->Card();
        hasTaken = true;
        card->UseThisItem();
    }
    if (canvasGroup) Tween::Fade(*canvasGroup, 0, 0.3f).SetDelay(2.0f);
}

// Killing the slide keeps FinishScroll from handing out a card. The hidden cards stay in place
// until the next CreateItems, and taken keeps its old value, so it counts only while hasTaken is
// set.
void MysteryBoxScroll::Stop() {
    if (content) Tween::Kill(content);
    if (canvasGroup) {
        Tween::Kill(canvasGroup);
        canvasGroup->alpha = 0;
    }
    scrolling = false;
    hasTaken = false;
}

// --- the holder ---

void CurrentMysteryItem::Awake() {
    GameManager::UseMysteryItem.Add(this, [this] { ShowItem(); });
    GameManager::ScrollMysteryItems.Add(this, [this] { DeleteItem(); });
    // The run's multipliers go back to 1 with a new or restarted level, and so does the holder.
    GameManager::LevelLoadNext.Add(this, [this] { DeleteItem(); });
    GameManager::LevelRestart.Add(this, [this] { DeleteItem(); });
}

void CurrentMysteryItem::OnEnable() {
    DeleteItem();
}

// Removes the first live child and returns at once, so the list is not walked after Destroy. One
// is enough because ShowItem calls this before adding a card.
void CurrentMysteryItem::DeleteItem() {
    const auto& kids = gameObject()->children();
    for (GameObject* c : kids) {
        if (c->IsDestroyed()) continue;
        // Tweens such as the punch from ShowItem must end before their target is destroyed.
        for (auto& comp : c->components()) Tween::Kill(comp.get());
        Tween::Kill(c->transform());
        scene().Destroy(c);
        return;
    }
}

void CurrentMysteryItem::ShowItem() {
    DeleteItem();
    MysteryItem* taken = MysteryItem::Instance;
    // A gift leaves the holder empty, since the old card has already been removed.
    if (!taken || taken->itemType != MysteryItemType::xItem || !card.build) return;
    GameObject* go = scene().Instantiate(card, gameObject());
    if (!go) return;
    RectTransform::Of(go)->anchoredPosition = {0, 0};
    go->transform().SetLocalPosition({0, 0, 0});
    if (auto* copy = go->GetComponent<MysteryItem>())
        copy->SetItemInfo(taken->itemType, taken->giveType, taken->xNumber);
    Tween::PunchScale(go->transform(), Vec3(0.15f), 0.4f, 6, 0.5f);
}

// --- the marker ---

void ClickOnCollision::Update() {
    if (timer > 0) timer -= Time::deltaTime;
    if (!MIScroll || !MIScroll->content) return;
    // The card nearest the marker; each change is a card passing it.
    const int slot = int(std::floor(MIScroll->content->anchoredPosition.x / MIScroll->cardStep + 0.5f));
    if (slot == lastSlot_) return;
    // Stored before the checks below, so a card that passes during the wait is dropped and not
    // ticked late.
    lastSlot_ = slot;
    if (!MIScroll->scrolling || timer > 0) return;
    timer = 0.3f;
    ++ticks;
    PlaySound(click);
}

}  // namespace lumo
