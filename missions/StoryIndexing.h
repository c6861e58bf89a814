#pragma once
// Bound-checked access to the story lists, which scene data may leave short.
#include <cstddef>
#include <vector>

#include "platform/engine/Ref.h"

namespace game {

template <class T>
T* StoryAt(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

} // namespace game
