#include "name_blocks.h"

#include "counted_words.h"
#include "query.h"

namespace modeldata {

NamedEntry36 ReadNamedEntry36(const ImageView& view, uint64_t nameBlock) {
  NamedEntry36 e{};
  e.id = view.lo16(nameBlock);
  e.value = view.lo16(nameBlock + 4);
  PutText(reinterpret_cast<uint8_t*>(e.name), sizeof(e.name), StoredName(view, nameBlock + 8, 32));
  return e;
}

NamedEntry68 ReadNamedEntry68(const ImageView& view, uint64_t nameBlock, bool hasSecondName) {
  NamedEntry68 e{};
  e.id = view.lo16(nameBlock);
  e.value = view.lo16(nameBlock + 4);
  PutText(reinterpret_cast<uint8_t*>(e.name), sizeof(e.name), StoredName(view, nameBlock + 8, 32));
  if (hasSecondName) {
    PutText(reinterpret_cast<uint8_t*>(e.secondName), sizeof(e.secondName),
            StoredName(view, nameBlock + 40, 32));
  }
  return e;
}

IdList16 ReadIdList16(const ImageView& view, uint16_t id, const CountedList& list3) {
  IdList16 r{};
  r.id = id;
  CopyCountedWords(view, list3.at, &r.count, r.values, 4);
  return r;
}

AltRecord20 ReadAltRecord20(const ImageView& view, uint16_t id, uint32_t valueA, uint32_t valueB,
                            uint64_t tail) {
  AltRecord20 r{};
  r.id = id;
  r.valueA = static_cast<uint16_t>(valueA);
  r.valueB = static_cast<uint16_t>(valueB);
  for (int i = 0; i < 3; ++i) r.tail[i] = view.u32(tail + 4 * i);
  return r;
}

}  // namespace modeldata
