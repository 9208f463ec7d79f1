#include "game/core/tuning.h"

#include "platform/core/assets.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"

namespace lumo {
namespace {
nlohmann::json& Data() {
    static nlohmann::json data;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        std::string text;
        std::string path = AssetPath("tuning.json");
        if (ReadTextFile(path, text)) {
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

const nlohmann::json* Tuning::Find(const std::string& path) {
    const nlohmann::json* at = &Data();
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!at->is_object()) return nullptr;
        auto it = at->find(part);
        if (it == at->end()) return nullptr;
        at = &*it;
        if (dot == std::string::npos) return at;
        start = dot + 1;
    }
}

float Tuning::Float(const std::string& path, float fallback) {
    const auto* v = Find(path);
    return v && v->is_number() ? v->get<float>() : fallback;
}
int Tuning::Int(const std::string& path, int fallback) {
    const auto* v = Find(path);
    return v && v->is_number() ? int(v->get<double>()) : fallback;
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
        if (!at->is_object()) *at = nlohmann::json::object();
        if (dot == std::string::npos) {
            (*at)[part] = value;
            return;
        }
        at = &(*at)[part];
        start = dot + 1;
    }
}

void Tuning::Reload() {
    std::string text;
    nlohmann::json fresh = nlohmann::json::object();
    if (ReadTextFile(AssetPath("tuning.json"), text)) {
        std::string why;
        fresh = ParseJson(text, why);
        if (fresh.is_discarded() || !fresh.is_object()) fresh = nlohmann::json::object();
    }
    Data() = fresh;
}

}  // namespace lumo
