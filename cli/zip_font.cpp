/*
 * Unpacks the first entry of a zip archive held in memory, through minizip reading from callbacks
 * instead of a file. `unzipFirstFile` passes a `MemoryArchive` as the callbacks' `opaque`;
 * `openMemory` hands it back as the stream, so reads, seeks and tells share its one position. The
 * entry's method is checked before it is opened, then it is inflated chunk by chunk under the
 * caller's limit, and closing it checks the result. Failures come back as an `Error` whose text
 * completes a message about the font.
 */
#include "cli/zip_font.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace quillon::cli {

namespace {

// The archive is already in memory (read once, size-checked), so the zip reader is given
// callbacks over that buffer instead of a file name.
struct MemoryArchive {
  std::string_view bytes;
  // Never passes `bytes.size()`: a read advances it by no more than what is left, and a seek
  // beyond the end is refused.
  ZPOS64_T at = 0;
};

voidpf openMemory(voidpf opaque, const void*, int mode) {
  return (mode & ZLIB_FILEFUNC_MODE_WRITE) ? nullptr : opaque;
}

// Near the end this gives a short count, and at the end 0: with 10 bytes, `at` 8 and `size` 4, it
// copies 2 and leaves `at` at 10.
uLong readMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* archive = static_cast<MemoryArchive*>(stream);
  const ZPOS64_T left =
      archive->bytes.size() - std::min<ZPOS64_T>(archive->at, archive->bytes.size());
  const uLong count = static_cast<uLong>(std::min<ZPOS64_T>(size, left));
  std::memcpy(buffer, archive->bytes.data() + archive->at, count);
  archive->at += count;
  return count;
}

uLong writeMemory(voidpf, voidpf, const void*, uLong) {
  return 0;
}

ZPOS64_T tellMemory(voidpf, voidpf stream) {
  return static_cast<MemoryArchive*>(stream)->at;
}

long seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* archive = static_cast<MemoryArchive*>(stream);
  ZPOS64_T base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
    base = archive->at;
  } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
    base = archive->bytes.size();
  }
  // Testing `offset` alone first keeps the sum from wrapping: past that test both terms are at
  // most the archive's size. A refused seek leaves the position as it was.
  if (offset > archive->bytes.size() || base + offset > archive->bytes.size()) {
    return -1;
  }
  archive->at = base + offset;
  return 0;
}

// Nothing to release: the `MemoryArchive` is a local of `unzipFirstFile` and the bytes belong to
// its caller.
int closeMemory(voidpf, voidpf) {
  return 0;
}

int errorOfMemory(voidpf, voidpf) {
  return 0;
}

// The names of the methods fonts in the wild are packed with.
std::string methodName(uLong method) {
  switch (method) {
    case 12:
      return "bzip2 (method 12)";
    case 14:
      return "LZMA (method 14)";
    case 93:
      return "Zstandard (method 93)";
    case 95:
      return "XZ (method 95)";
    default:
      return "compression method " + std::to_string(method);
  }
}

struct ZipCloser {
  void operator()(void* zip) const { unzClose(zip); }
};

}  // namespace

bool isZipArchive(std::string_view bytes) {
  return bytes.starts_with(std::string_view("PK\x03\x04", 4));
}

Result<std::string> unzipFirstFile(std::string_view archive, std::size_t limit) {
  const Error damaged{"the zip archive is damaged or uses a method that cannot be unpacked"};
  MemoryArchive memory{archive};
  zlib_filefunc64_def callbacks{};
  callbacks.zopen64_file = openMemory;
  callbacks.zread_file = readMemory;
  callbacks.zwrite_file = writeMemory;
  callbacks.ztell64_file = tellMemory;
  callbacks.zseek64_file = seekMemory;
  callbacks.zclose_file = closeMemory;
  callbacks.zerror_file = errorOfMemory;
  callbacks.opaque = &memory;
  // The name is only a label, since `openMemory` ignores it. `zip` is declared after `memory`, so
  // it is closed first, while the callbacks' stream still exists.
  std::unique_ptr<void, ZipCloser> zip(unzOpen2_64("font", &callbacks));
  if (!zip || unzGoToFirstFile(zip.get()) != UNZ_OK) {
    return damaged;
  }
  // The reader hands on an entry of another method still packed, which would then be taken
  // for a font with a bad header.
  unz_file_info64 entry{};
  if (unzGetCurrentFileInfo64(zip.get(), &entry, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    return damaged;
  }
  if (entry.compression_method != 0 && entry.compression_method != Z_DEFLATED) {
    return Error{"the font in the zip archive is packed with " +
                 methodName(entry.compression_method) +
                 ", which is not supported: only stored and deflated entries can be unpacked"};
  }
  if (unzOpenCurrentFile(zip.get()) != UNZ_OK) {
    return damaged;
  }
  std::string text;
  char chunk[65536];
  while (true) {
    const int got = unzReadCurrentFile(zip.get(), chunk, sizeof chunk);
    if (got < 0) {
      unzCloseCurrentFile(zip.get());
      return damaged;
    }
    // 0 means the entry has been read to its end, which minizip needs before closing can compare
    // the checksum.
    if (got == 0) {
      break;
    }
    // Checked before appending, so `text` never exceeds `limit`, whatever size the entry's header
    // claims. An entry of exactly `limit` bytes still passes.
    if (text.size() + static_cast<std::size_t>(got) > limit) {
      unzCloseCurrentFile(zip.get());
      return Error{"the font in the zip archive unpacks to more than " +
                   std::to_string(limit >> 20) + " MB, far more than any font"};
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
  // A bad checksum shows when the file is closed.
  if (unzCloseCurrentFile(zip.get()) != UNZ_OK) {
    return damaged;
  }
  return text;
}

}  // namespace quillon::cli
