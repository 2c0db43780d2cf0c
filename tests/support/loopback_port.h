// Ports on 127.0.0.1 for tests that start servers.
#pragma once

namespace testsupport {

// A port nobody listens on now.
int FreeLoopbackPort();
// Whether a connection to the port is accepted now.
bool LoopbackPortAccepts(int port);

}  // namespace testsupport
