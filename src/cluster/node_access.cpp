// Worker-node access settings.
#include "cluster/node_access.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/app_data_paths.h"

// Parses the access text into a NodeAccess and answers lookups by exact string comparison, so an
// address must be written just as the caller gives it.
bool NodeAccess::Allows(const std::string& address) const {
  return std::find(allowedHosts.begin(), allowedHosts.end(), address) != allowedHosts.end();
}

NodeAccess ParseNodeAccess(const std::string& text) {
  NodeAccess access;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string key, value;
    // Lines with fewer than two words are skipped; words after the second are ignored.
    if (!(words >> key >> value)) continue;
    if (key == "listen") access.listenAddress = value;
    if (key == "allow") access.allowedHosts.push_back(value);
  }
  if (access.allowedHosts.empty()) access.allowedHosts.push_back("127.0.0.1");
  return access;
}

NodeAccess ReadNodeAccess() {
  std::string path;
  if (!GetAppDataFilePath("worker_node_access.txt", path)) return ParseNodeAccess("");
  std::ifstream in(path);
  std::ostringstream text;
  // A file that can't be opened leaves the text empty, which parses to the loopback defaults.
  if (in) text << in.rdbuf();
  return ParseNodeAccess(text.str());
}
