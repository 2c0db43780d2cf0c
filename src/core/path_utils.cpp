// Path text helpers.
#include "core/path_utils.h"

#include <cctype>

namespace {

size_t LastSeparator(std::string_view path) { return path.find_last_of("/\\"); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string GetPathDirectory(std::string_view path) {
  const size_t sep = LastSeparator(path);
  if (sep == std::string_view::npos) return {};
  std::string dir(path.substr(0, sep));
  if (!dir.empty() && dir.back() == ':') dir += '\\';
  return dir;
}

std::string GetPathFilename(std::string_view path) {
  const size_t sep = LastSeparator(path);
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string GetPathExtension(std::string_view path) {
  const size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

std::string GetLastExtension(std::string_view text) { return GetPathExtension(text); }

std::string StripLastExtension(std::string_view text) {
  const size_t dot = text.rfind('.');
  return std::string(dot == std::string_view::npos ? text : text.substr(0, dot));
}

bool IsFitsExtension(std::string_view path) {
  const std::string ext = GetPathExtension(path);
  return EqualsNoCase(ext, "fits") || EqualsNoCase(ext, "fit") || EqualsNoCase(ext, "fts");
}

void RemovePathExtension(std::string& path) {
  const size_t sep = LastSeparator(path);
  const size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos && dot >= nameStart) path.erase(dot);
}

std::string CutSingleCharSuffix(std::string_view name) {
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] != '_') continue;
    if (i + 2 == name.size() || name[i + 2] == '_') return std::string(name.substr(0, i));
  }
  return std::string(name);
}
