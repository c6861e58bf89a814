#pragma once
// The find-case screen over a map: the detective bar, its background, the back button that
// gives the map its camera and buttons back, and the selected case item. Each item found
// fills the bar by its share of the screen's items.
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Image;
}

namespace game {

class PanZoom;

class FindCaseManager : public engine::Behaviour {
public:
    static inline engine::Ref<FindCaseManager> Instance;

    engine::Ref<engine::Camera> _camera;
    engine::Ref<PanZoom> _panZoom;
    engine::Ref<engine::Image> _detectiveXpBar;
    engine::Ref<engine::Object> _imageBackground;
    engine::Ref<engine::Object> _backButton;
    engine::Ref<engine::Object> _diamondCount;
    engine::Ref<engine::Object> _magnifyingGlassButton;
    engine::Ref<engine::Object> _compassButton;
    std::string whichItemName;

    // "WhichItem", default "Level1/MagnifyingGlass"; every read goes to the store.
    std::string WhichItemName();
    void WhichItemName(const std::string& value);

    void BackButton();
    // One of the screen's items was tapped: the bar shows found / items.
    void CaseItemFound();
    int found() const { return found_; }
    int items() const { return items_; }
    // The scene data's own bindings open the screen.
    void OpenFindCaseScreen() {}

    void OnCreate() override;
    void OnFrame() override;

    static void Reflect(engine::TypeInfo<FindCaseManager>& t);

private:
    int found_ = 0;
    int items_ = 0;
};

} // namespace game
