// Reads a multipart/form-data body the way a server does, so that tests can check an upload field
// by field.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct MultipartPart {
  std::map<std::string, std::string> headers;  // names in lower case
  std::string name;      // from Content-Disposition
  std::string fileName;  // from Content-Disposition; empty when it has none
  std::string data;
};

// The parts of `body` split at the boundary named in `contentType`; nothing when the body does not
// begin with the first boundary line or does not end with the closing one.
std::optional<std::vector<MultipartPart>> ParseMultipart(const std::string& contentType, const std::string& body);

}  // namespace testsupport
