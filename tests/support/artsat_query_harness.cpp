// The satellite query harness.
#include "support/artsat_query_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/active_observatory.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"

namespace testsupport {

namespace {

// Turns two digits into one byte, so "0aff" gives 0x0A and 0xFF; an odd last digit is ignored and
// an empty line gives an empty string.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

}  // namespace

// client_ is the last member, so the service, work folder, mutex and lines that Env uses already
// exist when it is built.
ArtSatQueryHarness::ArtSatQueryHarness() : client_(*this, Env()) { EXPECT_TRUE(StoreActiveObservatoryG96()); }

FindOrbServiceEnv ArtSatQueryHarness::Env() {
  FindOrbServiceEnv env;
  env.status = [this](const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
  };
  env.errorBox = [this](const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Error boxes share the list with status lines, so Logged finds one only when its text
    // includes this prefix.
    lines_.push_back("box: " + line);
  };
  env.now = [this] { return clock_; };
  // Sleeping only moves the fake clock: a wait of 5 takes now from 0 to 5 with no real delay.
  env.sleep = [this](double seconds) { clock_ += seconds; };
  env.host = service.Host();
  env.username = "observer";
  env.password = "pw_test";
  env.workFolder = work_.str();
  env.processorCount = 2;
  env.physicalMemoryKiB = 1024;
  return env;
}

UnpackedContainer ArtSatQueryHarness::Unpacked() { return UnpackContainer(service.UploadedContainer(), work_.path()); }

UnpackedContainer UnpackContainer(const std::string& container, const std::filesystem::path& folder) {
  UnpackedContainer unpacked;
  EXPECT_FALSE(container.empty()) << "nothing was uploaded";
  const std::string path = (folder / "uploaded.dat.gz").string();
  WriteBinaryFile(path, container);
  // The script prints version, kind and file count on the first line, then one line of hex for
  // each file.
  const auto result = RunPythonScript(FixtureDir() / "satellites" / "request_container.py", {path});
  EXPECT_TRUE(result.Succeeded()) << result.err << result.error;
  std::istringstream lines(result.out);
  uint32_t count = 0;
  lines >> unpacked.version >> unpacked.kind >> count;
  std::string hex;
  // Takes the rest of the first line, which the extractions above leave unread; without it the
  // loop would add an empty file at the front.
  std::getline(lines, hex);
  while (std::getline(lines, hex)) unpacked.files.push_back(FromHex(hex));
  EXPECT_EQ(unpacked.files.size(), count);
  return unpacked;
}

std::vector<std::string> ArtSatQueryHarness::StatusLines() {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

bool ArtSatQueryHarness::Logged(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace testsupport
