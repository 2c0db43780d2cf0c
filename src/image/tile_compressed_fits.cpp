// Tile-compressed FITS expansion through cfitsio, into memory and then onto disk atomically.
#include "image/tile_compressed_fits.h"

#include <fitsio.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "core/atomic_file_writer.h"

namespace {

struct FitsCloser {
  void operator()(fitsfile* f) const {
    int status = 0;
    fits_close_file(f, &status);
  }
};
using FitsFilePtr = std::unique_ptr<fitsfile, FitsCloser>;

std::string StatusText(int status) {
  char text[FLEN_STATUS] = {0};
  fits_get_errstatus(status, text);
  return text;
}

// funpack's pass: each HDU decompressed or copied and summed, then the primary summed again (its
// cards may have changed while the file was made). Counts the images decompressed.
void ExpandHDUs(fitsfile* in, fitsfile* out, int* decompressed, int* status) {
  while (*status == 0) {
    if (fits_is_compressed_image(in, status)) {
      fits_img_decompress(in, out, status);
      ++*decompressed;
    } else {
      fits_copy_hdu(in, out, 0, status);
    }
    fits_write_chksum(out, status);
    fits_movrel_hdu(in, 1, nullptr, status);
  }
  if (*status == END_OF_FILE) *status = 0;
  fits_movabs_hdu(out, 1, nullptr, status);
  fits_write_chksum(out, status);
}

// A little more than the expanded file will take: every image at its full size, every other HDU
// as it is, and room for each header to grow. The file is made in a buffer of this size, so that
// it is not moved and cleared again and again while it grows.
size_t ExpandedSizeBound(fitsfile* in, int* status) {
  constexpr LONGLONG kHeaderRoom = 2880 * 16;
  int count = 0;
  LONGLONG total = 0;
  fits_get_num_hdus(in, &count, status);
  for (int hdu = 1; hdu <= count && *status == 0; ++hdu) {
    fits_movabs_hdu(in, hdu, nullptr, status);
    LONGLONG headStart = 0, dataStart = 0, dataEnd = 0;
    fits_get_hduaddrll(in, &headStart, &dataStart, &dataEnd, status);
    total += kHeaderRoom + (dataEnd - headStart);
    if (fits_is_compressed_image(in, status)) {
      int bitpix = 0, naxis = 0;
      LONGLONG axes[9] = {0};
      fits_get_img_paramll(in, 9, &bitpix, &naxis, axes, status);
      LONGLONG bytes = std::abs(bitpix) / 8;
      for (int axis = 0; axis < std::min(naxis, 9); ++axis) bytes *= axes[axis];
      total += bytes;
    }
  }
  fits_movabs_hdu(in, 1, nullptr, status);
  return *status == 0 ? static_cast<size_t>(total) : 0;
}

// The length in bytes of the open file: the end of its last HDU.
LONGLONG FileLength(fitsfile* f, int* status) {
  int count = 0;
  LONGLONG headStart = 0, dataStart = 0, dataEnd = 0;
  fits_get_num_hdus(f, &count, status);
  fits_movabs_hdu(f, count, nullptr, status);
  fits_get_hduaddrll(f, &headStart, &dataStart, &dataEnd, status);
  return dataEnd;
}

}  // namespace

bool ExpandTileCompressedFITS(const std::string& input, const std::string& output, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  int status = 0;
  fitsfile* raw = nullptr;
  // The disk-file form takes the path as it is, without cfitsio's extended file-name syntax.
  fits_open_diskfile(&raw, input.c_str(), READONLY, &status);
  FitsFilePtr in(raw);
  if (status != 0) {
    fits_clear_errmsg();
    return fail("cannot open " + input + ": " + StatusText(status));
  }

  // The expanded file is made in memory; cfitsio grows the buffer with realloc if it must.
  size_t bufferSize = ExpandedSizeBound(in.get(), &status);
  void* buffer = bufferSize > 0 ? std::malloc(bufferSize) : nullptr;
  if (buffer == nullptr) bufferSize = 0;
  std::unique_ptr<void, decltype(&std::free)> bufferOwner(nullptr, &std::free);
  raw = nullptr;
  fits_create_memfile(&raw, &buffer, &bufferSize, 2880 * 64, &std::realloc, &status);
  FitsFilePtr out(raw);
  if (status != 0) {
    fits_clear_errmsg();
    bufferOwner.reset(buffer);
    return fail("cannot create the expanded file in memory: " + StatusText(status));
  }

  int decompressed = 0;
  ExpandHDUs(in.get(), out.get(), &decompressed, &status);
  const LONGLONG length = FileLength(out.get(), &status);
  fits_flush_file(out.get(), &status);
  if (status != 0 || decompressed == 0) {
    fits_clear_errmsg();
    out.reset();
    bufferOwner.reset(buffer);
    return fail(status != 0 ? "cannot expand " + input + ": " + StatusText(status)
                            : input + " holds no tile-compressed image");
  }
  out.reset();  // closing hands the buffer back; it is then ours to free
  bufferOwner.reset(buffer);
  if (length < 0 || static_cast<size_t>(length) > bufferSize) return fail("expanded file of unexpected length");
  std::string writeError;
  if (!WriteFileAtomic(output, std::span<const uint8_t>(static_cast<const uint8_t*>(buffer), static_cast<size_t>(length)),
                       &writeError)) {
    return fail(writeError);
  }
  return true;
}
