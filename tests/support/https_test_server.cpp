#include "support/https_test_server.h"

#include "support/test_certificates.h"

namespace testsupport {

HttpsTestServer::HttpsTestServer(LoopbackHttpServer::Handler handler)
    : trust_("NORVEX_CA_FILE", TestCertificates::Shared().CaFile()),
      server_(std::move(handler), TestCertificates::Shared().ServerIdentity()) {}

}  // namespace testsupport
