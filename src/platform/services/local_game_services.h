#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/services/game_services.h"

namespace lumo {

class KeyValueStore;

// A game service that lives on this device: sign-in always works (unless told otherwise), the best
// leaderboard values, the achievements and the cloud slot are kept in the value store under keys of
// their own ("GameServices.…"). Results are delivered on the next Tick, as a real service would.
class LocalGameServices : public GameServices {
  public:
    explicit LocalGameServices(Scene& scene);

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override { initialized_ = true; }
    void Login() override;
    bool IsLoggedIn() const override { return loggedIn_; }
    void ReportLeaderboard(const std::string& id, int64_t value) override;
    void UnlockAchievement(const std::string& id) override;
    void AchievementProgress(const std::string& id, float percent) override;
    void ShowAchievements() override;
    void ShowLeaderboard(const std::string& id) override;
    void OpenGameSlot(const std::string& name, OpenDone done) override;
    bool IsGameSlotOpen() const override { return !openSlot_.empty(); }
    void ReadGameSlot(ReadDone done) override;
    bool WriteGameSlot(const Bytes& data) override;
    bool SaveGameSlot(const std::string& name, const Bytes& data) override;
    void LoadGameSlot(const std::string& name, ReadDone done) override;
    void Tick(float seconds) override;

    // What the store holds, for the views and for tests.
    int64_t BestScore(const std::string& id) const;
    float AchievementPercent(const std::string& id) const;

    // The view asked for last, for the game to draw: "leaderboard" or "achievements", empty once
    // closed; the board is the leaderboard's id (empty: the default one).
    const std::string& View() const { return view_; }
    const std::string& ViewBoard() const { return viewBoard_; }
    void CloseView() { view_.clear(); }

    bool loginSucceeds = true;

    static constexpr const char* kAchievementsKey = "GameServices.Achievements";
    static std::string LeaderboardKey(const std::string& id) { return "GameServices.Leaderboard." + id; }
    static std::string SlotKey(const std::string& name) { return "GameServices.Slot." + name; }

  private:
    KeyValueStore& store() const;
    void Later(std::function<void()> fn) { pending_.push_back(std::move(fn)); }

    Scene& scene_;
    bool initialized_ = false;
    bool loggedIn_ = false;
    std::string openSlot_;
    std::string view_;
    std::string viewBoard_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace lumo
