#include <string>

#include "app/lib/skills/Skills.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"

namespace app::skills {

namespace {
constexpr double kInterval = 8;  // game seconds between two presses
constexpr double kPatience = 3;  // for the count to drop after a press

// The tool button of the map's interface, shown or hidden (the reward panel has buttons of the
// same names).
const engine::Button* ToolButton(const Sight& sight, std::string_view name) {
    for (auto* b : sight.index.All<engine::Button>(true)) {
        auto* parent = b->object().parent();
        if (b->object().name() == name && parent && parent->name() == "ToolButtons") return b;
    }
    return nullptr;
}
bool Hidden(const engine::Button* b) { return b && !b->object().activeInHierarchy(); }

// No item in view and a tool in hand: press the magnifier (which brings an item into view),
// else the compass. Only once the drag hint has been learnt, and not too often.
class UseHintToolWhenStuckSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        if (!sight.map || sight.UnfoundNearestFirst().empty()) return Proposal::Pass();
        if (engine::Prefs::GetInt("DragTutorial", 0) == 0) return Proposal::Pass();
        if (pressedAt_ >= 0 && sight.now - pressedAt_ < kInterval) return Proposal::Pass();
        Purse purse = UsableTools(sight);
        const char* tool = purse.magnifiers > 0 ? "magnifier" : purse.compasses > 0 ? "compass" : nullptr;
        if (!tool) return Proposal::Pass();
        auto* button = ToolButton(sight, purse.magnifiers > 0 ? "MagnifierButton" : "CompassButton");
        auto at = button ? sight.Reachable(*button) : std::nullopt;
        if (!at) return Proposal::Pass();
        pressedAt_ = sight.now;
        tool_ = tool;
        before_ = purse;
        return Proposal::Play(Gesture::Tap(*at));
    }

    void Notice(const Sight& sight, const Progress& p, Moments& moments) override {
        if (!tool_) return;
        bool used = tool_ == std::string("magnifier") ? p.magnifiers < before_.magnifiers
                                                      : p.compasses < before_.compasses;
        if (used) moments.Say(std::string(tool_) + " used");
        if (used || sight.now - pressedAt_ > kPatience) tool_ = nullptr;
    }

private:
    double pressedAt_ = -1;
    const char* tool_ = nullptr; // the press waiting for its count to drop
    Purse before_;
};
} // namespace

Purse UsableTools(const Sight& sight) {
    Purse purse = Purse::Stored();
    if (Hidden(ToolButton(sight, "MagnifierButton"))) purse.magnifiers = 0;
    if (Hidden(ToolButton(sight, "CompassButton"))) purse.compasses = 0;
    return purse;
}

std::unique_ptr<Skill> UseHintToolWhenStuck() { return std::make_unique<UseHintToolWhenStuckSkill>(); }

} // namespace app::skills
