#pragma once
// Found-item progress of the map's houses (house 2 is counted on VILLAGE only).
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

class HouseUI : public engine::Behaviour {
public:
    // Set by Initialize, when the map's areas are set up.
    static inline engine::Ref<HouseUI> Instance;

    int totalHouseItem = 0, totalHouse2Item = 0;
    int _currentHouseItem = 0, _currentHouse2Item = 0;

    int CurrentHouse1Item() const { return _currentHouseItem; }
    void CurrentHouse1Item(int value);
    int CurrentHouse2Item() const { return _currentHouse2Item; }
    void CurrentHouse2Item(int value);

    // Completion flags: object name + level suffix + "1" / "2".
    int House1Completed() const;
    void House1Completed(int value);
    int House2Completed() const;
    void House2Completed(int value);

    void Initialize();

    static void Reflect(engine::TypeInfo<HouseUI>& t);
    std::string_view TypeName() const override { return "HouseUI"; }
};

} // namespace game
