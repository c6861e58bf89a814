/*
 * Tracks the current engine in one pointer, which copying and random draws go through. Destroy and
 * KeepAlive use the object's own engine instead, so they work whichever engine is current. Engines
 * nest: a new one becomes current and remembers its predecessor.
 */
#include "platform/engine/Engine.h"

#include <stdexcept>

namespace engine {

namespace {
Engine* g_current = nullptr;
} // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.randomSeed) {
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Runs before the pointer is restored, so teardown callbacks can still reach this engine
    // through Current().
    Shutdown();
    if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

Engine::CurrentScope::CurrentScope(Engine* engine) : outer_(g_current), engine_(engine) { g_current = engine; }

// With no outer engine, the scoped one stays current.
Engine::CurrentScope::~CurrentScope() { g_current = outer_ ? outer_ : engine_; }

// ---------------- free functions ----------------

Object* Instantiate(const Object& original, Object* parent) { return Engine::Current().Instantiate(original, parent); }
Object* Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    return Engine::Current().Instantiate(original, position, rotation, parent);
}
void Destroy(Object* object) {
    if (object) object->engine().Destroy(object);
}
void Destroy(Component* component) {
    if (component) component->object().engine().Destroy(component);
}
void KeepAlive(Object* object) {
    if (object) object->engine().KeepAlive(object);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both bounds: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(Engine::Current().random());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // The distribution excludes its upper bound; the next float up makes max itself reachable.
    std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1));
    return d(Engine::Current().random());
}

} // namespace engine
