/*
 * Keeps one house item's found value in the preferences, with a copy in _found, and can take the
 * marker off the manager's run-time lists.
 */
#include "core/UI/House2ItemSave.h"

#include <algorithm>

#include "core/Managers/GameManager.h"
#include "platform/engine/Prefs.h"

namespace game {

int House2ItemSave::Found() {
    // Reading overwrites _found with the stored value, or 0 when none is stored.
    _found = engine::Prefs::GetInt(object().name() + "House2" + GameManager::Suffix(), 0);
    return _found;
}

void House2ItemSave::Found(int value) {
    _found = value;
    engine::Prefs::SetInt(object().name() + "House2" + GameManager::Suffix(), value);
}

void House2ItemSave::DeleteFromManagerList(int value) {
    auto* gm = GameManager::Instance.Get();
    if (!gm) return;
    auto& list = value != 0 ? gm->houseItems2RunTime : gm->houseItemsRunTime;
    // Matches by identity, so empty references stay and a repeated call changes nothing.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const engine::Ref<House2ItemSave>& m) { return m.Get() == this; }),
               list.end());
}

void House2ItemSave::Reflect(engine::TypeInfo<House2ItemSave>&) {}

} // namespace game
