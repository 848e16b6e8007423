/*
 * Loads a model description from the source tree and swaps single item blocks in its text, working
 * on line starts without parsing the format.
 */
#include "testing/sample_models.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace winplat::testing {

std::string sample_description(const std::string& file) {
  std::ifstream in(std::filesystem::path(WINPLAT_SOURCE_DIR) / "resources" / "models" / file);
  // Does not stop the test: a missing file records a failure and yields empty text.
  EXPECT_TRUE(in) << "sample description " << file;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replace_item(const std::string& description, int id, const std::string& block) {
  // The trailing space keeps id 1 from matching "item 12 ".
  const std::string head = "item " + std::to_string(id) + " ";
  size_t at = std::string::npos;
  if (description.compare(0, head.size(), head) == 0) {
    at = 0;
  } else if (const size_t line = description.find("\n" + head); line != std::string::npos) {
    at = line + 1;
  }
  if (at == std::string::npos) return description + "\n" + block + "\n";
  const size_t end = description.find("\nend", at);
  // The 4 is the length of "\nend", so the line break after it stays.
  const size_t stop = end == std::string::npos ? description.size() : end + 4;
  return description.substr(0, at) + block + description.substr(stop);
}

}  // namespace winplat::testing
