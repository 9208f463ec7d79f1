/*
 * Keeps three name tables, for snapshot keys, commands and setters, whose callbacks can be tied to
 * an owning object. An entry stores the owner's handle, and each lookup checks that it is alive
 * before calling the function, so the entries of a destroyed object behave as if they were absent
 * although they stay in the map.
 */
#include "platform/app/console_registry.h"

namespace lumo {

// Adding a name again replaces the callback and its owner. The separate owned flag keeps an entry
// added without an owner alive for good, where its empty handle alone could not tell "no owner"
// from "owner gone".
void ConsoleRegistry::AddKey(const std::string& name, KeyFn fn, const Object* owner) {
    keys_[name] = {owner ? owner->GetHandle() : Handle{}, owner != nullptr, std::move(fn)};
}
void ConsoleRegistry::AddCommand(const std::string& name, CommandFn fn, const Object* owner) {
    commands_[name] = {owner ? owner->GetHandle() : Handle{}, owner != nullptr, std::move(fn)};
}
void ConsoleRegistry::AddSetter(const std::string& name, SetterFn fn, const Object* owner) {
    setters_[name] = {owner ? owner->GetHandle() : Handle{}, owner != nullptr, std::move(fn)};
}

nlohmann::json ConsoleRegistry::Snapshot() const {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [name, e] : keys_)
        if (e.Alive()) j[name] = e.fn();
    return j;
}

bool ConsoleRegistry::HasKey(const std::string& name) const {
    auto it = keys_.find(name);
    return it != keys_.end() && it->second.Alive();
}

nlohmann::json ConsoleRegistry::Key(const std::string& name) const {
    auto it = keys_.find(name);
    // A key may itself yield JSON null, so use HasKey to tell that from a missing one.
    if (it == keys_.end() || !it->second.Alive()) return nullptr;
    return it->second.fn();
}

bool ConsoleRegistry::RunCommand(const std::string& name, const std::vector<std::string>& args,
                                 const std::string& rest, std::string& error) const {
    auto it = commands_.find(name);
    if (it == commands_.end() || !it->second.Alive()) return false;
    // True means the command was found, not that it worked; a failure is in `error`.
    error = it->second.fn(args, rest);
    return true;
}

bool ConsoleRegistry::Set(const std::string& name, const std::string& value, std::string& error) const {
    auto it = setters_.find(name);
    if (it == setters_.end() || !it->second.Alive()) {
        error = "nothing named " + name + " can be set";
        return false;
    }
    if (!it->second.fn(value)) {
        error = "value " + value + " not accepted for " + name;
        return false;
    }
    return true;
}

std::vector<std::string> ConsoleRegistry::CommandNames() const {
    std::vector<std::string> names;
    for (auto& [n, e] : commands_)
        if (e.Alive()) names.push_back(n);
    return names;
}

}  // namespace lumo
