// Throwaway TLS certificates for tests: a certificate authority, a server certificate it signed
// for 127.0.0.1 and localhost, and a second authority that signed nothing. Made once per test
// program with the openssl command in a temporary folder.
#pragma once

#include <string>

#include "support/loopback_http_server.h"
#include "support/test_paths.h"

namespace testsupport {

class TestCertificates {
 public:
  // The set of this test program; throws when openssl fails.
  static const TestCertificates& Shared();

  const std::string& CaFile() const { return caFile_; }
  // An authority that did not sign the server certificate.
  const std::string& OtherCaFile() const { return otherCaFile_; }
  TlsIdentity ServerIdentity() const { return {serverCertFile_, serverKeyFile_}; }

 private:
  TestCertificates();

  TempDir dir_;
  std::string caFile_;
  std::string otherCaFile_;
  std::string serverCertFile_;
  std::string serverKeyFile_;
};

}  // namespace testsupport
