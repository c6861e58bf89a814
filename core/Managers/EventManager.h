#pragma once
// Static events of the hint tools; the shop listens to them while it is enabled.
#include "platform/engine/Event.h"

namespace game {

class EventManager {
public:
    static inline engine::Event<> SpecialSkillsSetup;
    static inline engine::Event<> UpdateSpecialSkillTexts;
    static inline engine::Event<> UpdateCompassItem;
    static inline engine::Event<> IncreaseCompassCount;
    static inline engine::Event<> IncreaseMGCount;
};

} // namespace game
