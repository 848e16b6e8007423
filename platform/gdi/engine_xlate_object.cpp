#include "gdi/engine_xlate_object.h"

#include <map>
#include <mutex>

namespace winplat::engine {
namespace {

struct XlateTable {
  std::mutex lock;
  std::map<const XLATEOBJ*, const XlateObject*> objects;
};

XlateTable& xlates() {
  static XlateTable* instance = new XlateTable;
  return *instance;
}

}  // namespace

XlateObject::XlateObject(const gdi::ColorFormat& source, const gdi::ColorFormat& target,
                         std::optional<COLORREF> monoBackground)
    : source_(source), target_(target), monoBackground_(monoBackground) {
  static ULONG uniq = 0;
  xo_.iUniq = ++uniq;
  xo_.iSrcType = static_cast<USHORT>(source.mode);
  xo_.iDstType = static_cast<USHORT>(target.mode);
  if (source.indexed()) {
    bool identity = !monoBackground && target.indexed();
    for (ULONG i = 0; i < source.colors.size(); ++i) {
      table_.push_back(translate(i));
      identity = identity && table_.back() == i && target.colors.size() > i && target.colors[i] == source.colors[i];
    }
    xo_.flXlate = XO_TABLE | (identity ? XO_TRIVIAL : 0);
    xo_.cEntries = static_cast<ULONG>(table_.size());
    xo_.pulXlate = table_.data();
  } else if (source == target && !monoBackground) {
    xo_.flXlate = XO_TRIVIAL;
  }
  if (monoBackground) xo_.flXlate |= XO_TO_MONO;
  XlateTable& t = xlates();
  std::lock_guard<std::mutex> guard(t.lock);
  t.objects[&xo_] = this;
}

XlateObject::~XlateObject() {
  XlateTable& t = xlates();
  std::lock_guard<std::mutex> guard(t.lock);
  t.objects.erase(&xo_);
}

ULONG XlateObject::translate(ULONG color) const {
  if (source_.indexed() && color < table_.size()) return table_[color];
  COLORREF rgb = source_.to_rgb(color);
  if (monoBackground_) return rgb == (*monoBackground_ & 0x00FFFFFF) ? 1 : 0;
  return target_.to_device(rgb);
}

const XlateObject* find_xlate(const XLATEOBJ* pxlo) {
  XlateTable& t = xlates();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.objects.find(pxlo);
  return it == t.objects.end() ? nullptr : it->second;
}

}  // namespace winplat::engine
