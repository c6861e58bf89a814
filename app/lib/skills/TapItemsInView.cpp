#include "app/lib/skills/Skills.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Camera.h"

namespace app::skills {

namespace {
class TapItemsInViewSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        engine::Camera* cam = sight.camera;
        if (!sight.map || !cam) return Proposal::Pass();
        engine::Rect view = cam->viewRect();
        for (auto* item : sight.UnfoundNearestFirst()) {
            engine::Vec3 p = Sight::TapPoint(*item);
            if (!view.Contains(p.xy())) continue;
            engine::Vec2 screen = cam->WorldToScreenPoint(p).xy();
            engine::Object* hit = sight.engine.HitTest(screen);
            bool reaches = hit == &item->object() || (hit && hit->IsChildOf(&item->object()));
            if (!reaches) continue; // behind the list or a panel
            return Proposal::Play(Gesture::Tap(screen));
        }
        return Proposal::Pass();
    }
};
} // namespace

std::unique_ptr<Skill> TapItemsInView() { return std::make_unique<TapItemsInViewSkill>(); }

} // namespace app::skills
