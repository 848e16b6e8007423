// `printhost check`: reads a finished job with the PCL XL decoder and says
// what it holds.
#pragma once

#include "failure.h"

#include <filesystem>
#include <optional>
#include <string>

namespace printhost {

// Decodes a PJL + PCL XL job file and describes it in `summary` (the
// stream, the PJL header and each page's media). Fails (ERROR_INVALID_DATA)
// when the decoder finds problems, or when `expectedPages` is given and the
// job has another number of pages.
Status check_job_file(const std::filesystem::path& file, std::optional<int> expectedPages, std::string& summary);

}  // namespace printhost
