#pragma once
// The device's unique identifier: made once per install and kept in a file beside the save.
#include <filesystem>
#include <string>

namespace engine {

std::string LoadOrCreateDeviceId(const std::filesystem::path& file);

} // namespace engine
