#pragma once

namespace lumo {

// How a spring throws the runner: straight up, or up and to one side.
enum class JumpType { up = 0, upSide = 1 };

}  // namespace lumo
