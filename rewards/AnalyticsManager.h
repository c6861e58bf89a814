#pragma once
// The analytics-event sender of a scene.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

class AnalyticsManager : public engine::Behaviour {
public:
    // The last sender created.
    static inline engine::Ref<AnalyticsManager> instance;

    void LevelStart();
    void LevelComplete();
    void CustomEvent(const std::string& name);
    // `adName` with "MapNumber=" b ";Type=" placement ";"
    void AdEvents(const std::string& adName, const std::string& placement);

    void OnCreate() override { instance.Reset(this); }

    static void Reflect(engine::TypeInfo<AnalyticsManager>& t);
    std::string_view TypeName() const override { return "AnalyticsManager"; }

private:
    // "ItemNumber=" n ";MapNumber=" b ";"
    static std::string ItemValue();
    static int ItemNumber();
    static int MapNumber();
};

} // namespace game
