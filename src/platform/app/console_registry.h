#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ref.h"
#include "platform/scene/scene.h"

namespace lumo {

// What the scenario console can read and do. Each subsystem adds its snapshot keys and its
// commands (usually in Awake, owned by the component, so they go when it goes).
class ConsoleRegistry : public SceneSystem {
  public:
    explicit ConsoleRegistry(Scene&) {}

    using KeyFn = std::function<nlohmann::json()>;
    // args are the words after the command name; `rest` is the raw rest of the line.
    // Returns an empty string on success, else what went wrong (the script then fails).
    using CommandFn =
        std::function<std::string(const std::vector<std::string>& args, const std::string& rest)>;
    // For `set NAME VALUE`: returns false when the value is not accepted.
    using SetterFn = std::function<bool(const std::string& value)>;

    void AddKey(const std::string& name, KeyFn fn, const Object* owner = nullptr);
    void AddCommand(const std::string& name, CommandFn fn, const Object* owner = nullptr);
    void AddSetter(const std::string& name, SetterFn fn, const Object* owner = nullptr);

    nlohmann::json Snapshot() const;  // every key whose owner is alive
    bool HasKey(const std::string& name) const;
    nlohmann::json Key(const std::string& name) const;
    // Runs a registered command; returns false when there is none by that name.
    bool RunCommand(const std::string& name, const std::vector<std::string>& args, const std::string& rest,
                    std::string& error) const;
    bool Set(const std::string& name, const std::string& value, std::string& error) const;
    std::vector<std::string> CommandNames() const;

  private:
    template <typename F>
    struct Entry {
        Handle owner;
        bool owned;
        F fn;
        bool Alive() const { return !owned || HandleTable::Alive(owner); }
    };
    std::map<std::string, Entry<KeyFn>> keys_;
    std::map<std::string, Entry<CommandFn>> commands_;
    std::map<std::string, Entry<SetterFn>> setters_;
};

}  // namespace lumo
