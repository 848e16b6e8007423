// Share modes between the open file handles of this process.
//
// Windows checks a new open against every open handle of the same file:
// the new access must be allowed by each handle's share mode and each
// handle's access by the new share mode. Opens that ask for no data
// access (attributes only) are not checked and do not constrain others.
#pragma once

#include "kernel/file_object.h"

#include <mutex>

namespace winplat::file_share {

// Held from the check to the registration of a new handle, so that two
// opens cannot both pass the check. Recursive: a FileObject that dies
// while the lock is held unregisters itself.
std::unique_lock<std::recursive_mutex> lock();

// Whether an open with this access and share mode may join the open
// handles of the file. Call with lock() held.
bool admits(const FileId& id, DWORD access, DWORD share);

// Registers an open handle's object (call with lock() held) and removes
// it again (from the object's destructor).
void add(const FileObject* file);
void remove(const FileObject* file);

}  // namespace winplat::file_share
