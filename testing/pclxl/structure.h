// Structural checks of a tokenized PCL XL stream: the session frame,
// the data source, pages, and the attributes each operator needs.
#pragma once

#include "testing/pclxl/model.h"

namespace pclxl {

// Checks operator order and attributes, fills job.pages and appends what
// is wrong to job.problems.
void check_structure(Job& job);

}  // namespace pclxl
