// A printer the gallery adds for a while: the driver of an installed
// printer with a variant of the colour sample model as its data, to show
// dialogs that neither sample model offers.
#pragma once

#include "failure.h"

#include <string>
#include <utility>
#include <vector>

namespace printhost {

// Each pair: a piece of the sample model's description and what replaces it.
using ModelEdits = std::vector<std::pair<std::string, std::string>>;

// Adds printer and driver `name`: the files of `basePrinter`'s driver, the
// sample model with `edits` as its data file. Fails when a piece to replace
// is missing or a step of the spooler fails.
Status add_variant_printer(const std::u16string& basePrinter, const std::u16string& name, const ModelEdits& edits);

// Deletes the printer and its driver again; what is missing is skipped.
void remove_variant_printer(const std::u16string& name);

}  // namespace printhost
