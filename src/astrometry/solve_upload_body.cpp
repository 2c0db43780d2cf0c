// Multipart bodies of the solve uploads.
#include "astrometry/solve_upload_body.h"

#include "core/form_field.h"
#include "core/https_transfers.h"

namespace {

constexpr const char* kSolveUploadFileName = "norvex-file.fits";

bool SafeName(const std::string& name) { return name.find_first_of("\r\n\"") == std::string::npos; }

}  // namespace

// The bytes go out as file part, typed fields, submit field, closing line. An empty string is the
// one sign of failure, so callers must test for it before sending.
std::string BuildSolveUploadBody(const std::string& fileBytes,
                                 const std::vector<std::pair<std::string, std::string>>& typedFields) {
  std::string body = MultipartFileHead(kMultipartBoundary, kSolveUploadFileName);
  body += fileBytes;
  // Ends the file's bytes, so that the next part's boundary starts on a line of its own.
  body += "\r\n";
  for (const auto& [name, value] : typedFields) {
    // A quote is refused in names but accepted in values.
    if (!SafeName(name) || value.find_first_of("\r\n") != std::string::npos) return {};
    body += MultipartFieldPart(kMultipartBoundary, name, value, "application/octet-stream");
  }
  body += MultipartFieldPart(kMultipartBoundary, "submit", "Upload Image");
  body += MultipartEndLine(kMultipartBoundary);
  return body;
}
