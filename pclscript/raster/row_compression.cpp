#include "raster/row_compression.h"

#include <win/windows.h>

#include <cstdint>
#include <cstring>

namespace pclscript {
namespace {

constexpr DWORD kMaxLiteral = 128;   // bytes of one literal run
constexpr DWORD kMaxRepeatExtra = 127;  // extra copies of one repeat run (128 in all)
constexpr DWORD kMaxDeltaRun = 8;    // replacement bytes of one delta command
constexpr DWORD kOffsetEscape = 31;  // command offset field: more offset follows
constexpr DWORD kExtensionMore = 255;  // extension byte: more offset follows

BYTE* allocZeroed(DWORD bytes) {
  return static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes));
}

void freeBlock(BYTE*& block) {
  if (block != nullptr) HeapFree(GetProcessHeap(), 0, block);
  block = nullptr;
}

// Writes the command of one delta run; returns the bytes written.
DWORD writeDeltaCommand(BYTE* out, const BYTE* row, DWORD pos, DWORD n, DWORD last) {
  DWORD w = 0;
  const DWORD offset = pos - last;
  const BYTE countBits = static_cast<BYTE>((n - 1) << 5);
  if (offset < kOffsetEscape) {
    out[w++] = static_cast<BYTE>(countBits | offset);
  } else {
    out[w++] = static_cast<BYTE>(countBits | kOffsetEscape);
    DWORD d = offset - kOffsetEscape;
    if (d >= kExtensionMore) {
      for (DWORD k = d / kExtensionMore; k > 0; --k) out[w++] = static_cast<BYTE>(kExtensionMore);
      d %= kExtensionMore;
    }
    out[w++] = static_cast<BYTE>(d);
  }
  std::memcpy(out + w, row + pos, n);
  return w + n;
}

}  // namespace

DWORD rowCompressorOutputSize(DWORD rowBytes) {
  // Delta worst case 2 + n + ceil(n / 8) (extension bytes only replace
  // longer gaps); RLE about 4 n / 3 (a literal byte, then a two-byte
  // repeat, over and over). Both fit 2 n from 4 bytes up, with room for
  // the delta encoder's whole-word store past its last command.
  return 2 * rowBytes + 16;
}

int initRowCompressor(RowCompressor* compressor, DWORD rowBytes, DWORD method) {
  if (compressor == nullptr || rowBytes == 0) return 0;
  *compressor = RowCompressor{};
  compressor->RowBytes = rowBytes;
  compressor->Method = method;
  const DWORD outSize = rowCompressorOutputSize(rowBytes);
  if ((method & kCompressRle) != 0) {
    compressor->RleOut = allocZeroed(outSize);
    compressor->Output = compressor->RleOut;
    return compressor->RleOut != nullptr ? 1 : 0;
  }
  if ((method & kCompressDeltaRow) != 0) {
    compressor->SeedRow = allocZeroed(rowBytes);
    if (compressor->SeedRow == nullptr) return 0;
    compressor->DeltaOut = allocZeroed(outSize);
    if (compressor->DeltaOut == nullptr) {
      freeBlock(compressor->SeedRow);
      return 0;
    }
    compressor->Output = compressor->DeltaOut;
  }
  return 1;
}

const BYTE* compressRow(DriverPdev*, RowCompressor* compressor, const BYTE* row, DWORD length,
                        DWORD* outLength, WORD* outMethod) {
  if (compressor == nullptr || row == nullptr || length != compressor->RowBytes) return nullptr;
  compressor->LastMethod = kLastMethodNone;
  const BYTE* result = row;
  DWORD resultLength = length;
  if ((compressor->Method & kCompressRle) != 0) {
    rleCompressRow(row, compressor->RleOut, length, &resultLength);
    compressor->LastMethod = kLastMethodRle;
    result = compressor->RleOut;
  } else if ((compressor->Method & kCompressDeltaRow) != 0) {
    if (!deltaRowCompressRow(row, compressor->SeedRow, compressor->DeltaOut, length, &resultLength)) return nullptr;
    compressor->LastMethod = kLastMethodDeltaRow;
    result = compressor->DeltaOut;
  }
  if (outLength != nullptr) *outLength = resultLength;
  if (outMethod != nullptr) *outMethod = compressor->LastMethod;
  return result;
}

void freeRowCompressor(RowCompressor* compressor) {
  if (compressor == nullptr) return;
  freeBlock(compressor->RleOut);
  freeBlock(compressor->DeltaOut);
  freeBlock(compressor->SeedRow);
  compressor->Output = nullptr;
}

namespace {

uint64_t load64(const BYTE* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

// The index of the first zero byte of v (v has one), rows being read
// little-endian so that the lowest byte is the first.
DWORD firstZeroByte(uint64_t v) {
  const uint64_t zero = (v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull;
  return static_cast<DWORD>(__builtin_ctzll(zero) / 8);
}
bool hasZeroByte(uint64_t v) { return ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) != 0; }

// The first k >= from with row[k] == row[k + 1], or length - 1 when none.
DWORD nextPair(const BYTE* row, DWORD from, DWORD length) {
  DWORD k = from;
  while (k + 9 <= length) {
    const uint64_t pairs = load64(row + k) ^ load64(row + k + 1);
    if (hasZeroByte(pairs)) return k + firstZeroByte(pairs);
    k += 8;
  }
  for (; k + 1 < length; ++k)
    if (row[k] == row[k + 1]) return k;
  return length - 1;
}

// How many bytes from `from` on equal row[from].
DWORD runLength(const BYTE* row, DWORD from, DWORD length) {
  const uint64_t fill = 0x0101010101010101ull * row[from];
  DWORD k = from + 1;
  while (k + 8 <= length) {
    const uint64_t diff = load64(row + k) ^ fill;
    if (diff != 0) return k + static_cast<DWORD>(__builtin_ctzll(diff) / 8) - from;
    k += 8;
  }
  while (k < length && row[k] == row[from]) ++k;
  return k - from;
}

// The first k >= from where the row differs from the seed, or length.
DWORD nextChange(const BYTE* row, const BYTE* seed, DWORD from, DWORD length) {
  DWORD k = from;
  while (k + 8 <= length) {
    const uint64_t diff = load64(row + k) ^ load64(seed + k);
    if (diff != 0) return k + static_cast<DWORD>(__builtin_ctzll(diff) / 8);
    k += 8;
  }
  while (k < length && row[k] == seed[k]) ++k;
  return k;
}

// Literal bytes in runs of at most 128.
DWORD writeLiterals(BYTE* out, const BYTE* bytes, DWORD n) {
  DWORD w = 0;
  while (n > 0) {
    const DWORD k = n < kMaxLiteral ? n : kMaxLiteral;
    out[w++] = static_cast<BYTE>(k - 1);
    std::memcpy(out + w, bytes, k);
    w += k;
    bytes += k;
    n -= k;
  }
  return w;
}

}  // namespace

// Runs of two or more equal bytes are repeats (128 at most each; a single
// byte left over by that limit opens the following literal), the other
// bytes literals of at most 128.
int rleCompressRow(const BYTE* row, BYTE* output, DWORD length, DWORD* outLength) {
  DWORD w = 0;
  DWORD i = 0;
  while (i < length) {
    // Literal bytes up to the next pair of equal bytes.
    const DWORD literalStart = i;
    DWORD pair = i + 1 < length ? nextPair(row, i, length) : length - 1;
    const bool runFollows = pair + 1 < length && row[pair] == row[pair + 1];
    const DWORD literalEnd = runFollows ? pair : length;
    w += writeLiterals(output + w, row + literalStart, literalEnd - literalStart);
    i = literalEnd;
    if (i >= length) break;
    DWORD run = runLength(row, i, length);
    while (run >= 2) {
      const DWORD k = run < kMaxRepeatExtra + 1 ? run : kMaxRepeatExtra + 1;
      output[w++] = static_cast<BYTE>(-static_cast<int>(k - 1));
      output[w++] = row[i];
      i += k;
      run -= k;
    }
    // A single byte left of a long run joins the literal that follows.
    if (run == 1) {
      const DWORD next = i + 1 < length ? nextPair(row, i + 1, length) : length - 1;
      const bool another = next + 1 < length && row[next] == row[next + 1];
      const DWORD end = another ? next : length;
      w += writeLiterals(output + w, row + i, end - i);
      i = end;
    }
  }
  *outLength = w;
  return 1;
}

namespace {

// Bit k set when byte k of the word (the k-th byte of the row) is not 0.
unsigned nonZeroBytes(uint64_t v) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const uint64_t high = (v | ((v & kLow7) + kLow7)) & 0x8080808080808080ull;
  return static_cast<unsigned>(((high >> 7) * 0x0102040810204080ull) >> 56);
}

// The delta commands of one row, in the order they are sent.
class DeltaWriter {
 public:
  DeltaWriter(const BYTE* row, BYTE* output) : row_(row), out_(output) {}
  DWORD written() const { return w_; }

  // A run of n (1..8) changed bytes at pos; false when the commands no
  // longer fit their 2-byte count.
  bool add(DWORD pos, DWORD n, bool wordReadable) {
    if (wordReadable && pos - last_ < kOffsetEscape) {
      // The usual case: a one-byte command, then all eight bytes stored at
      // once (the output has room past the last command).
      out_[w_++] = static_cast<BYTE>((n - 1) << 5 | (pos - last_));
      std::memcpy(out_ + w_, row_ + pos, sizeof(uint64_t));
      w_ += n;
    } else {
      w_ += writeDeltaCommand(out_ + w_, row_, pos, n, last_);
    }
    last_ = pos + n;
    return fits();
  }

  // A run of n changed bytes that ends inside the row word `word` read at
  // pos - from, its bytes taken from the word; the caller asks fits().
  void addFromWord(DWORD pos, DWORD n, uint64_t word, unsigned from) {
    if (pos - last_ < kOffsetEscape) {
      out_[w_++] = static_cast<BYTE>((n - 1) << 5 | (pos - last_));
      const uint64_t bytes = word >> (8 * from);  // rows are read little-endian
      std::memcpy(out_ + w_, &bytes, sizeof(bytes));
      w_ += n;
    } else {
      w_ += writeDeltaCommand(out_ + w_, row_, pos, n, last_);
    }
    last_ = pos + n;
  }

  bool fits() const { return w_ - 2 <= kMaxDeltaCommandBytes; }

 private:
  const BYTE* row_;
  BYTE* out_;
  DWORD w_ = 2;
  DWORD last_ = 0;
};

}  // namespace

int deltaRowCompressRow(const BYTE* row, BYTE* seed, BYTE* output, DWORD length, DWORD* outLength) {
  output[0] = output[1] = 0;
  DeltaWriter commands(row, output);
  // Word by word: each run of changed bytes is one command of eight bytes
  // at most, ended by the first byte equal to the seed. A run that ends
  // inside its word is taken from the word's mask; one that reaches the
  // word's end is measured again from its own start.
  DWORD i = 0;
  bool fits = true;
  while (fits && i + kMaxDeltaRun <= length) {
    const uint64_t word = load64(row + i);
    const uint64_t diff = word ^ load64(seed + i);
    if (diff == 0) {
      i += kMaxDeltaRun;
      continue;
    }
    unsigned changed = nonZeroBytes(diff);
    if (changed == 0xFF) {
      // The whole word changed: one command of eight bytes.
      fits = commands.add(i, kMaxDeltaRun, true);
      i += kMaxDeltaRun;
      continue;
    }
    DWORD next = i + kMaxDeltaRun;
    while (changed != 0) {
      const unsigned from = static_cast<unsigned>(__builtin_ctz(changed));
      const unsigned run = static_cast<unsigned>(__builtin_ctz(~(changed >> from)));
      if (from + run == kMaxDeltaRun) {
        next = i + from;
        break;
      }
      commands.addFromWord(i + from, run, word, from);
      changed &= changed + (1u << from);  // the lowest run of ones cleared
    }
    fits = commands.fits();
    if (!fits || next == i + kMaxDeltaRun) {
      i = next;
      continue;
    }
    // The run at `next` reaches the end of its word.
    DWORD n = 1;
    if (next + kMaxDeltaRun <= length) {
      const uint64_t d = load64(row + next) ^ load64(seed + next);
      n = hasZeroByte(d) ? firstZeroByte(d) : kMaxDeltaRun;
    } else {
      while (next + n < length && row[next + n] != seed[next + n]) ++n;
    }
    fits = commands.add(next, n, next + kMaxDeltaRun <= length);
    i = next + n;
  }
  // The last bytes, fewer than a word.
  for (i = fits ? nextChange(row, seed, i, length) : length; i < length; i = nextChange(row, seed, i, length)) {
    DWORD n = 1;
    while (n < kMaxDeltaRun && i + n < length && row[i + n] != seed[i + n]) ++n;
    if (!commands.add(i, n, false)) {
      fits = false;
      break;
    }
    i += n;
  }
  // Rows this long would need a count the 2-byte field cannot hold;
  // sending a wrong count would leave the printer's seed behind ours.
  if (!fits) {
    output[0] = output[1] = 0;
    *outLength = 2;
    return 0;
  }
  const DWORD w = commands.written();
  const DWORD count = w - 2;
  if (count > 0) {
    output[0] = static_cast<BYTE>(count & 0xFF);
    output[1] = static_cast<BYTE>(count >> 8);
    std::memcpy(seed, row, length);
  }
  *outLength = w;
  return 1;
}

}  // namespace pclscript
