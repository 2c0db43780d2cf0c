// The COBS service's settings.
#include "comets/cobs_server.h"

#include <cstdlib>

#include "core/service_hosts.h"

namespace {

// Gathers the service's settings afresh on each call; CobsEnvText turns an unset variable into an
// empty string, because a std::string must not be built from a null pointer.
std::string CobsEnvText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

CobsServerDefaults GetCobsServerDefaults() {
  CobsServerDefaults d;
  d.baseUrl = "https://" + ServiceHost("NORVEX_COBS_HOST", "cobs.si");
  d.headerName = CobsEnvText("NORVEX_COBS_HEADER_NAME");
  d.headerValue = CobsEnvText("NORVEX_COBS_HEADER_VALUE");
  d.defaultToken = CobsEnvText("NORVEX_COBS_TOKEN");
  return d;
}
