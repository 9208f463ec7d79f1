#include "platform/core/ref.h"

namespace lumo {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays unused so a zero handle is never live
    return slots;
}
std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> freeList;
    return freeList;
}

Handle HandleTable::Acquire(void* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = uint32_t(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void HandleTable::Release(Handle h) {
    auto& slots = Slots();
    if (h.index == 0 || h.index >= slots.size() || slots[h.index].generation != h.generation) return;
    slots[h.index].object = nullptr;
    if (++slots[h.index].generation == 0) slots[h.index].generation = 1;
    FreeList().push_back(h.index);
}

}  // namespace lumo
