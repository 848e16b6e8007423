// The drawing fuzz target's kept inputs, played through the same entry
// point in the ordinary test build, so its sanitizers check them on every
// test run and not only when the fuzzer runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

TEST(EngineDrawFuzzSeeds, EveryKeptInputPlaysThrough) {
  const fs::path folder = fs::path(WINPLAT_SOURCE_DIR) / "platform/gdi/engine/fuzz/seeds";
  size_t played = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
    ++played;
  }
  EXPECT_GE(played, 2u) << "the two inputs that once read outside a row copy";
}

}  // namespace
