#pragma once
#include <cstdint>

namespace lumo {

// Game time as the main loop advances it. Read-only for the game; the loop writes it.
struct Time {
    static inline float deltaTime = 0.0f;  // scaled frame delta (fixedDeltaTime inside FixedUpdate)
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float time = 0.0f;  // scaled seconds since the scene began
    static inline float unscaledTime = 0.0f;
    static inline float timeScale = 1.0f;
    static inline int64_t frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset();
};

}  // namespace lumo
