// Which file a request of a plug-in page may read: only files inside the page's own component
// folder, also when symbolic links are followed.
#pragma once

#include <optional>
#include <string>

// The canonical path of the file that urlPath (a decoded URL path such as "/ui/app.js") names inside
// componentFolder; none when it does not exist, is not a regular file, or lies outside the folder
// once every ".." and symbolic link is resolved.
std::optional<std::string> ResolvePluginPageFile(const std::string& componentFolder, const std::string& urlPath);
