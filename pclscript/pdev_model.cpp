#include "pdev_model.h"

#include "binding/model_query.h"

namespace pclscript {
namespace {

model::Answer copyOf(const ModelInfo& info) {
  if (!info) return {};
  return model::Answer(info.data(), info.data() + info.size());
}

}  // namespace

model::Query modelQueryOf(DriverPdev* pdev) {
  return [pdev](uint16_t id, uint16_t index, uint32_t kind) {
    return copyOf(pdevModelItem(pdev, id, index, kind));
  };
}

model::Answer enumerateModel(DriverPdev* pdev, int kind) {
  if (pdev->ModelData == nullptr || pdev->UiLibrary == nullptr) return {};
  return copyOf(enumModelInfo(pdev->UiLibrary, pdev->ModelData, pdev->Printer, kind));
}

}  // namespace pclscript
