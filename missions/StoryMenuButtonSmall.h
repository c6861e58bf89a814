#pragma once
// The cases button of a map screen: opens and closes the cases menu, shows a notification
// mark for unseen story events and lights a case star after each reveal.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Animator;
class Button;
} // namespace engine

namespace game {

class StoryMenuButtonSmall : public engine::Behaviour {
public:
    static inline engine::Ref<StoryMenuButtonSmall> Instance;

    engine::Ref<engine::Animator> menuAnim; // its object is the cases menu
    bool menuOpened = false;
    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::Button> closeMenuButton;
    engine::Ref<engine::Object> menuNotification;
    std::vector<engine::Ref<engine::Object>> houseClicks; // hidden while the menu is open
    std::vector<engine::Ref<engine::Object>> caseStar;
    engine::Ref<engine::Object> caseStarStatic;
    int starCounter = 0;

    // "notificationNumber" + suffix. Setting it plays the mark's open or close animation.
    int NotificationCount();
    void NotificationCount(int value);

    void OpenMenu();
    void OpenCaseStar();

    void OnCreate() override;
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<StoryMenuButtonSmall>& t);

private:
    void PlayNotification(const char* state);
};

// On the cases menu: its closing clip ends by hiding the menu.
class StoryMenuPanel : public engine::Behaviour {
public:
    void CloseMenuPanel() { object().SetActive(false); }

    static void Reflect(engine::TypeInfo<StoryMenuPanel>& t) { t.Method("CloseMenuPanel", &StoryMenuPanel::CloseMenuPanel); }
};

} // namespace game
