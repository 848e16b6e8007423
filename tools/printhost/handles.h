// Owners of the spooler and GDI handles printhost opens.
#pragma once

#include <win/windows.h>

#include <utility>

namespace printhost {

// A printer handle from OpenPrinterW or AddPrinterW, closed with
// ClosePrinter (printer handles are not kernel handles).
class PrinterHandle {
 public:
  PrinterHandle() = default;
  explicit PrinterHandle(HANDLE h) : h_(h) {}
  ~PrinterHandle() { reset(); }
  PrinterHandle(PrinterHandle&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  PrinterHandle& operator=(PrinterHandle&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
  }
  PrinterHandle(const PrinterHandle&) = delete;
  PrinterHandle& operator=(const PrinterHandle&) = delete;

  HANDLE get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  // Where OpenPrinterW stores the handle.
  HANDLE* put() {
    reset();
    return &h_;
  }
  void reset() {
    if (h_) ClosePrinter(h_);
    h_ = nullptr;
  }

 private:
  HANDLE h_ = nullptr;
};

// A printer DC from CreateDCW. DeleteDC ends a job still running on it as
// AbortDoc does, so an early return never leaves a job behind.
class DcHandle {
 public:
  explicit DcHandle(HDC dc) : dc_(dc) {}
  ~DcHandle() {
    if (dc_) DeleteDC(dc_);
  }
  DcHandle(const DcHandle&) = delete;
  DcHandle& operator=(const DcHandle&) = delete;

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  // Deletes the DC now; false (last error set) when DeleteDC fails.
  bool close() {
    HDC dc = std::exchange(dc_, nullptr);
    return dc == nullptr || DeleteDC(dc);
  }

 private:
  HDC dc_ = nullptr;
};

}  // namespace printhost
