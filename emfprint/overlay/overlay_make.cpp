// Making an overlay: the section's first page is kept as an overlay file
// in the user's folder instead of being printed.
//
// The file is written whole to a temporary name in the folder and then
// renamed over the target, so an existing overlay is never left cut short.
// An existing overlay is the user's work: it is replaced only after the
// user said so (whether or not the request's ask flag is set), or the new
// overlay gets another name.
#include "common/messages.h"
#include "common/module_state.h"
#include "common/user_folder.h"
#include "impose/print_section.h"
#include "k9ptem_ids.h"
#include "overlay/overlay_file.h"
#include "overlay/overlay_name.h"
#include "spool/job_reader.h"
#include "spool/replay_request.h"

#include <cstdio>
#include <vector>

namespace emfprint {
namespace {

enum class WriteResult { kOk, kExists, kNoFolder, kFailed };

// Temporary names tried before giving up.
constexpr int kTemporaryNames = 0x10000;

WriteResult writeOverlay(const std::string& folder, const std::string& path, const std::vector<uint8_t>& bytes,
                         bool replace) {
  std::string temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int k = 0; k < kTemporaryNames && file == INVALID_HANDLE_VALUE; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "~pol%04X.tmp", k);
    temporary = folder + name;
    file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_PATH_NOT_FOUND) return WriteResult::kNoFolder;
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return WriteResult::kFailed;
    }
  }
  if (file == INVALID_HANDLE_VALUE) return WriteResult::kFailed;
  DWORD written = 0;
  const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                     written == bytes.size();
  CloseHandle(file);
  if (whole && MoveFileExA(temporary.c_str(), path.c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0)) {
    return WriteResult::kOk;
  }
  const DWORD error = GetLastError();
  DeleteFileA(temporary.c_str());
  if (whole && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) return WriteResult::kExists;
  return WriteResult::kFailed;
}

// An overlay file of that name (a folder of that name is no overlay to
// replace; writing over it fails).
bool exists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Fills the name into the "already exists" question.
std::string existsQuestion(const std::string& name) {
  std::string text = LoadEmfString(IDS_OVERLAY_NAME_EXISTS);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

bool replaceAllowed(const DevmodeBlock& settings, const std::string& name) {
  const int answer = settings.is1100() ? ShowEmfBox(existsQuestion(name), IDS_MAKE_OVERLAY,
                                                    MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)
                                       : printEmfMessage(kMsgOverlayExists);
  return answer == IDYES;
}

bool pageBytes(HENHMETAFILE emf, std::vector<uint8_t>* bytes) {
  const UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
  if (size == 0) return false;
  bytes->resize(size);
  return GetEnhMetaFileBits(emf, size, bytes->data()) == size;
}

BOOL failed() {
  printEmfMessage(kMsgOverlayCreateFailed);
  return FALSE;
}

}  // namespace

BOOL PrintSection::makeOverlay() {
  if (!SelectPage(first_ + 1)) return failed();
  const DevmodeBlock* settings = OverlayDevmode();
  std::string name = settings != nullptr ? std::string(settings->priv().OverlayMakeName()) : std::string();
  if (!IsSafeOverlayName(name)) return failed();
  HENHMETAFILE emf = reader_.GetPageEmf(first_ + 1);
  std::vector<uint8_t> emfBytes;
  if (emf == nullptr || !pageBytes(emf, &emfBytes)) return failed();
  const DEVMODEA* dm = current_->dm();
  const OverlayPaper paper{static_cast<WORD>(dm->dmPaperSize), static_cast<WORD>(dm->dmPaperWidth),
                           static_cast<WORD>(dm->dmPaperLength), static_cast<WORD>(dm->dmOrientation)};
  const std::vector<uint8_t> file =
      BuildOverlayFile(paper, osVersionWord(), ByteSpan(emfBytes.data(), emfBytes.size()));

  const std::string& folder = reader_.GetFolder();
  bool replace = false;
  bool folderMade = false;
  for (;;) {
    const std::string path = OverlayPath(folder, name);
    if (!replace && exists(path)) {
      if (replaceAllowed(*settings, name)) {
        replace = true;
      } else {
        if (AskOverlayName(&name) != IDOK || !IsSafeOverlayName(name)) return FALSE;
        continue;
      }
    }
    switch (writeOverlay(folder, path, file, replace)) {
      case WriteResult::kOk:
        return TRUE;
      case WriteResult::kExists:
        // Made meanwhile: asked about like any existing one. Something
        // else of that name (a folder) cannot be written over.
        if (!exists(path)) return failed();
        continue;
      case WriteResult::kNoFolder:
        if (folderMade || !createFolderPath(folder)) return failed();
        folderMade = true;
        continue;
      case WriteResult::kFailed:
        return failed();
    }
  }
}

}  // namespace emfprint
