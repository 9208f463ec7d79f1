/*
 * Plays the part of an online game service using the local value store. Login, open, read and load
 * queue their work with Later, and Tick runs the queue in order, so their callbacks never run
 * inside the call that asked for them. Scores, achievements and slot writes go to the store at
 * once. openSlot_ ties the slot calls together: a successful open or a save sets it, and reads and
 * writes use whichever slot it names at the time they run.
 */
#include "platform/services/local_game_services.h"

#include <algorithm>
#include <cmath>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace lumo {

namespace {

// The slot is binary; hex keeps it a plain string in any store.
std::string ToHex(const GameServices::Bytes& data) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (uint8_t b : data) {
        // High half first: the byte 175 is 10 * 16 + 15 and becomes "af".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Reverses ToHex: "1f" gives 1 * 16 + 15 = 31. Empty text is valid and gives no bytes. Capital
// letters are refused, since ToHex writes small ones. A bad character halfway leaves the bytes
// decoded so far in out, so the caller must clear it on false.
bool FromHex(const std::string& text, GameServices::Bytes& out) {
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (text.size() % 2) return false;
    out.clear();
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = value(text[i]), lo = value(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}

}  // namespace

LocalGameServices::LocalGameServices(Scene& scene) : scene_(scene) {}

KeyValueStore& LocalGameServices::store() const {
    return scene_.System<Storage>().values();
}

void LocalGameServices::Login() {
    Later([this] {
        // loginSucceeds is read when the queued work runs, so a change made before the next Tick
        // still counts.
        loggedIn_ = loginSucceeds;
        LogInfo("game services: login %s", loginSucceeds ? "succeeded" : "failed");
        LoginResult.Invoke(loginSucceeds);
    });
}

// The key check lets a first score in even when it is zero or negative, since BestScore also gives
// 0 for a missing board. After a first -5, a -10 is dropped and a -2 replaces it.
void LocalGameServices::ReportLeaderboard(const std::string& id, int64_t value) {
    // A leaderboard keeps each player's best.
    if (store().HasKey(LeaderboardKey(id)) && value <= BestScore(id)) return;
    store().SetJson(LeaderboardKey(id), value);
    LogInfo("game services: leaderboard %s best %lld", id.c_str(), static_cast<long long>(value));
}

int64_t LocalGameServices::BestScore(const std::string& id) const {
    nlohmann::json v = store().GetJson(LeaderboardKey(id));
    // A value that is missing or not an integer reads as 0.
    return v.is_number_integer() ? v.get<int64_t>() : 0;
}

float LocalGameServices::AchievementPercent(const std::string& id) const {
    nlohmann::json all = store().GetJson(kAchievementsKey);
    if (!all.is_object() || !all.contains(id) || !all[id].is_number()) return 0;
    return all[id].get<float>();
}

void LocalGameServices::AchievementProgress(const std::string& id, float percent) {
    // Must come before the clamp, which would let NaN through; an infinite value is refused here
    // too.
    if (!std::isfinite(percent)) {
        LogWarn("game services: achievement %s progress is not a number; ignored", id.c_str());
        return;
    }
    percent = std::clamp(percent, 0.0f, 100.0f);
    nlohmann::json all = store().GetJson(kAchievementsKey);
    // Anything in the store that is not an object is replaced by a fresh one, as adding a key to
    // it could throw.
    if (!all.is_object()) all = nlohmann::json::object();
    // An unknown id counts as 0, yet a first report of 0 is still stored because the check below
    // also asks whether the id is there.
    float before = all.contains(id) && all[id].is_number() ? all[id].get<float>() : 0.0f;
    // Progress never goes back, and an unlocked achievement stays unlocked.
    if (percent <= before && all.contains(id)) return;
    all[id] = percent;
    store().SetJson(kAchievementsKey, all);
    if (percent >= 100.0f)
        LogInfo("game services: achievement %s unlocked", id.c_str());
    else
        LogInfo("game services: achievement %s at %.1f%%", id.c_str(), static_cast<double>(percent));
}

void LocalGameServices::UnlockAchievement(const std::string& id) {
    AchievementProgress(id, 100.0f);
}

void LocalGameServices::ShowAchievements() {
    view_ = "achievements";
    nlohmann::json all = store().GetJson(kAchievementsKey);
    LogInfo("game services: achievements %s", all.is_object() ? DumpJson(all).c_str() : "{}");
}

void LocalGameServices::ShowLeaderboard(const std::string& id) {
    view_ = "leaderboard";
    viewBoard_ = id;
    if (id.empty())
        LogInfo("game services: leaderboards view");
    else
        LogInfo("game services: leaderboard %s, best %lld", id.c_str(),
                static_cast<long long>(BestScore(id)));
}

void LocalGameServices::OpenGameSlot(const std::string& name, OpenDone done) {
    // The name is copied because the caller's string may be gone by the time Tick runs this.
    Later([this, name, done = std::move(done)] {
        if (name.empty()) {
            if (done) done("a saved game needs a name");
            return;
        }
        openSlot_ = name;
        if (done) done("");
    });
}

void LocalGameServices::ReadGameSlot(ReadDone done) {
    // The open slot is looked up when this runs, so an open and a read asked for in the same frame
    // work: the open is ahead in the queue.
    Later([this, done = std::move(done)] {
        if (!done) return;
        if (openSlot_.empty()) {
            done("no saved game is open", {});
            return;
        }
        Bytes data;
        std::string text = store().GetString(SlotKey(openSlot_));
        if (!FromHex(text, data)) {
            LogWarn("game services: saved game %s is damaged; read as empty", openSlot_.c_str());
            // Drops the bytes decoded before the bad character. The caller gets an empty save and
            // no error, so only the log tells damage from a slot with nothing in it.
            data.clear();
        }
        done("", data);
    });
}

bool LocalGameServices::WriteGameSlot(const Bytes& data) {
    if (openSlot_.empty()) {
        LogWarn("game services: no saved game is open; nothing written");
        return false;
    }
    return store().SetString(SlotKey(openSlot_), ToHex(data));
}

bool LocalGameServices::SaveGameSlot(const std::string& name, const Bytes& data) {
    // Written at once: a save must not wait for a frame that may never come.
    if (name.empty()) return false;
    // The named slot stays open afterwards, so later reads and writes go to it.
    openSlot_ = name;
    return WriteGameSlot(data);
}

void LocalGameServices::LoadGameSlot(const std::string& name, ReadDone done) {
    // Takes two ticks: the first opens the slot and queues the read, the second delivers the data.
    OpenGameSlot(name, [this, done](const std::string& error) {
        if (!error.empty()) {
            if (done) done(error, {});
            return;
        }
        ReadGameSlot(done);
    });
}

void LocalGameServices::Tick(float) {
    // A callback may ask for more; those run on the next tick, like a real service's replies.
    std::vector<std::function<void()>> now;
    // Swapping the queue out also keeps the loop valid, since a callback that calls Later would
    // otherwise grow the vector being walked.
    now.swap(pending_);
    for (auto& fn : now) fn();
}

}  // namespace lumo
