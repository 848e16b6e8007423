// File mappings: paging-file memory, named mappings shared with a child,
// exclusive names, views and their errors.
#include "kernel/tests/child_helpers.h"

#include <win/windows.h>

#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using winplat::testing::ChildProcessTest;
using winplat::testing::MachineTest;

namespace {

// Exercises mappings that have no file of their own: how views share memory, how long a name
// lives, and which arguments are refused. Named mappings are looked at from three sides: other
// handles in this process, a child program started with run() that reports through its exit code,
// and the files that stand for the names in the machine folder. A mapping and its name last as
// long as a handle or a view holds them, so the order of closing and unmapping is part of what is
// tested. Failure checks set the last error to this sentinel first.
constexpr DWORD kSentinel = 0xDEADBEEF;

// INVALID_HANDLE_VALUE asks for paging-file memory instead of a file, so the size must be given; 0
// is refused. The result is null if the name is already taken.
HANDLE create_named(const char16_t* name, DWORD size = 4096, DWORD protect = PAGE_READWRITE) {
  return CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, protect, 0, size, name);
}

class MappingTest : public ChildProcessTest {
 protected:
  // Holds a file named after each mapping. Tests reach into it to check the permissions and to
  // plant leftovers.
  fs::path names_folder() { return machine().root() / "kernel" / "mappings"; }
};

TEST_F(MappingTest, PagingFileMappingIsOneMemoryForEveryView) {
  SetLastError(kSentinel);
  // Three times 65536, because view offsets must be multiples of 65536 and the second view starts
  // at the second block.
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 3 * 65536, nullptr);
  ASSERT_NE(mapping, nullptr);
  // A successful create clears the last error too; callers on Windows read it after success to
  // learn whether the name existed.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  auto* whole = static_cast<BYTE*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  auto* second = static_cast<BYTE*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 65536, 100));
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(whole[0], 0) << "paging-file memory starts zeroed";
  // The second view begins at offset 65536, so its byte 5 is byte 65541 of the whole mapping.
  whole[65536 + 5] = 0x5A;
  EXPECT_EQ(second[5], 0x5A);
  // The view keeps the mapping after its last handle.
  EXPECT_TRUE(CloseHandle(mapping));
  whole[65536 + 6] = 0xA5;
  EXPECT_EQ(second[6], 0xA5);
  // Any address inside a view unmaps it.
  EXPECT_TRUE(UnmapViewOfFile(second + 10));
  EXPECT_TRUE(UnmapViewOfFile(whole));
  SetLastError(kSentinel);
  // The first unmap removed the view, so the same address no longer lies in one.
  EXPECT_FALSE(UnmapViewOfFile(whole));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ADDRESS));
}

TEST_F(MappingTest, NamedMappingIsSeenAndWrittenByAChild) {
  HANDLE mapping = create_named(u"TRVAJOB0007");
  ASSERT_NE(mapping, nullptr) << GetLastError();
  auto* block = static_cast<DWORD*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(block, nullptr);
  // The parent leaves 41 in the first DWORD and expects the child's 42 in the second. The view is
  // unmapped before the child starts, so the open handle alone has to keep the contents.
  block[0] = 41;
  ASSERT_TRUE(UnmapViewOfFile(block));

  EXPECT_EQ(run(u"WPCHILD.EXE mapping TRVAJOB0007"), 0u);

  block = static_cast<DWORD*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[1], 42u) << "the child's answer";
  UnmapViewOfFile(block);
  CloseHandle(mapping);
  // Same command as before, but with the last handle closed the child finds no mapping and exits
  // with 2.
  EXPECT_EQ(run(u"WPCHILD.EXE mapping TRVAJOB0007"), 2u) << "the name went with the last handle";
}

TEST_F(MappingTest, NamesAreCreatedExclusivelyAndOwnerOnly) {
  HANDLE first = create_named(u"PRECHECK_MAPPING_NAME_00007");
  ASSERT_NE(first, nullptr);
  SetLastError(kSentinel);
  EXPECT_EQ(create_named(u"PRECHECK_MAPPING_NAME_00007"), nullptr)
      << "Windows would hand out the existing mapping here";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // The namespaces prefixes name the same object on this machine; names are
  // case-sensitive, as kernel object names are.
  EXPECT_EQ(create_named(u"Global\\PRECHECK_MAPPING_NAME_00007"), nullptr);
  EXPECT_EQ(create_named(u"Local\\PRECHECK_MAPPING_NAME_00007"), nullptr);
  // Differs from the first name in case alone and must get a mapping of its own.
  HANDLE other = create_named(u"precheck_mapping_name_00007");
  EXPECT_NE(other, nullptr);
  CloseHandle(other);

  // The word struct is needed because a function named stat hides the type.
  struct stat folder {};
  struct stat file {};
  ASSERT_EQ(stat(names_folder().c_str(), &folder), 0);
  ASSERT_EQ(stat((names_folder() / "PRECHECK_MAPPING_NAME_00007").c_str(), &file), 0);
  // The mask drops the file type bits and leaves the permissions: the owner alone may enter the
  // folder or open the file.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(file.st_mode & 0777, 0600u);

  // A view holds the name as well as a handle does.
  void* view = MapViewOfFile(first, FILE_MAP_READ, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  CloseHandle(first);
  // The handle is closed but the view is still mapped, so the name is still taken.
  EXPECT_EQ(create_named(u"PRECHECK_MAPPING_NAME_00007"), nullptr);
  UnmapViewOfFile(view);
  HANDLE again = create_named(u"PRECHECK_MAPPING_NAME_00007");
  EXPECT_NE(again, nullptr) << "the name is free once the last view is gone";
  CloseHandle(again);
}

TEST_F(MappingTest, OpenFindsLiveNamesOnly) {
  SetLastError(kSentinel);
  EXPECT_EQ(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, u"TRVAJOB9999"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(run(u"WPCHILD.EXE mapping TRVAJOB9999"), 2u) << "the broker's 'no mapping' path";

  // A file left behind by a process that died holding the name: nobody
  // holds it, so the name is free.
  HANDLE probe = create_named(u"probe");  // makes the folder
  // Only the folder is wanted. It has to outlast this mapping, since the stale files below are
  // written straight into it.
  CloseHandle(probe);
  { std::ofstream(names_folder() / "TRVAJOB0001") << "stale"; }
  SetLastError(kSentinel);
  // A file in the folder does not make a mapping: without a live holder the open fails as if the
  // name had never existed.
  EXPECT_EQ(OpenFileMappingW(FILE_MAP_READ, FALSE, u"TRVAJOB0001"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  { std::ofstream(names_folder() / "TRVAJOB0002") << "stale"; }
  // Create takes over the abandoned name. If the old contents were kept, the first byte would be
  // the 's' of "stale" and not 0.
  HANDLE fresh = create_named(u"TRVAJOB0002", 8);
  ASSERT_NE(fresh, nullptr);
  auto* bytes = static_cast<BYTE*>(MapViewOfFile(fresh, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[0], 0) << "the leftover's bytes are not the new mapping's";
  UnmapViewOfFile(bytes);
  CloseHandle(fresh);

  // Open in the same process shares the memory.
  HANDLE made = create_named(u"shared", 64);
  HANDLE opened = OpenFileMappingW(FILE_MAP_READ, FALSE, u"shared");
  ASSERT_NE(made, nullptr);
  ASSERT_NE(opened, nullptr);
  auto* w = static_cast<BYTE*>(MapViewOfFile(made, FILE_MAP_WRITE, 0, 0, 0));
  auto* r = static_cast<BYTE*>(MapViewOfFile(opened, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(r, nullptr);
  // Byte 63 is the last of the 64, written through one handle's view and read through the other's.
  w[63] = 9;
  EXPECT_EQ(r[63], 9);
  UnmapViewOfFile(w);
  UnmapViewOfFile(r);
  CloseHandle(made);
  CloseHandle(opened);
}

TEST_F(MappingTest, CreateRejectsWhatWindowsRejects) {
  // The size is sizeHigh * 2^32 + sizeLow, so the commit limit row asks for 0x7FFFFFFF00000000
  // bytes. The row with an unopened handle passes size 0, which would be valid for a file, so the
  // handle is what gets refused.
  struct Row {
    const char* what;
    HANDLE file;
    DWORD protect;
    DWORD sizeHigh;
    DWORD sizeLow;
    const char16_t* name;
    DWORD error;
  } rows[] = {
      {"paging file of size 0", INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, 0, nullptr, ERROR_INVALID_PARAMETER},
      {"no protection", INVALID_HANDLE_VALUE, 0, 0, 16, nullptr, ERROR_INVALID_PARAMETER},
      {"PAGE_NOACCESS", INVALID_HANDLE_VALUE, PAGE_NOACCESS, 0, 16, nullptr, ERROR_INVALID_PARAMETER},
      {"unknown SEC_ bit", INVALID_HANDLE_VALUE, PAGE_READWRITE | 0x00100000, 0, 16, nullptr,
       ERROR_INVALID_PARAMETER},
      {"beyond the commit limit", INVALID_HANDLE_VALUE, PAGE_READWRITE, 0x7FFFFFFF, 0, nullptr,
       ERROR_NOT_ENOUGH_MEMORY},
      {"a folder in the name", INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, 16, u"a\\b", ERROR_BAD_PATHNAME},
      {"a handle that is not open", reinterpret_cast<HANDLE>(0x7FFC), PAGE_READONLY, 0, 0, nullptr,
       ERROR_INVALID_HANDLE},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinel);
    EXPECT_EQ(CreateFileMappingW(row.file, nullptr, row.protect, row.sizeHigh, row.sizeLow, row.name), nullptr)
        << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
  }
}

TEST_F(MappingTest, ViewsRejectWhatWindowsRejects) {
  HANDLE rw = create_named(u"views", 2 * 65536);
  HANDLE ro = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 4096, nullptr);
  // Names the same memory as rw but was opened for reading, so its own access limits the views
  // even though the mapping is PAGE_READWRITE.
  HANDLE readHandle = OpenFileMappingW(FILE_MAP_READ, FALSE, u"views");
  ASSERT_NE(rw, nullptr);
  ASSERT_NE(ro, nullptr);
  ASSERT_NE(readHandle, nullptr);
  // The named mapping is 131072 bytes. Offset 65536 with 65536 bytes ends exactly there, and 65537
  // bytes runs one past it. With 0 bytes a view reaches to the end, which leaves nothing to map
  // when the offset is already 131072.
  struct Row {
    const char* what;
    HANDLE mapping;
    DWORD access;
    DWORD offset;
    SIZE_T bytes;
    DWORD error;  // ERROR_SUCCESS: a view
  } rows[] = {
      {"whole", rw, FILE_MAP_ALL_ACCESS, 0, 0, ERROR_SUCCESS},
      {"second half", rw, FILE_MAP_READ, 65536, 0, ERROR_SUCCESS},
      {"to the last byte", rw, FILE_MAP_READ, 65536, 65536, ERROR_SUCCESS},
      {"copy-on-write of read-only", ro, FILE_MAP_COPY, 0, 0, ERROR_SUCCESS},
      {"unaligned offset", rw, FILE_MAP_READ, 4096, 0, ERROR_MAPPED_ALIGNMENT},
      {"one byte past the end", rw, FILE_MAP_READ, 65536, 65537, ERROR_ACCESS_DENIED},
      {"offset at the end", rw, FILE_MAP_READ, 2 * 65536, 0, ERROR_ACCESS_DENIED},
      {"write to PAGE_READONLY", ro, FILE_MAP_WRITE, 0, 0, ERROR_ACCESS_DENIED},
      {"write through a read handle", readHandle, FILE_MAP_WRITE, 0, 0, ERROR_ACCESS_DENIED},
      {"no access asked", rw, 0, 0, 0, ERROR_INVALID_PARAMETER},
      {"not a mapping", GetCurrentProcess(), FILE_MAP_READ, 0, 0, ERROR_INVALID_HANDLE},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinel);
    void* view = MapViewOfFile(row.mapping, row.access, 0, row.offset, row.bytes);
    if (row.error == ERROR_SUCCESS) {
      EXPECT_NE(view, nullptr) << row.what << ": error " << GetLastError();
      // EXPECT_NE does not stop the test, so a failed row must not go on to unmap null.
      if (view) {
        EXPECT_TRUE(UnmapViewOfFile(view)) << row.what;
      }
    } else {
      EXPECT_EQ(view, nullptr) << row.what;
      EXPECT_EQ(GetLastError(), row.error) << row.what;
    }
  }
  CloseHandle(readHandle);
  CloseHandle(ro);
  CloseHandle(rw);
}

// Runs on the plain machine fixture, as no child is needed. Both views are mapped before the
// write, so the 0 seen through the shared view shows that the copy went private at that moment.
TEST_F(MachineTest, CopyOnWriteViewKeepsItsChangesToItself) {
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, nullptr);
  ASSERT_NE(mapping, nullptr);
  auto* shared = static_cast<BYTE*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
  auto* copy = static_cast<BYTE*>(MapViewOfFile(mapping, FILE_MAP_COPY, 0, 0, 0));
  ASSERT_NE(shared, nullptr);
  ASSERT_NE(copy, nullptr);
  copy[0] = 1;
  EXPECT_EQ(shared[0], 0);
  UnmapViewOfFile(copy);
  UnmapViewOfFile(shared);
  CloseHandle(mapping);
}

}  // namespace
