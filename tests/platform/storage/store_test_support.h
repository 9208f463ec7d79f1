/*
 * Builds an empty folder under the system temp path, named from the caller's label, the process id
 * and the running test.
 */
#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace lumo::test {

// A folder of its own for each test, removed afterwards.
inline std::string FreshDir(const std::string& name) {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = name + "-" + std::to_string(getpid());
    if (info) leaf += std::string("-") + info->test_suite_name() + "-" + info->name();
    // Parameterized tests carry slashes in their names, which would split the leaf into nested
    // folders.
    for (char& c : leaf)
        if (c == '/') c = '_';
    fs::path dir = fs::temp_directory_path() / "lumo-tests" / leaf;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

}  // namespace lumo::test
