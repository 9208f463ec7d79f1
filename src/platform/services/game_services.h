#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/events/event.h"

namespace lumo {

// The platform's game service: sign-in, the leaderboard, achievements and one cloud save slot.
// Results arrive later, from Tick on the main loop, as they would from a real service.
class GameServices {
  public:
    using Bytes = std::vector<uint8_t>;
    // error is empty on success.
    using OpenDone = std::function<void(const std::string& error)>;
    using ReadDone = std::function<void(const std::string& error, const Bytes& data)>;

    virtual ~GameServices() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    // Starts a sign-in; LoginResult tells how it went.
    virtual void Login() = 0;
    virtual bool IsLoggedIn() const = 0;

    virtual void ReportLeaderboard(const std::string& id, int64_t value) = 0;
    virtual void UnlockAchievement(const std::string& id) = 0;
    // percent in 0..100; an achievement reaching 100 is unlocked.
    virtual void AchievementProgress(const std::string& id, float percent) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboard(const std::string& id = "") = 0;

    // The cloud slot: open it by name (conflicts resolved by the service), then read or write it.
    virtual void OpenGameSlot(const std::string& name, OpenDone done) = 0;
    virtual bool IsGameSlotOpen() const = 0;
    // A read of a slot that is not open reports an error.
    virtual void ReadGameSlot(ReadDone done) = 0;
    // False when no slot is open or it could not be written.
    virtual bool WriteGameSlot(const Bytes& data) = 0;
    // Open and write in one step.
    virtual bool SaveGameSlot(const std::string& name, const Bytes& data) = 0;
    // Open and read in one step.
    virtual void LoadGameSlot(const std::string& name, ReadDone done) = 0;

    virtual void Tick(float seconds) {}

    Event<bool> LoginResult;
};

}  // namespace lumo
