// zlib in gzip mode over whole files.
#include "astrometry/gzip_buffer.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>

#include "core/atomic_file_writer.h"

namespace {

// 15 is zlib's largest window (32 KB), and adding 16 selects the gzip wrapper. Inflate then
// accepts only gzip data, so a plain zlib or raw deflate stream is reported as damaged.
constexpr int kGzipWindowBits = 15 + 16;

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteWhole(const std::string& path, const std::string& bytes, std::string* error) {
  return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
}

// The destructor releases zlib's state on every return path. It acts only once `ready` is set,
// which must happen right after a successful init and not before.
struct DeflateStream {
  z_stream z{};
  bool ready = false;
  ~DeflateStream() {
    if (ready) deflateEnd(&z);
  }
};

struct InflateStream {
  z_stream z{};
  bool ready = false;
  ~InflateStream() {
    if (ready) inflateEnd(&z);
  }
};

}  // namespace

bool GzipFileInPlace(const std::string& path, std::string* error) {
  std::string input;
  if (!ReadWholeFile(path, &input)) {
    *error = "cannot read " + path;
    return false;
  }
  DeflateStream s;
  if (deflateInit2(&s.z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    *error = "zlib could not start";
    return false;
  }
  s.ready = true;
  // deflateBound needs the initialised stream, since the bound depends on its settings. A buffer
  // this large lets one Z_FINISH call take the whole input, so any result but Z_STREAM_END counts
  // as failure.
  std::string output(deflateBound(&s.z, input.size()) + 32, '\0');
  s.z.next_in = reinterpret_cast<Bytef*>(input.data());
  s.z.avail_in = static_cast<uInt>(input.size());
  s.z.next_out = reinterpret_cast<Bytef*>(output.data());
  s.z.avail_out = static_cast<uInt>(output.size());
  if (deflate(&s.z, Z_FINISH) != Z_STREAM_END) {
    *error = "compression failed";
    return false;
  }
  // The buffer was sized for the worst case, so it is cut to the bytes produced before writing.
  // The input is removed only after the .gz file is in place.
  output.resize(s.z.total_out);
  if (!WriteWhole(path + ".gz", output, error)) return false;
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return true;
}

bool GunzipFileCapped(const std::string& gzPath, const std::string& outPath, size_t maxOutput, std::string* error,
                      bool keepInput) {
  std::string input;
  if (!ReadWholeFile(gzPath, &input)) {
    *error = "cannot read " + gzPath;
    return false;
  }
  InflateStream s;
  if (inflateInit2(&s.z, kGzipWindowBits) != Z_OK) {
    *error = "zlib could not start";
    return false;
  }
  s.ready = true;
  s.z.next_in = reinterpret_cast<Bytef*>(input.data());
  s.z.avail_in = static_cast<uInt>(input.size());
  std::string output;
  char chunk[65536];
  for (;;) {
    s.z.next_out = reinterpret_cast<Bytef*>(chunk);
    s.z.avail_out = sizeof(chunk);
    const int r = inflate(&s.z, Z_NO_FLUSH);
    // In gzip mode Z_STREAM_END comes only after the trailer's checksum and length match, so
    // altered content ends here too, before anything is written.
    if (r != Z_OK && r != Z_STREAM_END) {
      *error = "damaged compressed data";
      return false;
    }
    const size_t produced = sizeof(chunk) - s.z.avail_out;
    // The check comes before the append, so the output held never passes the cap. With a cap of
    // 100000, a first full chunk (65536) is kept and a second (131072 in all) is refused; exactly
    // 100000 bytes pass.
    if (output.size() + produced > maxOutput) {
      *error = "uncompressed data exceed the limit";
      return false;
    }
    output.append(chunk, produced);
    if (r == Z_STREAM_END) break;
    if (produced == 0 && s.z.avail_in == 0) {
      *error = "compressed data end early";
      return false;
    }
  }
  if (!WriteWhole(outPath, output, error)) return false;
  if (keepInput) return true;
  std::error_code ec;
  std::filesystem::remove(gzPath, ec);
  return true;
}
