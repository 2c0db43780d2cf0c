// A stand-in of the remote solve service on 127.0.0.1 (HTTPS with the test certificates) that
// speaks the service's exchange and solves the uploaded XY lists for real with astrometry.net's
// solve-field, against index files the test builds. Also the helpers to build such an index from
// a catalogue and to run solve-field on a whole image for comparison.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "astrometry/plate_solve_env.h"
#include "support/https_test_server.h"
#include "support/test_paths.h"

namespace testsupport {

struct SolverSetup {
  std::string configFile;  // astrometry.net configuration naming the test's index files
  double scaleLow = 0.5, scaleHigh = 5;  // arcsec per pixel
  int cpuLimit = 20;
  int tweakOrder = 2;  // order of the SIP polynomials fitted
};

// Whether an executable of that name is in one of the PATH folders, where the solver helpers run
// it from.
bool ToolOnPath(const std::string& name);

// The first of the two astrometry.net programs the solver helpers run (solve-field,
// build-astrometry-index) that is not on PATH; empty when both are.
std::string MissingSolveTool();

// Builds index files (two quad-scale presets) from a catalogue FITS table with RA, DEC and MAG
// columns and writes the configuration naming them; empty configFile when building failed.
SolverSetup BuildSolverIndex(const std::string& catalogue, const std::string& dir, int presetLow, int presetHigh,
                             double scaleLow, double scaleHigh);
// Runs solve-field on an XY list or image; true when it wrote the WCS file. Positions of an XY list
// are in FITS pixel convention (first pixel centred at 1).
bool RunSolveField(const SolverSetup& setup, const std::string& input, const std::string& dir, const std::string& wcsOut,
                   bool isList, int width, int height, const std::string& extraRa = {},
                   const std::string& extraDec = {});

// The largest sky distance (arcsec) over a grid on a width x height frame (kept `margin` pixels
// from the edges) between the WCS of each pair of FITS files (astropy); 1e9 for every pair when
// the reference failed.
std::vector<double> MaxWcsSeparations(int width, int height,
                                      const std::vector<std::pair<std::string, std::string>>& pairs,
                                      int margin = 0);
// The value of the T_IS_REF card of a FITS file, empty when it has none.
std::string ReadIsReference(const std::string& path);

// A plate-solve environment over a list of image files with a fake clock (waits only advance it)
// and recorded status lines.
class SolveTestEnv {
 public:
  SolveTestEnv(std::string host, std::string workFolder, std::vector<std::string> frames);
  PlateSolveEnv& env() { return env_; }
  bool Logged(const std::string& line) const;

 private:
  std::vector<std::string> frames_;
  mutable std::mutex mutex_;  // guards lines_
  std::vector<std::string> lines_;
  std::atomic<double> clock_{0};
  PlateSolveEnv env_;
};

class SolveServiceStandIn {
 public:
  explicit SolveServiceStandIn(SolverSetup setup);
  ~SolveServiceStandIn();

  std::string Host() const { return server_->Host(); }
  std::vector<HttpRequest> Requests() const { return server_->Requests(); }
  // Queue polls that answer "2" before "0", and done polls that answer 404 first.
  void SetQueueWaits(int n) { queueWaits_ = n; }
  void SetDoneNotFound(int n) { doneNotFound_ = n; }
  // The uploads' form fields as received, in order (the last upload's).
  std::map<std::string, std::string> LastFields() const;
  int Solves() const;

 private:
  struct Request;
  HttpReply Handle(const HttpRequest& request);
  HttpReply Upload(const HttpRequest& request, bool batch);
  HttpReply Results(const std::string& target);
  // Solves one XY list of the program (pixel-centre positions); the WCS header bytes or empty.
  std::string SolveList(const std::string& listBytes, const std::string& name);

  SolverSetup setup_;
  TempDir dir_;
  mutable std::mutex mutex_;  // guards the fields below
  int next_ = 0;
  int queueWaits_ = 0, doneNotFound_ = 1;
  int solves_ = 0;
  std::map<std::string, std::string> lastFields_;
  std::map<std::string, std::shared_ptr<Request>> requests_;
  std::unique_ptr<HttpsTestServer> server_;
};

}  // namespace testsupport
