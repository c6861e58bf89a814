/*
 * Announces a panel when it is first seen active, then stays quiet until it has been seen hidden
 * and shown again. shown_ holds the instance ids of the panels already announced, and each Notice
 * compares it with the map's current panels. A scene change empties it, so a panel showing in the
 * new scene is news.
 */
#include <algorithm>
#include <cstdint>

#include "app/lib/skills/Skills.h"
#include "core/Managers/GameManager.h"

namespace app::skills {

namespace {
class SayPanelsSkill : public Skill {
public:
    void Notice(const Sight& sight, const Progress& p, Moments& moments) override {
        // This comes before the map check so that leaving for a scene without a map also clears
        // the list.
        if (p.scene != scene_) {
            scene_ = p.scene;
            shown_.clear();
        }
        auto* gm = sight.map;
        if (!gm) return;
        struct Watched {
            const char* label;
            engine::Object* panel;
        };
        Watched panels[] = {{"new area", gm->_newAreaPanel.Get()},
                            {"new area", gm->_newAreaPanelBeach.Get()},
                            {"new area", gm->_newAreaPanelBeach2.Get()},
                            {"level end", gm->nextMapPanel.Get()},
                            {"level end", gm->nextMapExtremePanel.Get()},
                            {"no internet", gm->checkInternetPanel ? &gm->checkInternetPanel->object() : nullptr}};
        for (auto& w : panels) {
            if (!w.panel) continue;
            // Labels repeat, so the id tells the panels apart: two "new area" panels showing
            // together are announced once each.
            auto id = w.panel->GetInstanceID();
            auto known = std::find(shown_.begin(), shown_.end(), id);
            if (w.panel->activeInHierarchy() && known == shown_.end()) {
                shown_.push_back(id);
                moments.Say(std::string("panel shown: ") + w.label);
            } else if (!w.panel->activeInHierarchy() && known != shown_.end()) {
                shown_.erase(known);
            }
        }
    }

private:
    int scene_ = -1;
    std::vector<std::int64_t> shown_;
};
} // namespace

std::unique_ptr<Skill> SayPanels() { return std::make_unique<SayPanelsSkill>(); }

} // namespace app::skills
