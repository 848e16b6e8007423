// The memory of one file mapping, as this process holds it.
//
// A Section is shared by the handles of the mapping and by its views; it
// ends with the last of them, and with it this process's hold of the name.
#pragma once

#include "kernel/handles.h"
#include "kernel/host_fd.h"
#include "kernel/mapping_names.h"

#include <win/types.h>

#include <cstdint>
#include <memory>

namespace winplat::mapping {

class Section {
 public:
  // An unnamed section over a descriptor of its own.
  Section(HostFd fd, uint64_t size, DWORD protect) : size_(size), protect_(protect) {
    named_.fd = std::move(fd);
    named_.size = size;
  }
  // A named section; its name is released when the section ends.
  Section(NamedFile named, DWORD protect) : named_(std::move(named)), size_(named_.size), protect_(protect) {}
  ~Section() {
    if (!named_.path.empty()) release_named(named_);
  }
  Section(const Section&) = delete;
  Section& operator=(const Section&) = delete;

  int fd() const { return named_.fd.get(); }
  uint64_t size() const { return size_; }
  // The page protection it was created with (PAGE_READONLY, ...).
  DWORD protect() const { return protect_; }

 private:
  NamedFile named_;  // path empty for an unnamed section
  uint64_t size_;
  DWORD protect_;
};

// What a mapping handle refers to: the section and the access the handle
// was given (FILE_MAP_* bits; creation gives all).
class MappingHandle : public KernelObject {
 public:
  MappingHandle(std::shared_ptr<Section> section, DWORD access)
      : KernelObject(ObjectKind::Mapping), section_(std::move(section)), access_(access) {}
  const std::shared_ptr<Section>& section() const { return section_; }
  DWORD access() const { return access_; }

 private:
  std::shared_ptr<Section> section_;
  DWORD access_;
};

}  // namespace winplat::mapping
