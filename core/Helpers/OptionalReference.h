#pragma once
// Reference fields a scene may leave empty. A type declares each in its Reflect, one line with
// the reason the code does without it:
//
//   game::OptionalReference(t, "house2Pos", "a map with one house has no second house",
//                           [](const ShopManager&) { return !SecondHouse(); });
//
// The last argument, when given, says on which scenes the field may stay empty (the scene
// data of that map has no such object); without it the field may always stay empty.
// The wiring check (game/ContentCheckWiring.h) reports every other empty reference field.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace game {

struct OptionalReferenceEntry {
    std::type_index type = typeid(void);
    // The component is of `type` and, when the declaration names a condition, meets it.
    std::function<bool(const engine::Component&)> applies;
    std::string field, reason;
};

namespace detail {
void AddOptionalReference(OptionalReferenceEntry entry);
}

template <class T>
void OptionalReference(engine::TypeInfo<T>&, std::string_view field, std::string_view reason,
                       bool (*when)(const T&) = nullptr) {
    static_assert(std::is_base_of_v<engine::Component, T>, "optional references are fields of components");
    detail::AddOptionalReference({typeid(T),
                                  [when](const engine::Component& c) {
                                      auto* t = dynamic_cast<const T*>(&c);
                                      return t && (!when || when(*t));
                                  },
                                  std::string(field), std::string(reason)});
}

// What the loaded scene holds, for the conditions of the declarations. Each answer is defined
// in the folder of the type it asks about (OptionalReference.cpp; missions/SceneHas.cpp).
namespace scene_has {
bool House(int number); // house 1 or house 2 stands on the map
bool Stories();         // a story manager
bool StoryCharacters(); // characters a tap opens a story from
bool Items();           // hidden items
bool PairItems();       // pair-mode items
bool Purchases();       // the tool purchase panel
bool HardSets();        // a hard scene's two item sets (scenes 5 to the last of the chain)
int Number();           // the active scene's number

// While a check runs, each answer is worked out once: the conditions are asked for every
// component, and each answer walks the whole scene. A scope keeps the answers for its length.
class CheckScope {
public:
    CheckScope();
    ~CheckScope();
    CheckScope(const CheckScope&) = delete;
    CheckScope& operator=(const CheckScope&) = delete;
};
// The answer about the type `key`: worked out once while a CheckScope lives, else every time.
bool Once(std::type_index key, bool (*work)());
} // namespace scene_has

// Every declaration so far (types declare theirs when they are registered).
const std::vector<OptionalReferenceEntry>& OptionalReferences();
// The reason `field` of `c` may stay empty, or nullptr when it is required.
const std::string* OptionalReason(const engine::Component& c, std::string_view field);

} // namespace game
