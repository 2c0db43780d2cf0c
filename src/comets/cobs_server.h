// Where the COBS comet-observation database is: its HTTPS base address, an optional extra request
// header and the installation's default submission token, all settings of the installation.
#pragma once

#include <string>

struct CobsServerDefaults {
  std::string baseUrl;      // "https://" and the host, no trailing slash
  std::string headerName;   // empty: no extra header
  std::string headerValue;
  std::string defaultToken;  // empty unless the installation sets one
};

// $NORVEX_COBS_HOST (default the public service's host), $NORVEX_COBS_HEADER_NAME and
// $NORVEX_COBS_HEADER_VALUE, and $NORVEX_COBS_TOKEN, which has no built-in value.
CobsServerDefaults GetCobsServerDefaults();
