/*
 * Converts between screen pixels and world units from the camera's position, its orthographic size
 * and the engine's screen size. Both point conversions share worldPerPixel and measure from the
 * screen centre, so they undo each other while that scale is nonzero. Tap boxes and canvas sizes
 * are computed afresh on each call.
 */
#include "platform/engine/Camera.h"

namespace engine {

Camera* Camera::main() {
    auto* e = Engine::TryCurrent();
    return e ? e->mainCamera() : nullptr;
}

int Camera::pixelWidth() const { return object().engine().screenWidth(); }
int Camera::pixelHeight() const { return object().engine().screenHeight(); }
float Camera::aspect() const {
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()) : 1.0f;
}

float Camera::worldPerPixel() const {
    // orthographicSize is half the view height: size 5 on 1000 pixels gives 0.01 units per pixel.
    return pixelHeight() > 0 ? 2.0f * orthographicSize / static_cast<float>(pixelHeight()) : 0.0f;
}

Rect Camera::viewRect() const {
    Vec3 c = transform().position();
    float h = orthographicSize, w = orthographicSize * aspect();
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    Vec3 c = transform().position();
    float k = worldPerPixel();
    return {c.x + (s.x - pixelWidth() / 2.0f) * k, c.y + (s.y - pixelHeight() / 2.0f) * k, c.z + s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 c = transform().position();
    float k = worldPerPixel();
    // A screen without height or a zero orthographic size has no scale to divide by.
    if (k == 0) return {};
    return {(w.x - c.x) / k + pixelWidth() / 2.0f, (w.y - c.y) / k + pixelHeight() / 2.0f, w.z - c.z};
}

Rect TapArea::worldBounds() const {
    Vec3 s = transform().lossyScale();
    Vec3 center = transform().TransformPoint({offset.x, offset.y, 0});
    // A mirrored object has negative scale; the absolute value keeps width and height from going
    // negative.
    float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
    return {center.x - w / 2, center.y - h / 2, w, h};
}

Vec2 Canvas::size() const {
    auto& e = object().engine();
    float f = scaleFactor > 0 ? scaleFactor : 1;
    return {e.screenWidth() / f, e.screenHeight() / f};
}

} // namespace engine
