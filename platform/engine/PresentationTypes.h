#pragma once
// Scene data names of the presentation components and assets.
namespace engine {

class TypeRegistry;

// Registers the animator, audio, trail, particle, sorting group and interface types, the
// controller and clip assets, and their enums. Safe to call more than once.
void RegisterPresentationTypes(TypeRegistry& registry);

} // namespace engine
