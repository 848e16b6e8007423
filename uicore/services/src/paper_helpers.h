// Paper questions that the revision and the pages share.
#pragma once

#include "working_devmode.h"

#include <uicore/model_context.h>

#include <win/types.h>

namespace uicore {

// Paper ids from here up are the user's own papers.
inline constexpr WORD kFirstUserPaperId = 456;

// Width and length in 0.1 mm of a standard paper (its paper-size record);
// both outputs are 0 before the lookup. 0, with the outputs untouched, for
// a NULL argument and for paper ids 0, 256 and from 456 up; 0 with both
// outputs 0 when the model has no record of the id.
int GetStandardPaperSize(const ModelContext* context, WORD paperId, short* width, short* length);

// The model's default paper for inch or metric countries; 1 (Letter) when
// the model does not say.
WORD GetDefaultPaperId(const ModelContext* context, int metric);

// The largest custom width and length (0.1 mm) of the model's custom-size
// range, and with `extended` of its extended range too; FALSE when the
// model has none of them.
BOOL GetMaxCustomPaperSize(const ModelContext* context, short* width, short* length, int extended);

class CCustomPaperList;

// A custom document paper larger than anything the model can feed is
// printed fitted to the model's default paper: the output paper is set
// (when the model offers fitting and none is set yet). Standard papers are
// never larger than the model.
void SetOutputPaperForOversizePaper(HANDLE printer, const ModelContext* context, const CCustomPaperList* papers,
                                    WorkingDevmode* devmode);

}  // namespace uicore
