// Looking through a test machine's host files for a text (a secret that
// must be nowhere but in the job).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace printhost::testing {

// The machine's host files that hold `text`, besides `except`. The fonts
// (copies of the host's) and the modules (those of the build) are passed
// over.
inline std::vector<std::filesystem::path> files_holding(const std::filesystem::path& root, const std::string& text,
                                                        const std::filesystem::path& except) {
  namespace fs = std::filesystem;
  std::vector<fs::path> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && it->path().filename() == "Fonts") it.disable_recursion_pending();
    const std::string ext = it->path().extension().string();
    if (!it->is_regular_file() || it->path() == except || ext == ".DLL" || ext == ".EXE") continue;
    std::ifstream in(it->path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.find(text) != std::string::npos) found.push_back(it->path());
  }
  return found;
}

}  // namespace printhost::testing
