// ModelContext: which model to ask, and through which K9PTSP.
//
// The pair is handed by pointer across deliverables (to the department-code
// exports of K9PTUI2K, to K9PTEM's replay entry), so its members and their
// order are fixed. The creator owns both: it frees the image with
// FreeModelData and the module with FreeLibrary once every object that was
// given the context is gone. Nothing that receives a context frees what it
// names.
#pragma once

#include <modeldata/model_data.h>
#include <win/types.h>

struct ModelContext {
  HMODULE module;          // K9PTSP, loaded from the printer's driver directory
  const ModelData* image;  // the model data image
};
