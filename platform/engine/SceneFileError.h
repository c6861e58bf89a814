#pragma once
// The one error a bad scene file or data asset raises.
#include <stdexcept>
#include <string>

namespace engine {

// A scene file or data asset that cannot be loaded. Names the file, the object and the field.
class SceneFileError : public std::runtime_error {
public:
    SceneFileError(std::string file, std::string object, std::string field, std::string reason);
    const std::string& file() const { return file_; }
    const std::string& object() const { return object_; }
    const std::string& field() const { return field_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_, object_, field_, reason_;
};

} // namespace engine
