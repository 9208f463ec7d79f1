/*
 * Turns a JSON layout into a tree of game objects with images, labels, buttons and groups. Load
 * reads and parses the file, then Build checks the top level and hands each top node to
 * Reader::Node, which makes the object, fills in its components and recurses into its children.
 * The field readers write their output only when a value is present and valid, so existing
 * defaults stand otherwise. The Ensure functions keep what a layout made and add what is absent.
 * The fault count is shared by the whole file and describes the latest Load or Build.
 */
#include "game/ui/ui_layout.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

namespace {
using nlohmann::json;

int faults = 0;
// Layouts are nested only a few levels; a deeper file is a mistake (or a loop in a generator).
constexpr int kMaxDepth = 16;
// A value far outside any screen is a typo that would only hide the node.
constexpr float kMaxCoord = 20000.0f;

struct Reader {
    const std::string& file;
    void Fault(const std::string& where, const std::string& what) {
        ++faults;
        LogWarn("ui/%s: %s: %s", file.c_str(), where.c_str(), what.c_str());
    }
    // False means absent or faulty alike, and out is then untouched; only the faulty case is
    // logged. Both numbers must lie in the same range from lo to hi, ends included.
    bool Vec(const json& node, const char* key, const std::string& where, Vec2& out, float lo, float hi) {
        auto it = node.find(key);
        if (it == node.end()) return false;
        const json& v = *it;
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Fault(where + "." + key, "expected two numbers");
            return false;
        }
        Vec2 r{v[0].get<float>(), v[1].get<float>()};
        // The finite test is needed beside the range: a NaN makes each of the comparisons false
        // and would pass them.
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || r.x < lo || r.x > hi || r.y < lo || r.y > hi) {
            Fault(where + "." + key, "out of range");
            return false;
        }
        out = r;
        return true;
    }
    bool Num(const json& node, const char* key, const std::string& where, float& out, float lo, float hi) {
        auto it = node.find(key);
        if (it == node.end()) return false;
        if (!it->is_number() || !std::isfinite(it->get<float>()) || it->get<float>() < lo ||
            it->get<float>() > hi) {
            Fault(where + "." + key,
                  "expected a number from " + std::to_string(int(lo)) + " to " + std::to_string(int(hi)));
            return false;
        }
        out = it->get<float>();
        return true;
    }
    bool Bool(const json& node, const char* key, const std::string& where, bool& out) {
        auto it = node.find(key);
        if (it == node.end()) return false;
        if (!it->is_boolean()) {
            Fault(where + "." + key, "expected true or false");
            return false;
        }
        out = it->get<bool>();
        return true;
    }
    bool Str(const json& node, const char* key, const std::string& where, std::string& out) {
        auto it = node.find(key);
        if (it == node.end()) return false;
        if (!it->is_string()) {
            Fault(where + "." + key, "expected a text");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }
    bool Color(const json& node, const char* key, const std::string& where, Vec4& out) {
        std::string s;
        if (!Str(node, key, where, s)) return false;
        if (!UiLayout::ParseColor(s, out)) {
            Fault(where + "." + key, "expected #RRGGBB or #RRGGBBAA, not \"" + s + "\"");
            return false;
        }
        return true;
    }
    // Catches misspelt fields, which the readers would take for absent ones. It only reports, so a
    // field newly read by a caller must be added to that caller's list too, or it works but is
    // logged as ignored.
    void Unknown(const json& obj, const std::string& where, std::initializer_list<const char*> known) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) Fault(where, "unknown field \"" + it.key() + "\" ignored");
        }
    }

    // The position in the table is cast to TextAlign, so the order here must match that enum:
    // MiddleCenter is entry 4 and becomes TextAlign(4). The match is exact, including case.
    bool Align(const std::string& s, TextAlign& out) {
        static const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
        for (int i = 0; i < 9; ++i)
            if (s == names[i]) {
                out = TextAlign(i);
                return true;
            }
        return false;
    }

    // The component is added before its fields are read, so an empty object still gives an image
    // with the defaults of Image, while a value that is no object gives none.
    void Image_(GameObject* go, const json& v, const std::string& where) {
        if (!v.is_object()) return Fault(where, "expected an object");
        Unknown(v, where, {"picture", "color", "radius", "raycast", "preserveAspect"});
        auto* img = go->AddComponent<Image>();
        Str(v, "picture", where, img->sprite);
        Color(v, "color", where, img->color);
        Num(v, "radius", where, img->cornerRadius, 0, 2000);
        Bool(v, "raycast", where, img->raycastTarget);
        Bool(v, "preserveAspect", where, img->preserveAspect);
    }

    void Text(GameObject* go, const json& v, const std::string& where) {
        if (!v.is_object()) return Fault(where, "expected an object");
        Unknown(v, where, {"term", "text", "size", "color", "align", "wrap"});
        auto* l = go->AddComponent<Label>();
        Num(v, "size", where, l->fontSize, 1, 1000);
        Color(v, "color", where, l->color);
        Bool(v, "wrap", where, l->wrap);
        std::string s;
        if (Str(v, "align", where, s) && !Align(s, l->alignment))
            Fault(where + ".align", "unknown alignment \"" + s + "\"");
        std::string term, text;
        // A usable term wins and text is then not even read; text is used when the term is absent,
        // empty or not a string.
        if (Str(v, "term", where, term) && !term.empty())
            l->SetTerm(term);
        else if (Str(v, "text", where, text))
            l->SetText(text);
    }

    void Group(GameObject* go, const json& v, const std::string& where) {
        if (!v.is_object()) return Fault(where, "expected an object");
        Unknown(v, where, {"alpha", "interactable", "blocksRaycasts"});
        auto* g = go->AddComponent<CanvasGroup>();
        Num(v, "alpha", where, g->alpha, 0, 1);
        Bool(v, "interactable", where, g->interactable);
        Bool(v, "blocksRaycasts", where, g->blocksRaycasts);
    }

    // A node that is no object or has no name is dropped before anything is created, and its
    // children go with it. The growing path locates a fault in the log, for example nodes[0]
    // (panel).children[2] (close).
    void Node(GameObject& parent, const json& n, const std::string& where, int depth) {
        if (!n.is_object()) return Fault(where, "a node must be an object");
        std::string name;
        if (!Str(n, "name", where, name) || name.empty()) return Fault(where, "a node needs a name; skipped");
        std::string here = where + " (" + name + ")";
        Unknown(n, here,
                {"name", "anchor", "anchorMin", "anchorMax", "stretch", "pivot", "pos", "size", "scale",
                 "active", "image", "text", "button", "group", "children"});
        GameObject* go = parent.scene().CreateGameObject(name, &parent);
        RectTransform* rt = RectTransform::Of(go);
        bool stretch = false;
        // The order lets the narrower field win: stretch comes first, then anchor sets both
        // corners, then anchorMin or anchorMax can move one of them. A refused value changes
        // nothing, as v is used only after a successful read.
        if (Bool(n, "stretch", here, stretch) && stretch) rt->Stretch();
        Vec2 v;
        if (Vec(n, "anchor", here, v, -1, 2)) rt->anchorMin = rt->anchorMax = v;
        if (Vec(n, "anchorMin", here, v, -1, 2)) rt->anchorMin = v;
        if (Vec(n, "anchorMax", here, v, -1, 2)) rt->anchorMax = v;
        if (Vec(n, "pivot", here, v, -1, 2)) rt->pivot = v;
        if (Vec(n, "pos", here, v, -kMaxCoord, kMaxCoord)) rt->anchoredPosition = v;
        if (Vec(n, "size", here, v, -kMaxCoord, kMaxCoord)) rt->sizeDelta = v;
        float scale = 1;
        if (Num(n, "scale", here, scale, 0.01f, 100)) go->transform().SetLocalScale(Vec3(scale, scale, 1));
        if (auto it = n.find("image"); it != n.end()) Image_(go, *it, here + ".image");
        bool button = false;
        if (Bool(n, "button", here, button) && button) {
            // The image step ran before, so an image from the layout is kept; only a button
            // without one gets a default Image.
            if (!go->GetComponent<Image>()) go->AddComponent<Image>();
            go->AddComponent<Button>();
        }
        if (auto it = n.find("text"); it != n.end()) Text(go, *it, here + ".text");
        if (auto it = n.find("group"); it != n.end()) Group(go, *it, here + ".group");
        // Top nodes have depth 0 and children get one more, so nodes at depth 16 are the deepest
        // built; a child list there is reported and skipped, while the node itself stays.
        if (auto it = n.find("children"); it != n.end()) {
            if (!it->is_array())
                Fault(here + ".children", "expected a list of nodes");
            else if (depth >= kMaxDepth)
                Fault(here + ".children", "nested too deep; skipped");
            else
                for (size_t i = 0; i < it->size(); ++i)
                    Node(*go, (*it)[i], here + ".children[" + std::to_string(i) + "]", depth + 1);
        }
        bool active = true;
        if (Bool(n, "active", here, active) && !active) go->SetActive(false);
    }
};
}  // namespace

// Checks the whole text before writing out. For example #FF8000 gives 1, 128/255 or about 0.5, 0
// and alpha 1, while #FF800080 has an alpha of about 0.5 as well.
bool UiLayout::ParseColor(const std::string& s, Vec4& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // strtol alone would accept a sign or a space and stop quietly at a bad character. The cast
    // matters because isxdigit is undefined for negative char values.
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit((unsigned char)s[i])) return false;
    auto byte = [&](size_t at) { return float(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return true;
}

int UiLayout::LastFaults() {
    return faults;
}

// True means the top level was usable, not that every node was built; LastFaults tells whether
// parts were skipped.
bool UiLayout::Build(GameObject& root, const json& doc, const std::string& file) {
    faults = 0;
    Reader r{file};
    if (!doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_array()) {
        r.Fault("top", "expected an object with a list \"nodes\"; the screen's own defaults are used");
        return false;
    }
    r.Unknown(doc, "top", {"nodes", "comment"});
    const json& nodes = doc["nodes"];
    for (size_t i = 0; i < nodes.size(); ++i) r.Node(root, nodes[i], "nodes[" + std::to_string(i) + "]", 0);
    return true;
}

bool UiLayout::Load(GameObject& root, const std::string& file) {
    std::string text;
    if (!ReadTextFile(AssetPath("ui/" + file), text)) {
        faults = 1;
        LogWarn("ui/%s: cannot be read; the screen's own defaults are used", file.c_str());
        return false;
    }
    // The last argument turns exceptions off, so broken text comes back as a discarded value
    // instead of a throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        faults = 1;
        LogWarn("ui/%s: not valid JSON; the screen's own defaults are used", file.c_str());
        return false;
    }
    return Build(root, doc, file);
}

// An object that exists is returned as it is, and anchor, pos and size are ignored; they apply
// only to one made here, which goes directly under root.
GameObject* UiLayout::Ensure(GameObject& root, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    if (GameObject* go = root.FindDeep(name)) return go;
    LogDebug("ui: %s has no %s in its layout; placed by default", root.name.c_str(), name.c_str());
    GameObject* go = root.scene().CreateGameObject(name, &root);
    RectTransform::Of(go)->Place(anchor, pos, size);
    return go;
}

// Picture and colour are used only when the image is added here, so an image from the layout keeps
// its own. Null in gives null out, so the result of a failed lookup can be passed on.
Image* UiLayout::EnsureImage(GameObject* go, const std::string& picture, Vec4 color) {
    if (!go) return nullptr;
    if (auto* img = go->GetComponent<Image>()) return img;
    auto* img = go->AddComponent<Image>();
    img->sprite = picture;
    img->color = color;
    return img;
}

Label* UiLayout::EnsureLabel(GameObject* go, float size, Vec4 color) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<Label>()) return l;
    auto* l = go->AddComponent<Label>();
    l->fontSize = size;
    l->color = color;
    return l;
}

Button* UiLayout::EnsureButton(GameObject* go) {
    if (!go) return nullptr;
    if (auto* b = go->GetComponent<Button>()) return b;
    EnsureImage(go);
    return go->AddComponent<Button>();
}

}  // namespace lumo
