// The model's default device mode, computed from the model data each time
// it is needed (nothing stores it).
#pragma once

#include "devmode_access.h"
#include "system_facts.h"

#include <modeldata/model_data.h>
#include <win/devmode.h>
#include <win/errors.h>

namespace modeldata {

// The whole default into `out`, whose dmDeviceName, dmSpecVersion,
// dmDriverVersion, dmSize and dmDriverExtra the caller has set (they are
// never written). 0; 13 without an image; 87 for a missing or unusable
// device mode; or the error of the paper or source defaults, in which case
// `out` holds the cleared fields and the public fields made so far.
DWORD SetDefaultDevmode(const ModelData* image, DEVMODEA* out, const SystemFacts& facts);

// The public fields (and QualityMode, which belongs to the resolution).
DWORD SetPublicDefaults(const ModelData* image, const AnsiDevmode& dm, const SystemFacts& facts);

// The private part; every missing item leaves its default. Always 0.
DWORD SetPrivateDefaults(const ModelData* image, const AnsiDevmode& dm, const SystemFacts& facts);

// Width and length (0.1 mm) of a standard paper from its size record; 0
// for user-defined ids (456 and up), the custom id 256 and 0.
int GetPaperDimensions(const ModelData* image, uint16_t paperId, uint16_t* width, uint16_t* length);

}  // namespace modeldata
