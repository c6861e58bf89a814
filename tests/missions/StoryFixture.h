/*
 * Builds the story side of a map scene and keeps raw pointers to its parts for tests to act on.
 * OpenMap puts BuildStories into the extra hook before it calls Load, so the options (stories,
 * withBar, withReveal, more) must be set first. BuildStories makes the roots, then the canvas, the
 * button, the menu and the reveal, in an order that matters because later steps write into earlier
 * parts. Story i has the same index in the roots, rows, claims and pictures lists. The
 * stored-value readers share the record's prefNameForItems as a key suffix.
 */
#pragma once
// A story map built in code on the map test scene: story roots with their pictures, the
// story canvas, the cases button with its menu of rows and claim buttons, the case bar and
// the reveal controller. Tests pick how many stories there are and which parts exist.
#include <memory>
#include <string>
#include <vector>

#include "missions/CasesMenu.h"
#include "missions/MoveStoryItems.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "missions/StoryCanvasManager.h"
#include "missions/StoryManager.h"
#include "missions/StoryMenuButtonSmall.h"
#include "core/UI/PanZoom.h"
#include "platform/engine/Animator.h"
#include "platform/engine/UiButton.h"
#include "platform/services/JournalEventAnalytics.h"
#include "rewards/RemoteDatas.h"
#include "tests/core/MapTestScene.h"

namespace story_testing {

using engine::Object;
using engine::Prefs;
using engine::Vec3;
using Levels = game::SceneController::Levels;

// The states carry a name and nothing else is set on them, which is enough for tests that ask
// which state an animator is in.
inline std::unique_ptr<engine::AnimatorController> Controller(std::vector<std::string> states) {
    auto c = std::make_unique<engine::AnimatorController>();
    for (auto& s : states) {
        engine::AnimatorState st;
        st.name = s;
        c->states.push_back(st);
    }
    return c;
}

// A null object or one without an animator gives false, so an EXPECT_FALSE on this also passes
// when the part was never built.
inline bool InState(Object* o, const char* state) {
    auto* a = o ? o->GetComponent<engine::Animator>() : nullptr;
    return a && a->IsInState(state);
}

class StoryTest : public map_testing::MapTest {
protected:
    // The state names here are the ones tests pass to InState, so renaming one means changing
    // those checks too.
    StoryTest() {
        record.TotalItemCountOnScene = 300;
        notification = Controller({"Idle", "OpenNotification", "CloseNotification"});
        menuClip = Controller({"Open", "CloseAnimation"});
        lightClip = Controller({"Idle", "LightOpen", "Close"});
    }

    // What the next map load holds.
    int stories = 12;
    // When off, BuildMenu skips the bar and leaves bar and barHolder unassigned.
    bool withBar = true;
    // When off, pictures stays empty and reveal, copies and light are left unassigned.
    bool withReveal = true;
    // Called after the story parts are built, before any callback.
    std::function<void(engine::Engine&)> more;

    // Loads a story map: scene = the map's number, also its level.
    void OpenMap(Levels level) {
        game::SceneController::activeLevel(level);
        record.levelType = level;
        // Capturing this means the options are read when the scene is built, not when the hook is
        // set.
        extra = [this](engine::Engine& en) { BuildStories(en); };
        Load(static_cast<int>(level));
    }
    // Leaves the map for an empty scene.
    void LeaveMap() {
        e.RegisterScene(9, [](engine::Engine&) {});
        e.LoadSceneNow(9);
    }

    // The first camera must exist before this runs, since cam gets the pan and zoom component.
    void BuildStories(engine::Engine& en) {
        cam->object().AddComponent<game::PanZoom>();
        // A test may open a map more than once; without these clears the lists would still start
        // with pointers from the earlier build, and index i would no longer mean story i.
        roots.clear();
        rows.clear();
        claims.clear();
        pictures.clear();
        stars.clear();
        auto* storyParent = en.CreateObject("Stories");
        manager = en.CreateObject("StoryManager")->AddComponent<game::StoryManager>();
        for (int i = 0; i < stories; ++i) {
            auto* root = en.CreateObject("Story" + std::to_string(i), storyParent);
            auto* base = root->AddComponent<game::StoryBase>();
            base->storyIndex = i;
            roots.push_back(root);
            // Added in index order, so the position in storyPrefabs equals storyIndex.
            manager->storyPrefabs.emplace_back(base);
        }

        auto* canvasObj = en.CreateObject("StoryCanvas");
        canvasObj->MakeRect();
        canvas = canvasObj->AddComponent<game::StoryCanvasManager>();
        auto* imageObj = MakeRectObject("StoryImage", canvasObj, {10, 10});
        // A distinct position, unlike the origin, lets a test tell whether something was placed at
        // this image.
        imageObj->transform().SetPosition({7, 8, 0});
        canvas->storyImage = imageObj->AddComponent<engine::Image>();
        canvas->storyImage->raycastTarget = false;
        auto* confettiObj = en.CreateObject("CanvasConfetti", canvasObj);
        canvas->confetti = confettiObj->AddComponent<engine::ParticleEffect>();
        canvas->confetti->playOnActivation = false;

        // The button comes before the menu because BuildMenu fills in its menuAnim and
        // closeMenuButton, and the canvas comes before both because the rows are registered in its
        // lists.
        BuildButton(en);
        BuildMenu(en);
        if (withReveal) BuildReveal(en, canvasObj);
        // Runs last so that a test can alter or remove parts that are already wired together.
        if (more) more(en);
    }

    void BuildButton(engine::Engine& en) {
        auto* o = en.CreateObject("CasesButton");
        button = o->AddComponent<game::StoryMenuButtonSmall>();
        button->myButton = o->AddComponent<engine::Button>();
        mark = en.CreateObject("Notification", o);
        mark->AddComponent<engine::Animator>()->controller = notification.get();
        button->menuNotification = mark;
        staticStar = en.CreateObject("StaticStar", o);
        button->caseStarStatic = staticStar;
        for (int i = 0; i < 6; ++i) {
            auto* s = en.CreateObject("Star" + std::to_string(i), o);
            // Stars start inactive, so a star found active was lit by the code under test.
            s->SetActive(false);
            stars.push_back(s);
            button->caseStar.emplace_back(s);
        }
        houseTap = en.CreateObject("HouseTap");
        button->houseClicks.emplace_back(houseTap);
        // The result is used without a check, so the scene must already hold a game manager.
        en.FindObjectOfType<game::GameManager>()->storyMenuButton = button;
    }

    void BuildMenu(engine::Engine& en) {
        menu = en.CreateObject("CasesMenu");
        menu->AddComponent<engine::Animator>()->controller = menuClip.get();
        button->menuAnim = menu->GetComponent<engine::Animator>();
        auto* close = en.CreateObject("Close", menu);
        button->closeMenuButton = close->AddComponent<engine::Button>();
        auto* list = en.CreateObject("List", menu);
        listContent = en.CreateObject("Content", list);
        listContent->transform().SetPosition({3, 50, 0});
        rowList = en.CreateObject("Rows", listContent);
        for (int i = 0; i < stories; ++i) {
            auto* row = en.CreateObject("Row" + std::to_string(i), rowList);
            auto* mission = row->AddComponent<game::TakeMissionButton>();
            // The child order is part of the contract: Lock reads child 2 and Tick reads child 5.
            // A part inserted ahead of these would shift the indexes.
            for (int c = 0; c < 6; ++c) {
                auto* child = en.CreateObject("Part" + std::to_string(c), row);
                // Eight children give indexes 0 to 7, and Lock reads the last of them.
                if (c == 2)
                    for (int k = 0; k < 8; ++k) en.CreateObject("Lock" + std::to_string(k), child);
                if (c == 5) child->SetActive(false); // the tick
            }
            // Created after the six parts, so it becomes child 6 and leaves their indexes alone.
            auto* claimObj = en.CreateObject("Claim", row);
            auto* claim = claimObj->AddComponent<game::ClaimButton>();
            claim->button = claimObj->AddComponent<engine::Button>();
            // Starts off, so a claim button found interactable was enabled by the code under test.
            claim->button->interactable = false;
            en.CreateObject("Label", claimObj);
            en.CreateObject("Shadow", claimObj);
            en.CreateObject("Green", claimObj)->AddComponent<engine::Image>()->raycastTarget = false;
            rows.push_back(mission);
            claims.push_back(claim);
            // Both canvas lists grow in step with rows and claims, so one index picks the same
            // case in all four.
            canvas->takeMissionButton.emplace_back(mission);
            canvas->claimButtons.emplace_back(claim);
        }
        if (withBar) {
            barHolder = en.CreateObject("BarHolder", menu);
            auto* barObj = en.CreateObject("CaseBar", barHolder);
            bar = barObj->AddComponent<game::ProgressCase>();
            auto* fill = MakeRectObject("Fill", barObj, {1000, 20}, {-1022, 4});
            bar->fillProgress = fill->rectTransform();
            bar->fillText = en.CreateObject("FillText", barObj)->AddComponent<engine::Text>();
        }
        // Done last, so the map starts with the menu shut. The children keep their own active
        // flags, which is why barHolder can be checked with activeSelf whatever state the menu is
        // in.
        menu->SetActive(false);
    }

    void BuildReveal(engine::Engine& en, Object* canvasObj) {
        auto* o = en.CreateObject("Reveal", canvasObj);
        reveal = o->AddComponent<game::MoveStoryItems>();
        auto* origin = en.CreateObject("Origin", o);
        origin->transform().SetPosition({1, 2, 0});
        reveal->originPoint = &origin->transform();
        copies = en.CreateObject("Copies", o);
        reveal->parentObj = &copies->transform();
        light = en.CreateObject("Light", o);
        light->AddComponent<engine::Animator>()->controller = lightClip.get();
        reveal->lightPNG = light;
        for (int i = 0; i < stories; ++i) {
            auto* pic = en.CreateObject("Pic" + std::to_string(i), o);
            // The picture is tied to its story twice, by storyIndex and by its name: story 1 has
            // the picture named Pic1, the key that tests send to start its reveal.
            pic->AddComponent<game::StoryUiIndexes>()->storyIndex = i;
            pictures.push_back(pic);
            reveal->items.emplace_back(pic);
        }
    }

    // Stored values.
    int StoryCount() { return Prefs::GetInt("StoryCount" + record.prefNameForItems, 0); }
    // A key that was never stored reads as 0 here, as in the other readers.
    int AllOpen() { return Prefs::GetInt("allStoriesOpen" + record.prefNameForItems, 0); }
    int Notifications() { return Prefs::GetInt("notificationNumber" + record.prefNameForItems, 0); }
    int Claimed() { return Prefs::GetInt("ProgressCurrentCase" + record.prefNameForItems, 0); }
    // For story 3 the key is Story3doneee followed by the record's suffix. The spelling must match
    // the stored key exactly, or the result is 0.
    int Done(int i) { return Prefs::GetInt("Story" + std::to_string(i) + "doneee" + record.prefNameForItems, 0); }

    // Counts the SendEvent calls whose first argument is the given name. The check for empty
    // arguments has to come before the read of args[0].
    int EventCount(const std::string& name) {
        int n = 0;
        for (auto& c : svc.journalEventAnalytics()->calls().All())
            n += c.name == "SendEvent" && !c.args.empty() && c.args[0] == name;
        return n;
    }
    Object* Lock(int row) { return rows[row]->object().GetChild(2)->GetChild(7); }
    Object* Tick(int row) { return rows[row]->object().GetChild(5); }
    // Raises the click event itself, with no pointer or raycast involved.
    void ClickClaim(int i) { claims[i]->button->onClick.Invoke(); }

    // The fixture owns these, while the animators are handed raw pointers, so they are made once
    // in the constructor and reused by each map a test opens.
    std::unique_ptr<engine::AnimatorController> notification, menuClip, lightClip;
    // Not owned here. They are assigned again by each build and should not be used after LeaveMap.
    game::StoryManager* manager = nullptr;
    game::StoryCanvasManager* canvas = nullptr;
    game::StoryMenuButtonSmall* button = nullptr;
    game::ProgressCase* bar = nullptr;
    game::MoveStoryItems* reveal = nullptr;
    Object* mark = nullptr;
    Object* staticStar = nullptr;
    Object* houseTap = nullptr;
    Object* menu = nullptr;
    Object* listContent = nullptr; // the rows' grandparent
    Object* rowList = nullptr;
    Object* barHolder = nullptr;
    Object* copies = nullptr;
    Object* light = nullptr;
    // Filled afresh by each build. The first two are indexed by story, whereas stars has six
    // entries however many stories there are.
    std::vector<Object*> roots, pictures, stars;
    std::vector<game::TakeMissionButton*> rows;
    std::vector<game::ClaimButton*> claims;
};

} // namespace story_testing
