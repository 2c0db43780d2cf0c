// A VizieR stand-in for tests: replies in the ASU tab-separated form (comment lines, the header,
// unit and dash lines, then one row per star) for a star list the test makes, served over HTTPS
// on 127.0.0.1 with every VizieR mirror pointed at it.
#pragma once

#include <string>
#include <vector>

#include "support/https_test_server.h"
#include "support/scoped_env.h"

namespace testsupport {

struct VizierStandInStar {
  double ra = 0, dec = 0;       // degrees, J2000
  double mag = 0;               // G (Gaia DR2 rows) or f.mag (UCAC4 rows)
  double pmRa = 0, pmDec = 0;   // mas/yr, pmRA along the great circle
  double bv = 0;                // UCAC4 rows: B - V (Bmag = mag + bv, every other band mag)
};

// The reply body for the stars: Gaia DR2 columns (_r _RAJ2000 _DEJ2000 Gmag pmRA pmDE) or, with
// ucac4, the eleven UCAC4 columns (the band magnitudes equal to mag, Bmag to mag + bv). _r is each star's
// distance in arcminutes from (centerRa, centerDec).
std::string VizierTsvReply(const std::vector<VizierStandInStar>& stars, double centerRa, double centerDec,
                           bool ucac4 = false);

class VizierStandIn {
 public:
  explicit VizierStandIn(LoopbackHttpServer::Handler handler)
      : server_(std::move(handler)), host_("NORVEX_VIZIER_HOST", server_.Host()) {}
  std::string Host() const { return server_.Host(); }
  std::vector<HttpRequest> Requests() const { return server_.Requests(); }

 private:
  HttpsTestServer server_;
  ScopedEnv host_;
};

}  // namespace testsupport
