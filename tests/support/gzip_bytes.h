// The gzip form of a byte string (zlib), for stand-in servers and fixtures that answer compressed.
#pragma once

#include <string>

namespace testsupport {

std::string GzipBytes(const std::string& bytes);

}  // namespace testsupport
