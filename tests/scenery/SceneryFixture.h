#pragma once
// A map scene built in code for one scenery piece: the sound manager, the common hook, a map
// controller, the piece (under a parent with an animator, with four children and an
// indicator) and its guarded item (hidden, not tappable, with a child and an animator).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Managers/GameManager.h"
#include "core/Managers/InteractiveManager.h"
#include "core/Managers/SFXManager.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/SpriteRenderer.h"
#include "scenery/Reveal/SceneryReveal.h"
#include "tests/core/StartupFixture.h"

namespace scenery_testing {

using engine::Object;

class SceneryTest : public startup_testing::GameTest {
protected:
    // Adds the piece under test to its object.
    std::function<engine::Behaviour*(Object*)> addPiece;
    // Runs before the piece is added (scene data: controllers, fields, extra objects).
    std::function<void()> dress;

    void Load() {
        builders[1] = [this] { Build(); };
        e.LoadSceneNow(1);
    }

    void Build() {
        MakeSoundManager();
        e.CreateObject("Interactive")->AddComponent<game::InteractiveManager>();
        // A map controller that is never created: only its house flags are read.
        auto* gmo = e.CreateObject("GameManager");
        gmo->SetActive(false);
        gm = gmo->AddComponent<game::GameManager>();
        game::GameManager::Instance.Reset(gm);

        itemObject = e.CreateObject("Gem");
        itemObject->AddComponent<engine::SpriteRenderer>()->enabled = false;
        itemObject->AddComponent<engine::TapArea>()->enabled = false;
        itemObject->AddComponent<engine::Animator>();
        e.CreateObject("GemShine", itemObject)->SetActive(false);
        item = itemObject->AddComponent<game::TapAndCollectItems>();

        auto* holder = e.CreateObject("Holder");
        holder->AddComponent<engine::Animator>();
        pieceObject = e.CreateObject(pieceName, holder);
        pieceObject->SetTag("PieceTag");
        pieceObject->AddComponent<engine::TapArea>();
        pieceObject->AddComponent<engine::Animator>();
        pieceObject->AddComponent<engine::SpriteRenderer>();
        for (int i = 0; i < 4; ++i) e.CreateObject("Part" + std::to_string(i), pieceObject);
        indicator = e.CreateObject("Indicator");
        if (indicatorStartsOff) indicator->SetActive(false);
        if (dress) dress();
        piece = addPiece(pieceObject);
        if (auto* r = dynamic_cast<game::SceneryReveal*>(piece)) {
            r->_item = itemObject;
            r->_interactiveObjectIndicator = indicator;
        }
    }

    // A controller with the given parameters, an idle state and a one-second "Run" state
    // entered when `start` holds, whose clip calls `event` halfway.
    engine::AnimatorController* Controller(const std::vector<std::pair<std::string, engine::AnimatorParameterType>>& params,
                                           const std::string& start = "", const std::string& event = "") {
        auto c = std::make_unique<engine::AnimatorController>();
        for (const auto& [name, type] : params) c->parameters.push_back({name, type});
        engine::AnimatorState idle;
        idle.name = "Idle";
        idle.loop = true;
        c->states.push_back(idle);
        engine::AnimatorState run;
        run.name = "Run";
        if (!event.empty()) run.events.push_back({0.5f, event, {}});
        c->states.push_back(run);
        if (!start.empty()) c->transitions.push_back({"Idle", false, "Run", {{start, engine::ConditionMode::True}}});
        controllers.push_back(std::move(c));
        return controllers.back().get();
    }
    engine::Animator& PieceAnimator() { return *pieceObject->GetComponent<engine::Animator>(); }
    engine::Animator& ItemAnimator() { return *itemObject->GetComponent<engine::Animator>(); }

    // Log lines that contain `part`.
    static int LogLines(const std::string& part) {
        int n = 0;
        for (const auto& l : engine::Log::Captured()) n += l.text.find(part) != std::string::npos;
        return n;
    }

    int FoundSounds() const {
        int n = 0;
        for (const auto& p : engine::AudioListener::playLog()) n += p.clip == "clip0";
        return n;
    }
    bool ItemTappable() const { return itemObject->GetComponent<engine::TapArea>()->enabled; }
    void CollectItem() { engine::Prefs::SetInt("Gem", 1); }

    std::vector<std::unique_ptr<engine::AnimatorController>> controllers;
    std::string pieceName = "Piece";
    bool indicatorStartsOff = false;
    game::GameManager* gm = nullptr;
    Object* itemObject = nullptr;
    game::TapAndCollectItems* item = nullptr;
    Object* pieceObject = nullptr;
    Object* indicator = nullptr;
    engine::Behaviour* piece = nullptr;
};

} // namespace scenery_testing
