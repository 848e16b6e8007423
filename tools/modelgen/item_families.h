// The item layouts, grouped by family; item_table.cpp joins them into the
// one table the compiler looks items up in.
#pragma once

#include <vector>

#include "layout.h"

namespace modelgen {

const std::vector<ItemSpec>& textItems();       // module names, strings, module list, links
const std::vector<ItemSpec>& paperItems();      // papers, custom sizes, media, sources, tray groups
const std::vector<ItemSpec>& unitItems();       // duplex, finishers, punch, bins, disk, memory, defaults
const std::vector<ItemSpec>& renderingItems();  // fonts, resolutions, quality, halftones, print modes ...
const std::vector<ItemSpec>& deviceItems();     // device query, error report, PJL, prior-print check ...
const std::vector<ItemSpec>& fixedItems();      // items of one fixed record of dwords

}  // namespace modelgen
