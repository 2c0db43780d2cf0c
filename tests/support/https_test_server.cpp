/*
 * Trusts the test authority, then starts the TLS server. The members are built in declaration
 * order and destroyed in reverse, so the trust outlasts the server.
 */
#include "support/https_test_server.h"

#include "support/test_certificates.h"

namespace testsupport {

HttpsTestServer::HttpsTestServer(LoopbackHttpServer::Handler handler)
    : trust_("NORVEX_CA_FILE", TestCertificates::Shared().CaFile()),
      server_(std::move(handler), TestCertificates::Shared().ServerIdentity()) {}

std::string StatusText(int number, int status, const std::string& host) {
  return "(" + std::to_string(number) + ") HTTP response '" + std::to_string(status) + "' returned for '" + host +
         "' (response should be 200)";
}

}  // namespace testsupport
