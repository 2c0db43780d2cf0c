/*
 * Compresses a byte string to gzip in memory in a single deflate call.
 */
#include "support/gzip_bytes.h"

#include <zlib.h>

namespace testsupport {

std::string GzipBytes(const std::string& bytes) {
  z_stream z{};
  // Adding 16 to the window bits selects the gzip wrapper instead of zlib's own.
  if (deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::string();
  std::string out(deflateBound(&z, bytes.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  // Anything short of a finished stream gives an empty string.
  out.resize(result == Z_STREAM_END ? z.total_out : 0);
  deflateEnd(&z);
  return out;
}

}  // namespace testsupport
