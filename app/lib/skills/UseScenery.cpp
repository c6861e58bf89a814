#include <set>
#include <vector>

#include "app/lib/skills/Skills.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "scenery/AnimationRelatedScripts/BalloonMove.h"
#include "scenery/AnimationRelatedScripts/BarrelEffectDestroy.h"
#include "scenery/AnimationRelatedScripts/FeedbackSound.h"
#include "scenery/CityInteractives/CountryInteractives.h"
#include "scenery/Reveal/SceneryReveal.h"

namespace app::skills {

namespace {

// A piece the player tapped this visit, until it answers: a guard hides its marker, a sound
// starts, a balloon pops.
struct Poked {
    engine::Ref<engine::Object> piece;
    std::string kind;
};

// The item a piece beside it brings out (null for a guard over its item or a piece that only
// plays).
game::TapAndCollectItems* BroughtOut(const engine::Object& o) {
    auto* piece = o.GetComponent<game::SceneryReveal>();
    if (!piece || o.GetComponent<game::CountryInteractives>()) return nullptr;
    if (piece->_tapAndCollectItems) return piece->_tapAndCollectItems.Get();
    return piece->_item ? piece->_item->GetComponent<game::TapAndCollectItems>() : nullptr;
}

// Found, or shown and tappable.
bool Out(game::TapAndCollectItems& item) {
    if (item.IsFoundedSelf() == 1) return true;
    auto* area = item.object().GetComponent<engine::TapArea>();
    return item.object().activeInHierarchy() && area && area->enabled;
}

bool Answered(const engine::Object& o) {
    if (auto* guard = o.GetComponent<game::CountryInteractives>())
        return !guard->_scanInteractive || !guard->_scanInteractive->activeInHierarchy();
    // A two-stage piece answers when its clip lets the item out.
    if (auto* item = BroughtOut(o)) return Out(*item) || !o.activeInHierarchy();
    if (auto* sound = o.GetComponent<game::FeedbackSound>()) return sound->soundPlaying();
    if (auto* barrel = o.GetComponent<game::BarrelEffectDestroy>())
        return !barrel->_barrelEffect || !barrel->_barrelEffect->activeInHierarchy();
    auto* area = o.GetComponent<engine::TapArea>();
    return !area || !area->enabled;
}

engine::Vec3 TapPointOf(const engine::Object& o) {
    if (auto* area = o.GetComponent<engine::TapArea>()) return area->worldBounds().center();
    return o.transform().position();
}

// Pokes at the scenery it sees: a guard whose marker shows, a piece still holding its item, a
// sounding animal, a balloon, the smoking barrel; each once per visit. An item it cannot tap for the scenery in front of it makes it tap that
// scenery first. Says "scenery used: <name>" when a poked piece answers.
class UseScenerySkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        if (!sight.map || !sight.camera) return Proposal::Pass();
        // The item first: what stands in front of it, if that is scenery.
        for (auto* item : sight.UnfoundNearestFirst()) {
            engine::Vec3 at = Sight::TapPoint(*item);
            if (!sight.camera->viewRect().Contains(at.xy())) continue;
            engine::Vec2 screen = sight.camera->WorldToScreenPoint(at).xy();
            if (sight.engine.HitTestInterface(screen)) continue;
            engine::Object* front = sight.engine.HitTestWorld(screen);
            if (!front || front == &item->object() || front->IsChildOf(&item->object())) continue;
            if (auto* guard = front->GetComponentInParent<game::SceneryReveal>(); guard && Fresh(guard->object()))
                return Poke(guard->object(), screen);
        }
        for (auto* piece : Pieces(sight)) {
            if (!Fresh(*piece)) continue;
            if (auto screen = sight.Reachable(*piece, TapPointOf(*piece))) return Poke(*piece, *screen);
        }
        return Proposal::Pass();
    }

    void Notice(const Sight&, const Progress& p, Moments& moments) override {
        // A new visit: every piece may be poked again; what the save restored is not news.
        if (p.scene != scene_) {
            scene_ = p.scene;
            tapped_.clear();
            pending_.clear();
        }
        std::erase_if(pending_, [&](const Poked& poked) {
            if (poked.piece && !Answered(*poked.piece)) return false;
            moments.Say("scenery used: " + poked.kind);
            return true;
        });
    }

private:
    // Guards with their marker showing, pieces still holding their item, sounding scenery,
    // balloons not popped, a smoking barrel.
    static std::vector<engine::Object*> Pieces(const Sight& sight) {
        std::vector<engine::Object*> out;
        for (auto* g : sight.index.All<game::CountryInteractives>())
            if (g->_scanInteractive && g->_scanInteractive->activeInHierarchy()) out.push_back(&g->object());
        for (auto* p : sight.index.All<game::SceneryReveal>())
            if (auto* item = BroughtOut(p->object()); item && !Out(*item)) out.push_back(&p->object());
        for (auto* s : sight.index.All<game::FeedbackSound>())
            if (!s->soundPlaying()) out.push_back(&s->object());
        for (auto* b : sight.index.All<game::BalloonMove>()) out.push_back(&b->object());
        for (auto* b : sight.index.All<game::BarrelEffectDestroy>())
            if (!Answered(b->object())) out.push_back(&b->object());
        return out;
    }

    bool Fresh(const engine::Object& piece) const { return !tapped_.count(piece.GetInstanceID()); }

    Proposal Poke(engine::Object& piece, engine::Vec2 screen) {
        tapped_.insert(piece.GetInstanceID());
        pending_.push_back({engine::Ref<engine::Object>(&piece), piece.name()});
        return Proposal::Play(Gesture::Tap(screen));
    }

    int scene_ = -1;
    std::set<std::int64_t> tapped_;
    std::vector<Poked> pending_;
};

} // namespace

std::unique_ptr<Skill> UseScenery() { return std::make_unique<UseScenerySkill>(); }

} // namespace app::skills
