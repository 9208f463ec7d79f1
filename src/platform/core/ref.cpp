/*
 * Hands out table slots and takes them back, reusing the most recently freed slot first and
 * growing the table only when none is free.
 */
#include "platform/core/ref.h"

namespace lumo {

Handle HandleTable::Acquire(void* object) {
    if (slots_.empty()) slots_.push_back({nullptr, 1});  // slot 0: never handed out
    uint32_t index;
    if (!freeList_.empty()) {
        index = freeList_.back();
        freeList_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void HandleTable::Release(Handle h) {
    // A stale handle stops here, so a second release cannot list one slot as free twice.
    if (h.index == 0 || h.index >= slots_.size() || slots_[h.index].generation != h.generation) return;
    slots_[h.index].object = nullptr;
    // When the counter wraps to 0 it moves on to 1, since 0 belongs to the empty handle.
    if (++slots_[h.index].generation == 0) slots_[h.index].generation = 1;
    freeList_.push_back(h.index);
}

}  // namespace lumo
