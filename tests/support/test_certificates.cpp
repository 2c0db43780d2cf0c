/*
 * Creates a temporary set of TLS files by running the openssl command step by step. Shared builds
 * the set on first use, and the constructor makes both authorities, then a server key and request,
 * and last the certificate signed by the first authority. Any failing step throws, so no partial
 * set is handed out.
 */
#include "support/test_certificates.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/child_process.h"

namespace testsupport {
namespace {

void RunOpenssl(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"openssl"};
  argv.insert(argv.end(), args.begin(), args.end());
  platform::ChildOptions options;
  options.timeoutSeconds = 60;
  const auto r = platform::ChildProcess::Run(argv, options);
  // The message names the subcommand from args[0], so the list must not be empty.
  if (!r.Succeeded()) throw std::runtime_error("openssl " + args[0] + " failed: " + r.error + r.err);
}

// A self-signed authority: key and certificate.
void MakeAuthority(const std::string& key, const std::string& cert, const std::string& name) {
  // The key is written without a passphrase, so openssl does not stop to ask for one here or when
  // signing.
  RunOpenssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
              "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=" + name,
              "-addext", "basicConstraints=critical,CA:TRUE",
              "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
}

}  // namespace

const TestCertificates& TestCertificates::Shared() {
  // Initialisation of a local static is thread-safe, and if the constructor throws, the next call
  // tries again.
  static const TestCertificates certificates;
  return certificates;
}

TestCertificates::TestCertificates() {
  const std::string dir = dir_.str();
  caFile_ = dir + "/ca.pem";
  otherCaFile_ = dir + "/other-ca.pem";
  serverCertFile_ = dir + "/server.pem";
  serverKeyFile_ = dir + "/server.key";
  MakeAuthority(dir + "/ca.key", caFile_, "Norvex Test CA");
  MakeAuthority(dir + "/other-ca.key", otherCaFile_, "Norvex Other Test CA");
  const std::string request = dir + "/server.csr";
  RunOpenssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
              serverKeyFile_, "-out", request, "-subj", "/CN=127.0.0.1"});
  const std::string extensions = dir + "/server.ext";
  // The temporary stream closes at the end of this statement, so the extensions are on disk before
  // openssl reads them.
  std::ofstream(extensions) << "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                               "basicConstraints=CA:FALSE\n"
                               "keyUsage=critical,digitalSignature\n"
                               "extendedKeyUsage=serverAuth\n";
  // Signing needs the authority's key and certificate and the request, so it comes last. The
  // extensions come from the file, since the request carries none.
  RunOpenssl({"x509", "-req", "-in", request, "-CA", caFile_, "-CAkey", dir + "/ca.key", "-CAcreateserial",
              "-out", serverCertFile_, "-days", "2", "-extfile", extensions});
}

}  // namespace testsupport
