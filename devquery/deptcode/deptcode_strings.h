// String ids of QVRXDC32's resources.
#pragma once

// The configuration query library Deptcode loads from this library's folder.
#define IDS_CONFIG_LIBRARY 1
// Names of the variant libraries of other product lines (not loaded here).
#define IDS_CONFIG_LIBRARY_A6 2
#define IDS_CONFIG_LIBRARY_I6 3
