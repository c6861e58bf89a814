#pragma once
// The cases menu: one mission row per story with its claim button, the case bar of
// claimed stories over all stories, and the reward label.
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

// A mission row. Children: 2 holds the lock panel as its child 7, 5 is the tick; the
// row's grandparent is the list's scrolling content.
class TakeMissionButton : public engine::Behaviour {
public:
    // Raised when the menu opens: every enabled row sorts itself.
    static inline engine::Event<> checkIfLastSettings;

    engine::Ref<engine::Object> lockPanel;
    engine::Ref<engine::Object> tick;
    engine::Ref<engine::Transform> rect;

    // Row name + suffix: the story has opened.
    int isOpened();
    void isOpened(int value);
    // Row name + "Comp" + suffix: the story has been claimed.
    int isComplete();
    void isComplete(int value);

    void OpenMissionUI();
    // Resets the list and moves a claimed row to the end.
    void CheckIfLastSibling();
    void ResetContent();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<TakeMissionButton>& t);

private:
    std::string Key(const char* middle);
    engine::Subscription onCheck_;
};

// The claim button of a row (a child of the row); its child 2 holds the green image.
class ClaimButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> greenSprite;
    engine::Ref<TakeMissionButton> parentTakeMission;
    engine::Color greyColor{0.58f, 0.58f, 0.58f, 1};

    // Row name + "sadd" + suffix.
    int isClaimed();
    void isClaimed(int value);

    void OpenClaimButton();
    void CloseClaimButton();
    void OnClick();

    void OnCreate() override;
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<ClaimButton>& t);

private:
    bool listening_ = false;
};

// The case bar: claimed stories over all stories; the last claim grants two compasses.
class ProgressCase : public engine::Behaviour {
public:
    static inline engine::Ref<ProgressCase> Instance;

    engine::Ref<engine::RectTransform> fillProgress;
    engine::Ref<engine::Text> fillText;
    float ZeroFillAtX = -1022;
    float FullFillAtX = -13.2f;

    // "ProgressTotalCountCase" + suffix, written by the story controller.
    int ProgressTotalCount();
    void ProgressTotalCount(int value);
    // "ProgressCurrentCase" + suffix.
    int ProgressCurrentCount();
    void ProgressCurrentCount(int value);

    // The fill's move per claim; 0 with no stories.
    float Step();
    void CaseOpened();
    void CompleteCaseForProgress();

    void OnCreate() override { Instance.Reset(this); }

    static void Reflect(engine::TypeInfo<ProgressCase>& t);

private:
    void WriteText(int current, int total);
    void HideBar();
};

// The menu's reward label, worded by the economy setting.
class StoryTextDiamond : public engine::Behaviour {
public:
    void OnEnable() override;
};

// The two compasses of a map's last claim: through the reward panel, else straight to the purse.
void GrantLastCaseReward();

} // namespace game
