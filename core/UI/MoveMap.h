#pragma once
// Drag of a house interior picture under the map camera: inside a house the camera only
// zooms and the picture moves under it, kept covering (zoomed in) or inside (zoomed out)
// the view; zooming back out snaps it to its rest position.
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class MoveMap : public engine::Behaviour {
public:
    // At or above this size the picture rests (unless isThirdHouse) and snaps back.
    static constexpr float kSnapBackSize = 4.5f;

    engine::Ref<engine::Camera> _camera;
    float speed = 40;
    engine::Vec3 deltaPos;
    engine::Ref<engine::Transform> clampRight, clampLeft, clampUp, clampBottom;
    engine::Vec3 firstPos;
    engine::Vec3 firstMouseClick;
    float distRight = 0, distLeft = 0, distUp = 0, distBottom = 0;
    bool justOnce = false; // zoomed below kSnapBackSize since the last snap back
    bool isThirdHouse = false;
    float cameraZoomLimit = 2.67f;
    float zValue = 0;

    // Takes the camera, the rest position and the distances to the edge markers.
    void Init();
    // Brings `item` to the centre of the view, then circles it.
    void MoveToMagnifyGlass(engine::Transform* item);
    engine::Vec3 ClampVector(engine::Vec3 v) const;

    void OnLateFrame() override;

    static void Reflect(engine::TypeInfo<MoveMap>& t);
};

} // namespace game
