/*
 * Describes a decoded image in header cards and puts header and data on disk as one FITS file.
 * WriteFitsFile creates a temporary file, has WriteFitsImage fill it, then flushes, closes and
 * renames it; each step runs only if the previous one succeeded. An empty reason text stands for
 * success throughout.
 */
#include "rawdecoder/fits_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace rawdecoder {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

CFITSHeader MakeFitsHeader(int width, int height, const CameraMetadata& meta, double plateScale,
                           const std::string& bayerPattern) {
  CFITSHeader h;
  // FITS requires SIMPLE as the first card; the calls after it append, so their order is the order
  // in the file.
  h.SetLogical("SIMPLE", true, true, 0);
  h.SetInt("BITPIX", 16);
  h.SetInt("NAXIS", 2);
  h.SetInt("NAXIS1", width);
  h.SetInt("NAXIS2", height);
  h.SetDouble("BSCALE", 1);
  // A reader computes stored * BSCALE + BZERO, which undoes the 32768 subtracted in BuildMosaic: a
  // stored -32768 reads back as 0. The two places must change together.
  h.SetDouble("BZERO", 32768);
  h.SetString("DATE-OBS", FormatDateObs(meta.timestamp));
  h.SetDouble("EXPOSURE", meta.shutter);
  h.SetDouble("APERTURE", meta.aperture);
  h.SetDouble("FOCALLEN", meta.focalLength);
  h.SetDouble("EPLTSCAL", plateScale);
  h.SetDouble("GAIN", meta.isoSpeed);
  h.SetString("CAMMAKER", meta.make);
  h.SetString("INSTRUME", meta.model);
  h.SetString("BAYERPAT", bayerPattern);
  return h;
}

bool WriteFitsImage(std::FILE* file, const CFITSHeader& header, const std::vector<unsigned char>& data) {
  if (!header.Write(file)) return false;
  if (!data.empty() && std::fwrite(data.data(), 1, data.size(), file) != data.size()) return false;
  const size_t rest = data.size() % CFITSHeader::kBlockSize;
  if (rest != 0) {
    // For 6000 data bytes the remainder is 240, so 2640 zero bytes follow.
    const std::vector<unsigned char> zeros(CFITSHeader::kBlockSize - rest, 0);
    if (std::fwrite(zeros.data(), 1, zeros.size(), file) != zeros.size()) return false;
  }
  return std::fflush(file) == 0;
}

bool WriteFitsFile(const std::string& path, const CFITSHeader& header, const std::vector<unsigned char>& data,
                   std::string* error) {
  std::string why;
  // The temporary file shares the target's folder because a rename cannot cross file systems.
  const std::string temp = path + ".part-" + std::to_string(getpid());
  // O_EXCL: never write through a file or link that someone else put under the temporary name.
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = ErrnoText("cannot create the temporary file");
  } else {
    FilePtr file(fdopen(fd, "wb"));
    if (!file) {
      why = ErrnoText("cannot open the temporary file");
      // The stream was never created, so nothing else owns the descriptor.
      close(fd);
    } else if (!WriteFitsImage(file.get(), header, data)) {
      why = ErrnoText("cannot write the image");
    } else if (fsync(fileno(file.get())) != 0) {
      // The data must reach the disk before the rename, or a crash could leave the final name on
      // an incomplete file.
      why = ErrnoText("cannot flush the image to disk");
    } else if (std::fclose(file.release()) != 0) {
      // Ownership is released first so that FileCloser does not close the stream a second time. A
      // close can still report a write error, hence the check.
      why = ErrnoText("cannot close the image");
    } else if (std::rename(temp.c_str(), path.c_str()) != 0) {
      why = ErrnoText("cannot rename the image into place");
    }
    if (!why.empty()) unlink(temp.c_str());
  }
  if (error) *error = why;
  return why.empty();
}

}  // namespace rawdecoder
