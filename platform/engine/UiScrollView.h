#pragma once
// A scroll view: a content rectangle moved inside a viewport rectangle, by dragging with the
// primary pointer or by setting normalised positions (0: left / bottom end, 1: right / top).
// Content pulled beyond the viewport's edges springs back once released, over about
// `elasticity` seconds; an elasticity of 0 leaves it where it is (code that moves the content
// itself sets 0 for the move).
#include "platform/engine/Object.h"

namespace engine {

class ScrollView : public Behaviour {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // empty: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    float elasticity = 0.1f;
    float dragThreshold = 10; // screen pixels a press moves before it drags

    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 v) {
        SetHorizontalNormalizedPosition(v.x);
        SetVerticalNormalizedPosition(v.y);
    }

    // Whether a point (world) on `o` is in view: what is inside the content shows only
    // through the viewport.
    bool Shows(const Object& o, Vec2 world) const;

    bool dragging() const { return pressing_ && dragged_; }
    // The last press became a drag (a button inside then takes no click from it).
    bool draggedThisPress() const { return dragged_; }

    void OnFrame() override;
    void OnDisable() override { pressing_ = false; }
    void RemapReferences(const CloneMap& map) override;

private:
    bool Rects(Rect& view, Rect& box) const;
    void MoveContentWorld(Vec2 worldDelta);
    Vec2 OutOfBounds() const; // world move that brings the content back inside
    bool pressing_ = false;
    bool dragged_ = false;
    Vec2 pressStart_, last_;
};

} // namespace engine
