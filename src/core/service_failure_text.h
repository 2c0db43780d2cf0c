// The user's message for a call to an outside service that failed: which service, the host it
// tried, what went wrong, and what points the program elsewhere.
#pragma once

#include <string>

struct OutsideService {
  std::string name;          // "The orbit computation service"
  std::string host;          // host[:port] as tried
  std::string hostVariable;  // the environment variable that sets the host
  std::string alternative;   // a further remedy, e.g. a local program; may be empty
};

// What went wrong with one transfer: "did not answer <step> (<reason>)" when no complete response
// arrived (status 0: no such host, no connection, a connection closed early), else "answered
// <step> with HTTP status <status>".
std::string TransferFailureWhat(const std::string& step, int status, const std::string& reason);

// "<name> at <host> <what>.\r\nTo use another host, set the environment variable <variable> ...
// [, or <alternative>]."
std::string ServiceFailureText(const OutsideService& service, const std::string& what);
