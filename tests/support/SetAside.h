// The files Files::setAside() put beside `path` ("<path>.corrupt-<time>", with "-<n>" when that was
// taken), in the folder's order:
//
//     EXPECT_EQ(setAsideBeside(keyFile).size(), 1u);
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::test {

inline std::vector<std::string> setAsideBeside(const std::filesystem::path& path) {
    std::vector<std::string> aside;
    const std::string prefix = path.filename().string() + ".corrupt-";
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        if (entry.path().filename().string().starts_with(prefix)) aside.push_back(entry.path().string());
    return aside;
}

} // namespace platform::test
