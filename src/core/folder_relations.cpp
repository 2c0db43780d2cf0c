// How two folders stand to each other.
#include "core/folder_relations.h"

#include <system_error>

namespace fs = std::filesystem;

fs::path ResolvedPath(const std::string& path) {
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? fs::path(path).lexically_normal() : resolved;
}

bool IsSameOrInside(const fs::path& inner, const fs::path& outer) {
  const fs::path relative = inner.lexically_relative(outer);
  // Against "/a", "/a/b" gives "b", "/a" gives "." and "/ab" gives "../ab". An empty result means
  // no relation could be formed.
  return !relative.empty() && *relative.begin() != "..";
}
