// The device fields of a node's ping reply: processor mode, an OpenCL device, or a Metal device
// (none exist on this platform).
#pragma once

#include <functional>
#include <string>

#include "cluster/node_protocol.h"

// Fills deviceIndex, device and memory for the node's device index; problems go to log.
void GetNodePingInfo(int deviceIndex, NODE_PING_INFO& info, const std::function<void(const std::string&)>& log);
