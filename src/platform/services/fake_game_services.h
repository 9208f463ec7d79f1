/*
 * Keeps saved games in a map and calls each callback before the method returns, so a test needs no
 * Tick. An open sets openSlot, and reads and writes then go to the slot of that name. Setting
 * openError or readError makes the matching step fail with that text.
 */
#pragma once
#include <map>

#include "platform/services/call_recorder.h"
#include "platform/services/game_services.h"

namespace lumo {

// Records every call and answers at once; a test can set the login outcome and slot contents.
class FakeGameServices : public GameServices, public CallRecorder {
  public:
    bool IsInitialized() const override { return initialized; }
    void Initialize() override {
        Record("Initialize");
        initialized = true;
    }
    void Login() override {
        Record("Login");
        // Set before the event, so a handler that asks IsLoggedIn sees the new outcome.
        loggedIn = loginSucceeds;
        LoginResult.Invoke(loginSucceeds);
    }
    bool IsLoggedIn() const override { return loggedIn; }
    void ReportLeaderboard(const std::string& id, int64_t value) override {
        Record("ReportLeaderboard", {{"id", id}, {"value", value}});
    }
    void UnlockAchievement(const std::string& id) override { Record("UnlockAchievement", id); }
    void AchievementProgress(const std::string& id, float percent) override {
        Record("AchievementProgress", {{"id", id}, {"percent", percent}});
    }
    void ShowAchievements() override { Record("ShowAchievements"); }
    void ShowLeaderboard(const std::string& id) override { Record("ShowLeaderboard", id); }
    void OpenGameSlot(const std::string& name, OpenDone done) override {
        Record("OpenGameSlot", name);
        // A refused open leaves openSlot as it was, so a slot opened earlier stays open.
        if (!openError.empty()) {
            if (done) done(openError);
            return;
        }
        openSlot = name;
        if (done) done("");
    }
    bool IsGameSlotOpen() const override { return !openSlot.empty(); }
    void ReadGameSlot(ReadDone done) override {
        Record("ReadGameSlot");
        if (!done) return;
        if (openSlot.empty())
            done("no saved game is open", {});
        else if (!readError.empty())
            done(readError, {});
        else
            done("", slots[openSlot]);
    }
    bool WriteGameSlot(const Bytes& data) override {
        // Only the size is recorded, and also when no slot is open; the bytes themselves end up in
        // slots.
        Record("WriteGameSlot", data.size());
        if (openSlot.empty()) return false;
        slots[openSlot] = data;
        return true;
    }
    bool SaveGameSlot(const std::string& name, const Bytes& data) override {
        // Leaves two records, OpenGameSlot and WriteGameSlot, and none under its own name.
        OpenGameSlot(name, nullptr);
        return WriteGameSlot(data);
    }
    void LoadGameSlot(const std::string& name, ReadDone done) override {
        std::string error;
        // Capturing the local by reference works only because OpenGameSlot here runs the callback
        // before it returns.
        OpenGameSlot(name, [&](const std::string& e) { error = e; });
        if (!error.empty()) {
            if (done) done(error, {});
            return;
        }
        ReadGameSlot(std::move(done));
    }

    bool initialized = false;
    bool loginSucceeds = true;
    bool loggedIn = false;
    std::string openError;
    std::string readError;
    std::string openSlot;
    std::map<std::string, Bytes> slots;
};

}  // namespace lumo
