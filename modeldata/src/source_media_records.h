// Output records built from a paper-source or media-type record (items 22,
// 24 and the sources nested in item 26 groups).
//
// Stored record: u32 id; u32 name id; u32 x4 at 8; u32 x2 at 24; u32 value
// at 32; counted list 1 at 36; u32 value; counted list 2; [0x0109] name
// block; [0x011A] counted list 3; [0x0122] u32 x3; sources from 0x0123:
// char[32] name A, char[32] name B. Nested sources from 0x0125 carry one
// more u32 at 8, which moves every later field by 4.
#pragma once

#include "image_view.h"
#include "record_layouts.h"

#include <modeldata/model_records.h>

namespace modeldata {

SourceRecord ReadSourceRecord(const ImageView& view, uint64_t rec, SourceMediaKind kind);
MediaRecord ReadMediaRecord(const ImageView& view, uint64_t rec);
SourceNamesRecord ReadSourceNames(const ImageView& view, uint64_t rec, SourceMediaKind kind);
AltRecord20 ReadSourceMediaAlt(const ImageView& view, uint64_t rec, SourceMediaKind kind);

}  // namespace modeldata
