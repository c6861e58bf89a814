#pragma once
// The wiring part of the content check: every reference field of every component in the loaded
// scene is set (an object, a component, an asset, or a list holding at least one), except the
// fields its type declares optional (OptionalReference.h).
#include <string>
#include <vector>

namespace engine {
class Component;
class Engine;
struct ComponentType;
} // namespace engine

namespace game {

// One line per unset required reference: scene, object path, component and field.
std::vector<std::string> CheckWiring(const engine::Engine& engine);

// The reference fields of a registered type (single references and lists of them), in
// declaration order.
std::vector<std::string> ReferenceFields(const engine::ComponentType& type);

} // namespace game
