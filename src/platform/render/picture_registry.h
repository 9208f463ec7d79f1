#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lumo {

// Pictures by id for UI images and flags: "icon/coin", "icon/heart", "flag/Thai" and so on.
// Built-in pictures are drawn in code the first time they are asked for; other code (character
// portraits, for one) can register textures of its own under any id.
class PictureRegistry {
  public:
    struct Picture {
        unsigned texture = 0;
        int width = 0, height = 0;
        Vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1 (v1 is the top)
        bool owned = true;    // the registry deletes the texture (not so for an atlas cell)
    };

    ~PictureRegistry();
    // The picture for an id, or nullptr (with one log line per unknown id) when there is none.
    const Picture* Find(const std::string& id);
    // Takes ownership of `texture` (a GL texture name). Replaces any picture of that id.
    void Register(const std::string& id, unsigned texture, int width, int height, bool flipV = false);
    // A part of a texture the registry does not own (a cell of a PictureAtlas).
    void RegisterRegion(const std::string& id, unsigned texture, int width, int height, Vec4 uv);
    // From RGBA rows, top row first.
    void RegisterPixels(const std::string& id, int width, int height, const std::vector<uint8_t>& rgba);
    bool Has(const std::string& id) const { return pictures_.count(id) > 0; }

    // Procedural pictures: a painter fills RGBA rows (top first) of width x height pixels.
    using Painter = std::function<void(std::vector<uint8_t>& rgba, int width, int height)>;
    static void AddBuiltin(const std::string& id, int width, int height, Painter painter);
    static std::vector<std::string> BuiltinIds();
    // Another name for a built-in picture ("icon_close" for "icon/close").
    static void AddAlias(const std::string& alias, const std::string& id);

  private:
    struct Builtin {
        int width, height;
        Painter paint;
    };
    static std::map<std::string, Builtin>& Builtins();
    std::map<std::string, Picture> pictures_;
    std::map<std::string, bool> warned_;
};

}  // namespace lumo
