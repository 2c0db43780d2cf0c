// Multipart bodies of the solve uploads.
#include "astrometry/solve_upload_body.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/https_transfers.h"

namespace {

const std::string kBoundary = kMultipartBoundary;

bool SafeName(const std::string& name) { return name.find_first_of("\r\n\"") == std::string::npos; }

}  // namespace

std::string BuildSolveUploadBody(const std::string& fileBytes,
                                 const std::vector<std::pair<std::string, std::string>>& typedFields) {
  std::string body = "--" + kBoundary +
                     "\r\nContent-Disposition: form-data; name=\"fileToUpload\"; filename=\"norvex-file.fits\"\r\n"
                     "Content-Type: application/octet-stream\r\n\r\n";
  body += fileBytes;
  body += "\r\n";
  for (const auto& [name, value] : typedFields) {
    if (!SafeName(name) || value.find_first_of("\r\n") != std::string::npos) return {};
    body += "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name +
            "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + value + "\r\n";
  }
  body += "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"submit\"\r\n\r\nUpload Image\r\n";
  body += "--" + kBoundary + "--\r\n";
  return body;
}

bool ReadSolveUpload(const std::string& path, int maxSize, const std::string& who, std::string* bytes,
                     std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = who + ": Could not open file for reading";
    return false;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size == 0) {
    *error = who + ": File is empty";
    return false;
  }
  if (size > static_cast<uintmax_t>(maxSize)) {
    *error = who + ": File size exceeds limit";
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}
