#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace lumo {

// Scene settings from assets/tuning.json: one section per subsystem ("core", "run", ...).
// Reads never fail: a missing file, section or key, or a value of the wrong type, gives the
// default (with one log line for a broken file).
class Tuning {
  public:
    static const nlohmann::json& Root();
    // Dotted path: Tuning::Float("run.moveSpeed", 8.0f)
    static float Float(const std::string& path, float fallback);
    static int Int(const std::string& path, int fallback);
    static bool Bool(const std::string& path, bool fallback);
    static std::string String(const std::string& path, const std::string& fallback);
    static const nlohmann::json* Find(const std::string& path);
    // Tests and the console can replace values; Reload() goes back to the file.
    static void Override(const std::string& path, const nlohmann::json& value);
    static void Reload();
};

}  // namespace lumo
