/*
 * Keeps one list of callbacks; ResetAll runs them in registration order and leaves them
 * registered.
 */
#include "platform/core/statics.h"

#include <vector>

namespace lumo {
namespace {
// Built on first call, so registrations made during static initialisation of other .cpp files find
// a constructed list.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> v;
    return v;
}
}  // namespace
void Statics::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}
void Statics::ResetAll() {
    for (auto& r : Resets()) r();
}
}  // namespace lumo
