#include "revise.h"

#include "defaults.h"
#include "model_query.h"

#include <cstring>

namespace modeldata {

DWORD ReviseDevmode(const ModelData* image, const DEVMODEA* in, DEVMODEA* out, DWORD mode,
                    const SystemFacts& facts) {
  switch (mode) {
    case 1: return SetDefaultDevmode(image, out, facts);
    case 2: return ReviseDevmodeFields(image, in, out, facts);
    default: return ERROR_NOT_SUPPORTED;
  }
}

DWORD ReviseDevmodeFields(const ModelData* image, const DEVMODEA* in, DEVMODEA* out,
                          const SystemFacts& facts) {
  if (!IsUsableDevmode(in) || !IsUsableDevmode(out) || in->dmDriverExtra != out->dmDriverExtra) {
    return ERROR_INVALID_PARAMETER;
  }
  // A private copy of the input: the caller may pass one block as both.
  const size_t inSize = size_t{in->dmSize} + in->dmDriverExtra;
  TempBlock input(inSize);
  if (!input) return ERROR_OUTOFMEMORY;
  std::memcpy(input.data(), in, inSize);

  const AnsiDevmode dm(out);
  TempBlock work(dm.blockSize());
  if (!work) return ERROR_OUTOFMEMORY;
  std::memcpy(work.data(), out, kDevmodeHeadSize);
  DEVMODEA* defaults = reinterpret_cast<DEVMODEA*>(work.data());
  const DWORD made = SetDefaultDevmode(image, defaults, facts);
  if (made != ERROR_SUCCESS) return made;

  const AnsiDevmode incoming(reinterpret_cast<DEVMODEA*>(input.data()));
  const bool inSigned = incoming.privatePart().HasSignature();
  if (inSigned) {
    std::memcpy(dm.privatePart().data(), incoming.privatePart().data(), incoming.driverExtra());
  }
  const ReviseContext r{image, incoming, dm, AnsiDevmode(defaults), facts, inSigned};
  RevisePublicFields(r);
  if (inSigned) RevisePrivateFields(r);
  return ERROR_SUCCESS;
}

}  // namespace modeldata
