// A stand-in for the user's local orbit program: a shell script in a temporary folder that speaks
// the program's four-argument interface (kind, worker index, worker count, folder). It records
// each call in "call_<worker>.txt" of its own folder (argument count, the four arguments, its
// working folder), answers kind 500 with the identifier set here, leaves "output_%04i.dat" of its
// worker index in the folder for request kinds, the fit files for kind 400, and copies the
// residual text given here to "000_resids.txt" in its own folder for kind 600.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace testsupport {

class FindOrbStandIn {
 public:
  FindOrbStandIn();

  std::string ProgramPath() const { return (dir_ / "find_orb").string(); }
  std::string Folder() const { return dir_.str(); }

  // Exit status of kind 500 (175 unless set).
  void SetIdentifier(int identifier);
  // Every call sleeps this long before it works.
  void SetSleepSeconds(int seconds);
  // Every call first writes this many bytes to its standard output.
  void SetOutputBytes(int bytes);
  // Kind 600 copies this text to "000_resids.txt"; without it no residual file is left.
  void SetResiduals(const std::string& text);
  // Kind 600 also runs this shell text (sourced, in the program's folder, with the four arguments
  // as $1 to $4), for example to leave fit files that depend on "$4/zobs.txt".
  void SetFitScript(const std::string& shellText);
  // Kind 400 leaves "mpc_fmt.txt" (the line "mpc lines") only when set; it always leaves
  // "elements.txt".
  void SetWritesMpcFmt(bool writes);
  // The text kind 400 leaves as "elements.txt" with a block set ("elements" unless set).
  void SetElements(const std::string& text);

  // Every worker of a request kind leaves these bytes as its output (and "elements.txt" for kind
  // 400, "mpc_fmt.txt" too when asked), keeping copies of the request's "toggled-indices.dat" and "requested-objects.dat".
  void SetBlock(const std::string& bytes);
  // The same for one request kind only, in place of the bytes of SetBlock.
  void SetBlockForKind(int kind, const std::string& bytes);
  // The copy of a request file ("toggled", "objects") a worker kept; empty when none.
  std::string Received(const std::string& name, int worker) const;

  // The recorded call of a worker: argument count, the four arguments and the working folder;
  // empty when that worker never ran.
  std::vector<std::string> Call(int worker) const;

 private:
  TempDir dir_;
};

// Stores the orbit-program settings (mode and program path) in the application-data folder.
bool StoreFindOrbSettings(int32_t mode, const std::string& path);

}  // namespace testsupport
