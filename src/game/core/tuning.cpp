/*
 * Keeps one JSON tree for the whole process, read from the file at first use. The typed getters
 * walk it with Find and check the type of what they reach, while Override and Reload change that
 * same tree. A pointer obtained from Find therefore must not be kept across either of them.
 */
#include "game/core/tuning.h"

#include "platform/core/assets.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/number_parse.h"

namespace lumo {
namespace {
nlohmann::json& Data() {
    static nlohmann::json data;
    static bool loaded = false;
    if (!loaded) {
        // Set before the read, so a missing or broken file is tried once and not again at every
        // lookup.
        loaded = true;
        std::string text;
        std::string path = AssetPath("tuning.json");
        if (ReadTextFile(path, text)) {
            // The reason for a file that parses but has, say, a list at its root, where there is
            // no parse error to report.
            std::string why = "not a JSON object";
            data = ParseJson(text, why);
            if (data.is_discarded() || !data.is_object()) {
                LogError("tuning.json: %s; using built-in defaults", why.c_str());
                data = nlohmann::json::object();
            }
        } else {
            data = nlohmann::json::object();
        }
    }
    return data;
}
}  // namespace

const nlohmann::json& Tuning::Root() {
    return Data();
}

// For "run.moveSpeed" the first pass steps into "run" and the second, finding no further dot,
// returns "moveSpeed". A key that itself contains a dot cannot be reached.
const nlohmann::json* Tuning::Find(const std::string& path) {
    const nlohmann::json* at = &Data();
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Reached when the path goes on below a plain value, as "run.moveSpeed.x" does when
        // moveSpeed is a number.
        if (!at->is_object()) return nullptr;
        auto it = at->find(part);
        if (it == at->end()) return nullptr;
        at = &*it;
        if (dot == std::string::npos) return at;
        start = dot + 1;
    }
}

// A number a float or an int cannot hold is a typo in the file, not a huge setting: it is said and
// the game's own value used, never cast into something else.
float Tuning::Float(const std::string& path, float fallback) {
    const auto* v = Find(path);
    if (!v || !v->is_number()) return fallback;
    float out = fallback;
    if (!DoubleToFloat(v->get<double>(), out))
        LogWarn("tuning.json: %s is %g, beyond what it can be; using %g", path.c_str(), v->get<double>(),
                double(fallback));
    return out;
}
int Tuning::Int(const std::string& path, int fallback) {
    const auto* v = Find(path);
    if (!v || !v->is_number()) return fallback;
    int out = fallback;
    if (!DoubleToInt(v->get<double>(), out))
        LogWarn("tuning.json: %s is %g, beyond a whole number's range; using %d", path.c_str(),
                v->get<double>(), fallback);
    return out;
}
bool Tuning::Bool(const std::string& path, bool fallback) {
    const auto* v = Find(path);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}
std::string Tuning::String(const std::string& path, const std::string& fallback) {
    const auto* v = Find(path);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

void Tuning::Override(const std::string& path, const nlohmann::json& value) {
    nlohmann::json* at = &Data();
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Makes room for the path: with "run.speed" at 8, overriding "run.speed.max" drops the 8
        // and puts an object there.
        if (!at->is_object()) *at = nlohmann::json::object();
        if (dot == std::string::npos) {
            (*at)[part] = value;
            return;
        }
        // A missing key is created as null here, and the next pass turns it into an object.
        at = &(*at)[part];
        start = dot + 1;
    }
}

void Tuning::Reload() {
    std::string text;
    // If the file is missing or unreadable this empty object goes in, and every getter gives its
    // fallback.
    nlohmann::json fresh = nlohmann::json::object();
    if (ReadTextFile(AssetPath("tuning.json"), text)) {
        std::string why;
        fresh = ParseJson(text, why);
        if (fresh.is_discarded() || !fresh.is_object()) fresh = nlohmann::json::object();
    }
    Data() = fresh;
}

}  // namespace lumo
