#include "model_answers.h"

namespace modeldata {

Reply Ask(const ModelData* image, uint16_t id, uint32_t kind, uint16_t index) {
  Reply r;
  r.result = AskInto(image, id, index, kind, r.bytes, sizeof(r.bytes), &r.count);
  return r;
}

uint32_t ItemFlags(const ModelData* image, uint16_t id, bool* offered) {
  const Reply r = Ask(image, id, 1);
  if (offered != nullptr) *offered = r.ok();
  return r.ok() ? r.u32(0) : 0;
}

bool HasRecords(const ModelData* image, uint16_t id) {
  const Answer a = AskAll(image, id, 0, 1);
  return a.ok() && a.count > 0;
}

}  // namespace modeldata
