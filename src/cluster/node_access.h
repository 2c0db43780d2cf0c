// Who may reach a worker node: the address it listens on and the controlling hosts it serves,
// read from "worker_node_access.txt" in the application-data folder when the node starts. Lines
// "listen ADDRESS" and "allow ADDRESS" (one host each); '#' starts a comment. Without the file,
// or without such lines, the node listens on the loopback address and serves only it.
#pragma once

#include <string>
#include <vector>

struct NodeAccess {
  std::string listenAddress = "127.0.0.1";
  std::vector<std::string> allowedHosts;  // dotted IPv4 addresses

  bool Allows(const std::string& address) const;
};

NodeAccess ReadNodeAccess();
// The same from a file's text.
NodeAccess ParseNodeAccess(const std::string& text);
