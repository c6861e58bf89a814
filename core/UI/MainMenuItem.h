#pragma once
// One card of the main menu: locked or open by its map-open key, the map's progress, and the
// tap that enters the map.
#include <string>

#include "core/Managers/SceneController.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class MainMenuManager;

class MainMenuItem : public engine::Behaviour {
public:
    std::string prefKey; // the map-open key of this card's map
    SceneController::Levels levelType = SceneController::Levels::WORLDS;
    bool isHard = false;
    bool isExtreme = false;

    // Looked up when the card is enabled: the button on child 4, the lock at child 2's child 3,
    // the text on child 3's child 2.
    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::Object> myLock;
    engine::Ref<engine::Text> myText;
    engine::Ref<MainMenuManager> mainMenuManager;

    void OnEnable() override;
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<MainMenuItem>& t);

private:
    void ShowProgress();
};

} // namespace game
