/*
 * Gives the device a lasting identifier: it reuses the file's first line when that is exactly 32
 * lowercase hex digits, and otherwise draws a random one and writes it out.
 */
#include "platform/engine/Device.h"

#include <fstream>
#include <random>
#include <system_error>

namespace engine {

std::string LoadOrCreateDeviceId(const std::filesystem::path& file) {
    {
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id) && id.size() == 32 &&
            id.find_first_not_of("0123456789abcdef") == std::string::npos)
            return id;
    }
    std::random_device rd;
    std::string id;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) id += kHex[rd() % 16];
    // The error code keeps a failed directory creation from throwing; the id is still returned.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << id << "\n";
    return id;
}

} // namespace engine
