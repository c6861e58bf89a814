#pragma once
// A fresh folder under the test temp path for each save test, with the store closed and the
// log captured and silenced around it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace engine {

class SaveTestFolder : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = std::filesystem::path(::testing::TempDir()) / ("save-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Log::StartCapture();
        Log::ClearCaptured();
        Log::SetSink(nullptr);
    }
    void TearDown() override {
        Prefs::Close();
        Log::StopCapture();
        Log::UseStderr();
        namespace fs = std::filesystem;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    std::filesystem::path dir;
};

} // namespace engine
