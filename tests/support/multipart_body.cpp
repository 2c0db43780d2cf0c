/*
 * Splits a form body into its parts by walking from one boundary line to the next. ParseMultipart
 * finds the delimiter and cuts out the text between two of them, and ParsePart divides that text
 * into headers and data. One malformed part makes the whole result empty, so a caller never gets a
 * partial list.
 */
#include "support/multipart_body.h"

#include <algorithm>

#include "support/lower_case.h"

namespace testsupport {
namespace {

// The quoted parameter `key` of a header value ("name" of `form-data; name="x"`).
std::string QuotedParameter(const std::string& value, const std::string& key) {
  // The leading "; " keeps a search for name from matching inside filename.
  const std::string marker = "; " + key + "=\"";
  const size_t start = value.find(marker);
  if (start == std::string::npos) return {};
  const size_t from = start + marker.size();
  const size_t end = value.find('"', from);
  return end == std::string::npos ? std::string() : value.substr(from, end - from);
}

std::optional<MultipartPart> ParsePart(const std::string& text) {
  const size_t headerEnd = text.find("\r\n\r\n");
  if (headerEnd == std::string::npos) return std::nullopt;
  MultipartPart part;
  size_t pos = 0;
  while (pos < headerEnd) {
    size_t eol = text.find("\r\n", pos);
    if (eol == std::string::npos || eol > headerEnd) eol = headerEnd;
    const std::string line = text.substr(pos, eol - pos);
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return std::nullopt;
    std::string value = line.substr(colon + 1);
    // A value of spaces only becomes empty, since erase then gets npos as its count.
    value.erase(0, value.find_first_not_of(' '));
    part.headers[Lower(line.substr(0, colon))] = value;
    // For the last header eol equals headerEnd, so this step ends the loop.
    pos = eol + 2;
  }
  // operator[] adds an empty entry when the part lacks this header, and both names then come out
  // empty.
  const std::string disposition = part.headers["content-disposition"];
  part.name = QuotedParameter(disposition, "name");
  part.fileName = QuotedParameter(disposition, "filename");
  part.data = text.substr(headerEnd + 4);
  return part;
}

}  // namespace

std::optional<std::vector<MultipartPart>> ParseMultipart(const std::string& contentType, const std::string& body) {
  const size_t at = contentType.find("boundary=");
  if (at == std::string::npos) return std::nullopt;
  std::string boundary = contentType.substr(at + 9);
  if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"') {
    boundary = boundary.substr(1, boundary.size() - 2);
  }
  const std::string delimiter = "--" + boundary;
  if (body.compare(0, delimiter.size(), delimiter) != 0) return std::nullopt;
  std::vector<MultipartPart> parts;
  size_t pos = delimiter.size();
  for (;;) {
    // The closing mark counts only at the very end of the body; with bytes after it, the next
    // check fails and nothing is returned.
    if (body.compare(pos, 4, "--\r\n") == 0 && pos + 4 == body.size()) return parts;
    if (body.compare(pos, 2, "\r\n") != 0) return std::nullopt;
    pos += 2;
    // The line break before a delimiter belongs to the delimiter, so it stays out of the part's
    // data.
    const size_t next = body.find("\r\n" + delimiter, pos);
    if (next == std::string::npos) return std::nullopt;
    auto part = ParsePart(body.substr(pos, next - pos));
    if (!part) return std::nullopt;
    parts.push_back(std::move(*part));
    // With boundary B the delimiter --B has 3 characters, so a match at 40 moves pos to 45.
    pos = next + 2 + delimiter.size();
  }
}

}  // namespace testsupport
