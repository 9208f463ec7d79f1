#pragma once
#include <functional>

namespace lumo {

// Static game state (Instance pointers, static fields) registers a reset here; creating a Scene
// runs every reset, so each scene (and each test) starts from a clean world.
class Statics {
  public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

// At namespace scope in a .cpp: LUMO_STATIC_RESET(GameManager) { GameManager::Instance = nullptr; }
#define LUMO_STATIC_RESET_CAT2(a, b) a##b
#define LUMO_STATIC_RESET_CAT(a, b) LUMO_STATIC_RESET_CAT2(a, b)
#define LUMO_STATIC_RESET(tag)                                                      \
    static void LUMO_STATIC_RESET_CAT(lumoReset_, tag)();                           \
    static const bool LUMO_STATIC_RESET_CAT(lumoResetReg_, tag) =                   \
        (::lumo::Statics::Register(&LUMO_STATIC_RESET_CAT(lumoReset_, tag)), true); \
    static void LUMO_STATIC_RESET_CAT(lumoReset_, tag)()

}  // namespace lumo
