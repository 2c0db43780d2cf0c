// The files a plug-in page may read.
#include "plugin/plugin_page_file.h"

#include <algorithm>
#include <filesystem>

std::optional<std::string> ResolvePluginPageFile(const std::string& componentFolder, const std::string& urlPath) {
  namespace fs = std::filesystem;
  if (componentFolder.empty() || urlPath.find('\0') != std::string::npos) return std::nullopt;
  std::error_code ec;
  const fs::path root = fs::canonical(componentFolder, ec);
  if (ec) return std::nullopt;
  // relative_path drops the leading "/" of "/ui/app.js"; joined as an absolute path it would
  // replace root instead of extending it.
  const fs::path file = fs::canonical(root / fs::path(urlPath).relative_path(), ec);
  if (ec) return std::nullopt;
  // Whole path components are compared, so root "/p/ab" does not match "/p/abc/x"; the file is
  // inside only when root runs out first.
  const auto [inRoot, inFile] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (inRoot != root.end()) return std::nullopt;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  return file.string();
}
