#pragma once
// What reads a field's value from a scene file or data asset, for the value codecs (Reflect.h).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Math.h"

namespace engine {

using Json = nlohmann::json;

class Component;
class EventBinding;
class Object;

// Resolves what a value names (objects, components, assets) while a scene file or data asset
// is read. Reading runs twice: a checking pass (applying() false, nothing is written and
// references resolve to nothing) and an applying pass that writes the values.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual bool applying() const = 0;
    // Throws a SceneFileError at the current file, object and field.
    [[noreturn]] void Fail(const std::string& reason) {
        Raise(reason);
        std::terminate(); // Raise always throws
    }
    virtual void Raise(const std::string& reason) = 0;
    virtual Object* ReadObject(const Json& value) = 0;
    // `cast` returns the component itself when it is of the wanted type, else nullptr.
    virtual Component* ReadComponent(const Json& value, Component* (*cast)(Component*),
                                     std::type_index wanted) = 0;
    virtual void* ReadAsset(const Json& value, std::type_index type) = 0;
    virtual void ReadBinding(const Json& value, EventBinding* out) = 0;
    // The field path in error messages ("items[3].name"). A part stays valid until its Leave
    // (a reader may keep the view).
    virtual void Enter(std::string_view part) = 0;
    // An element of a list: "[i]".
    virtual void EnterIndex(std::size_t i);
    virtual void Leave() = 0;
};

namespace detail {
void ReadBool(const Json& v, bool* out, FieldReader& r);
void ReadInt(const Json& v, int* out, FieldReader& r);
void ReadFloat(const Json& v, float* out, FieldReader& r);
void ReadDouble(const Json& v, double* out, FieldReader& r);
void ReadString(const Json& v, std::string* out, FieldReader& r);
void ReadVec2(const Json& v, Vec2* out, FieldReader& r);
void ReadVec3(const Json& v, Vec3* out, FieldReader& r);
void ReadColor(const Json& v, Color* out, FieldReader& r);
std::int64_t ReadEnum(const Json& v, std::type_index type, FieldReader& r);
std::size_t ArraySize(const Json& v, FieldReader& r);
const Json& ArrayAt(const Json& v, std::size_t i);
std::string IndexPart(std::size_t i);
bool IsNull(const Json& v);
} // namespace detail

} // namespace engine
