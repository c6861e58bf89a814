#include "app/lib/SimulatedPlayer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/Managers/GameManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/SceneController.h"
#include "platform/engine/Assets.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"

namespace app {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr int kTapCooldownFrames = 12;   // let the item rise before the next tap
constexpr int kDragStepPixels = 60;      // how far a finger moves in one frame
constexpr int kDragSettleFrames = 8;     // hold still at the end of a drag
constexpr double kBlockedPatience = 2.0; // seconds before tapping what blocks the map
constexpr double kGiveUpSeconds = 120.0; // game seconds without a find
constexpr double kMenuPatience = 3.0;    // seconds in the open main menu before giving up

const char* SceneName(int scene) {
    static const char* names[] = {"the start scene", "WORLDS",       "VILLAGE",     "CITY",
                                  "APOCALYPSE",      "the hard CITY", "the hard VILLAGE",
                                  "the hard WORLDS", "the hard APOCALYPSE"};
    return scene >= 0 && scene < 9 ? names[scene] : "an unknown scene";
}

Vec3 TapPoint(const game::TapAndCollectItems& item) {
    if (auto* area = item.object().GetComponent<engine::TapArea>()) return area->worldBounds().center();
    return item.transform().position();
}

bool Blocks(const engine::Object* hit, const engine::Object& item) {
    return hit != &item && !(hit && hit->IsChildOf(&item));
}
} // namespace

SimulatedPlayer::SimulatedPlayer(engine::Engine& engine, std::function<void(const std::string&)> say)
    : e_(engine), say_(std::move(say)) {}

SimulatedPlayer::Progress SimulatedPlayer::progress() const {
    Progress p;
    p.scene = e_.activeSceneNumber();
    p.diamonds = engine::Prefs::GetInt("Diamond", 0);
    p.magnifiers = engine::Prefs::GetInt("MagnifyingGlassCount", 0);
    p.compasses = engine::Prefs::GetInt("CompassCount", 0);
    if (auto* gm = game::GameManager::Instance.Get()) {
        p.found = static_cast<int>(gm->TotalItemCount());
        p.areasOpen = gm->AreaCount() + 1;
        if (auto* record = game::LevelDataManager::currentLevelData) p.total = record->TotalItemCountOnScene;
        return p;
    }
    // Outside a map: what the save holds for the map last entered.
    auto records = engine::LoadFolder<game::LevelDatasBase>(game::LevelDataManager::kRecordFolder);
    int index = static_cast<int>(game::SceneController::activeLevel()) - 1;
    if (index >= 0 && index < static_cast<int>(records.size()) && records[index]) {
        const auto& record = *records[index];
        p.found = static_cast<int>(engine::Prefs::GetFloat("TotalItemCount" + record.prefNameForItems, 0));
        p.areasOpen = engine::Prefs::GetInt("AreaCount" + record.prefNameForItems, 0) + 1;
        p.total = record.TotalItemCountOnScene;
    }
    return p;
}

void SimulatedPlayer::Stop(std::string why) {
    if (stopped_) return;
    stopped_ = std::move(why);
    e_.device().ClearTouches();
}

void SimulatedPlayer::StartTap(Vec2 screen) {
    action_ = Action::Tap;
    actionFrame_ = 0;
    pointer_ = screen;
}

std::optional<Vec2> SimulatedPlayer::FreeScreenPoint() const {
    // A point on the map that neither an interface element nor an item takes.
    float w = static_cast<float>(e_.screenWidth()), h = static_cast<float>(e_.screenHeight());
    for (float fy : {0.5f, 0.6f, 0.4f, 0.7f, 0.3f})
        for (float fx : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f}) {
            Vec2 p{w * fx, h * fy};
            if (e_.HitTestInterface(p)) continue;
            engine::Object* hit = e_.HitTestWorld(p);
            if (hit && hit->GetComponentInParent<game::TapAndCollectItems>(true)) continue;
            return p;
        }
    return std::nullopt;
}

bool SimulatedPlayer::StartDragToward(Vec3 world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    auto start = FreeScreenPoint();
    if (!start) return false;
    Vec3 c = cam->transform().position();
    float k = cam->worldPerPixel();
    if (k <= 0) return false;
    // Dragging the map one way moves the camera the other way.
    Vec2 finger{-(world.x - c.x) / k, -(world.y - c.y) / k};
    float reach = 0.35f * static_cast<float>(std::min(e_.screenWidth(), e_.screenHeight()));
    float len = finger.Length();
    if (len < 1) return false;
    if (len > reach) finger = finger * (reach / len);
    dragFrames_ = std::max(1, static_cast<int>(std::ceil(finger.Length() / kDragStepPixels)));
    dragStep_ = finger / static_cast<float>(dragFrames_);
    pointer_ = *start;
    action_ = Action::Drag;
    actionFrame_ = 0;
    return true;
}

bool SimulatedPlayer::TapBlockingButton() {
    // The front-most interactable button that a press at its centre would reach.
    engine::Camera* cam = engine::Camera::main();
    for (auto it = e_.FindObjectsOfType<engine::Button>(); !it.empty(); it.pop_back()) {
        engine::Button* b = it.back();
        if (!b->interactable || !b->enabled()) continue;
        auto* rt = b->object().rectTransform();
        if (!rt) continue;
        Vec2 center = rt->worldRect().center();
        Vec2 screen = cam ? cam->WorldToScreenPoint({center.x, center.y, 0}).xy() : center;
        engine::Object* hit = e_.HitTestInterface(screen);
        if (hit && (hit == &b->object() || hit->IsChildOf(&b->object()))) {
            StartTap(screen);
            return true;
        }
    }
    return false;
}

void SimulatedPlayer::BeforeFrame() {
    auto& device = e_.device();
    if (stopped_) return;
    switch (action_) {
    case Action::Tap:
        if (actionFrame_++ == 0) {
            device.SetTouches({{1, pointer_}});
        } else {
            device.ClearTouches();
            action_ = Action::None;
            cooldown_ = kTapCooldownFrames;
        }
        return;
    case Action::Drag:
        if (actionFrame_ == 0) {
            device.SetTouches({{2, pointer_}});
        } else if (actionFrame_ <= dragFrames_) {
            pointer_ += dragStep_;
            device.SetTouches({{2, pointer_}});
        } else if (actionFrame_ > dragFrames_ + kDragSettleFrames) {
            device.ClearTouches();
            action_ = Action::None;
            cooldown_ = 2;
        }
        ++actionFrame_;
        return;
    case Action::None: break;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    PlayMap();
}

void SimulatedPlayer::PlayMap() {
    auto* gm = game::GameManager::Instance.Get();
    double now = e_.time();
    if (!gm) {
        // The start scene hands over by itself while the menu is locked.
        if (e_.activeSceneNumber() != 0) return;
        if (sceneEnteredAt_ < 0) sceneEnteredAt_ = now;
        if (engine::Prefs::GetInt("MainMenuOpen", 0) == 1 && now - sceneEnteredAt_ > kMenuPatience)
            Stop("stopped at the main menu: its map cards are not built yet");
        return;
    }
    sceneEnteredAt_ = -1;
    if (lastProgressTime_ == 0) lastProgressTime_ = now;

    for (auto* panel : {gm->_newAreaPanel.Get(), gm->_newAreaPanelBeach.Get(), gm->_newAreaPanelBeach2.Get()})
        if (panel && panel->activeInHierarchy()) {
            Stop("stopped at the new-area panel: the reveal of the next area is not built yet");
            return;
        }
    for (auto* panel : {gm->nextMapPanel.Get(), gm->nextMapExtremePanel.Get()})
        if (panel && panel->activeInHierarchy()) {
            Stop("stopped at the level-end panel: the map chain is not built yet");
            return;
        }
    if (now - lastProgressTime_ > kGiveUpSeconds) {
        Stop("stopped: no item found for two minutes of play");
        return;
    }

    if (gm->canClickItems) { // taps on items are blocked: a panel or tutorial is up
        if (blockedSince_ < 0) blockedSince_ = now;
        if (now - blockedSince_ > kBlockedPatience) TapBlockingButton();
        return;
    }
    blockedSince_ = -1;

    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    Vec3 c = cam->transform().position();
    std::vector<game::TapAndCollectItems*> unfound;
    for (auto& ref : gm->itemListAll) {
        auto* item = ref.Get();
        if (!item || !item->object().activeInHierarchy() || item->IsFoundedSelf() == 1) continue;
        unfound.push_back(item);
    }
    if (unfound.empty()) return;
    std::sort(unfound.begin(), unfound.end(), [&](auto* a, auto* b) {
        return Vec3::Distance(TapPoint(*a), c) < Vec3::Distance(TapPoint(*b), c);
    });

    engine::Rect view = cam->viewRect();
    for (auto* item : unfound) {
        Vec3 p = TapPoint(*item);
        if (!view.Contains(p.xy())) continue;
        Vec2 screen = cam->WorldToScreenPoint(p).xy();
        if (Blocks(e_.HitTest(screen), item->object())) continue; // behind the list or a panel
        StartTap(screen);
        return;
    }
    // Nothing to tap in view: drag toward the nearest. A drag that cannot start (a tutorial
    // holds the map) becomes a tap on whatever blocks it.
    if (!StartDragToward(TapPoint(*unfound.front())) && !TapBlockingButton())
        if (auto free = FreeScreenPoint()) StartTap(*free);
}

void SimulatedPlayer::AfterFrame() {
    Progress p = progress();
    if (p.scene != lastScene_) {
        lastScene_ = p.scene;
        say_(std::string("entered ") + SceneName(p.scene) + " (scene " + std::to_string(p.scene) + ")");
        panelsShown_.clear();
    }
    if (lastFound_ < 0) { // the first frame of the run
        lastFound_ = p.found;
        lastAreas_ = p.areasOpen;
        if (p.found > 0) say_("resuming with " + std::to_string(p.found) + " of " + std::to_string(p.total) + " items found");
    }
    auto* gm = game::GameManager::Instance.Get();
    if (!gm) return;
    if (p.found > lastFound_) {
        lastProgressTime_ = e_.time();
        if (p.found / 10 > lastFound_ / 10 || p.found == p.total)
            say_("found " + std::to_string(p.found) + " of " + std::to_string(p.total) + " items");
        lastFound_ = p.found;
    }
    if (p.areasOpen > lastAreas_) {
        say_("area " + std::to_string(p.areasOpen) + " unlocked");
        lastAreas_ = p.areasOpen;
    }
    struct Watched {
        const char* label;
        engine::Object* panel;
    };
    Watched panels[] = {{"new area", gm->_newAreaPanel.Get()},
                        {"new area", gm->_newAreaPanelBeach.Get()},
                        {"new area", gm->_newAreaPanelBeach2.Get()},
                        {"level end", gm->nextMapPanel.Get()},
                        {"level end", gm->nextMapExtremePanel.Get()},
                        {"first tutorial", gm->_firstTutorial.Get()},
                        {"second tutorial", gm->_secondTutorial.Get()},
                        {"interactive-objects tutorial", gm->interactiveTutorial.Get()},
                        {"no internet", gm->checkInternetPanel ? &gm->checkInternetPanel->object() : nullptr}};
    for (auto& w : panels) {
        if (!w.panel) continue;
        std::string key = std::to_string(w.panel->GetInstanceID());
        bool shown = std::find(panelsShown_.begin(), panelsShown_.end(), key) != panelsShown_.end();
        if (w.panel->activeInHierarchy() && !shown) {
            panelsShown_.push_back(key);
            say_(std::string("panel shown: ") + w.label);
        } else if (!w.panel->activeInHierarchy() && shown) {
            panelsShown_.erase(std::find(panelsShown_.begin(), panelsShown_.end(), key));
        }
    }
}

} // namespace app
