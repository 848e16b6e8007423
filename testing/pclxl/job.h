// Decoding a whole print job: UEL, PJL header, stream header, the PCL XL
// session, UEL, PJL trailer, final UEL.
//
//   pclxl::Job job = pclxl::decode(bytes);
//   EXPECT_TRUE(job.ok()) << job.dump();
#pragma once

#include "testing/pclxl/model.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace pclxl {

Job decode(std::string_view bytes);
Job decode(const std::vector<uint8_t>& bytes);
// Reads a job file; a file that cannot be read gives a job with one problem.
Job decode_file(const std::filesystem::path& path);

}  // namespace pclxl
