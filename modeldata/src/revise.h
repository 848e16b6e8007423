// Revision of a device mode that arrives from outside: every field the
// model cannot print falls back to its default.
#pragma once

#include "devmode_access.h"
#include "system_facts.h"

#include <modeldata/model_data.h>
#include <win/devmode.h>
#include <win/errors.h>

namespace modeldata {

// The body of mdReviseDevmode: mode 1 writes the defaults into out, mode 2
// revises `in` into out; any other mode is 50 and out is not touched.
DWORD ReviseDevmode(const ModelData* image, const DEVMODEA* in, DEVMODEA* out, DWORD mode,
                    const SystemFacts& facts);

// Mode 2. 87 for a missing device mode or private parts that differ in
// size or are neither 908 nor 1100 bytes; 14 without memory for the work
// block; the error of the defaults; else 0.
DWORD ReviseDevmodeFields(const ModelData* image, const DEVMODEA* in, DEVMODEA* out,
                          const SystemFacts& facts);

// 1 when the model has the paper source (a source record, or one of the
// first four nested sources of a tray group), else 0.
int IsValidPaperSource(const ModelData* image, uint16_t source);
// 1 when the model has the media type (matched on its low 16 bits).
int IsValidMediaType(const ModelData* image, uint32_t media);
// 0 invalid, 1 a standard paper, 2 a custom size within a custom range.
int CheckPaperSize(const ModelData* image, uint16_t paperId, int16_t width, int16_t length);

// What the field revisions share.
struct ReviseContext {
  const ModelData* image;
  AnsiDevmode in;        // the caller's device mode (a private copy)
  AnsiDevmode out;       // the device mode being written
  AnsiDevmode defaults;  // the model's defaults, made in the work block
  const SystemFacts& facts;
  bool inSigned;         // in's private part carries the signature
};

void RevisePublicFields(const ReviseContext& r);
void RevisePrivateFields(const ReviseContext& r);

}  // namespace modeldata
