// What the node file browser asks of the controller: the client's listing, log and delete
// operations for the node it shows. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ViewNodeHost {
 public:
  virtual ~ViewNodeHost() = default;
  // Lists the node's worker folder: its root without a folder, else that folder.
  virtual void ViewNodeFolder(const std::string& name, const std::string& hostname, int32_t port,
                              const std::optional<std::string>& folder) = 0;
  // Fetches the node's connection log into the log-file window.
  virtual void ViewNodeLog(const std::string& name, const std::string& hostname, int32_t port) = 0;
  // Deletes the item (relative to the node's worker folder) on the node.
  virtual void DeleteOnNode(const std::string& name, const std::string& hostname, int32_t port,
                            const std::string& item, bool isFolder) = 0;
};
