// Scene data names for the engine's own components.
#include "platform/engine/Camera.h"
#include "platform/engine/PresentationTypes.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

namespace {

// Shared by Transform and RectTransform so that both use the same three names. T must be Transform
// or derive from it, since the member pointers belong to Transform.
template <class T>
void TransformFields(TypeInfo<T>& t) {
    // These are bound as getter and setter pairs, so writing one runs the Transform's own setter.
    t.Property("position", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("rotation", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("scale", &Transform::localScale, &Transform::SetLocalScale);
}

void ReflectTransform(TypeInfo<Transform>& t) { TransformFields(t); }

void ReflectRectTransform(TypeInfo<RectTransform>& t) {
    TransformFields(t);
    // Both anchors go through the single SetAnchors call. Each setter passes the current value of
    // the other corner back in, so anchorMin and anchorMax can be set separately and in either
    // order.
    t.Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("anchoredZ", &RectTransform::anchoredZ, &RectTransform::SetAnchoredZ)
        .Property("size", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property<Vec2>("anchorMin", [](const RectTransform& r) { return r.anchorMin(); },
                        [](RectTransform& r, const Vec2& v) { r.SetAnchors(v, r.anchorMax()); })
        .Property<Vec2>("anchorMax", [](const RectTransform& r) { return r.anchorMax(); },
                        [](RectTransform& r, const Vec2& v) { r.SetAnchors(r.anchorMin(), v); });
}

void ReflectCamera(TypeInfo<Camera>& t) {
    // Field takes a pointer to a public data member, so no setter is named here. A member that
    // needs work done on a change has to be bound with Property instead.
    t.Field("orthographicSize", &Camera::orthographicSize).Field("orthographic", &Camera::orthographic);
}

void ReflectTapArea(TypeInfo<TapArea>& t) {
    t.Field("enabled", &TapArea::enabled).Field("size", &TapArea::size).Field("offset", &TapArea::offset);
}

void ReflectCanvas(TypeInfo<Canvas>& t) {
    t.Field("scaleFactor", &Canvas::scaleFactor)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

void ReflectSpriteRenderer(TypeInfo<SpriteRenderer>& t) {
    t.Field("enabled", &SpriteRenderer::enabled)
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("spriteSize", &SpriteRenderer::spriteSize)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

} // namespace

// The strings are the names that scene data uses, so changing one breaks data written with the old
// name, while a C++ member can be renamed freely if its string stays.
void RegisterCoreTypes(TypeRegistry& r) {
    r.Register<Transform>("Transform", &ReflectTransform);
    r.Register<RectTransform>("RectTransform", &ReflectRectTransform);
    r.Register<Camera>("Camera", &ReflectCamera);
    r.Register<TapArea>("TapArea", &ReflectTapArea);
    r.Register<Canvas>("Canvas", &ReflectCanvas);
    r.Register<SpriteRenderer>("SpriteRenderer", &ReflectSpriteRenderer);
    // The presentation types go into the same registry, so callers need only this one call.
    RegisterPresentationTypes(r);
}

} // namespace engine
