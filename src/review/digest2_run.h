// The NEO score of a track's observations by digest2, the user's outside program: started with
// its model file, the observatory-code file, the observation file and the output file, its
// output drained and discarded, and killed when it runs past a time limit.
#pragma once

#include <string>

// The program: $NORVEX_DIGEST2 when set, else "lib/digest2" in the resource folder.
std::string Digest2ProgramPath();
// Its model file "digest2.model.csv": beside a program named by $NORVEX_DIGEST2, else in the
// resource folder "000_misc".
std::string Digest2ModelPath();

constexpr double kDigest2TimeLimitSeconds = 30.0;

struct Digest2Outcome {
  bool ran = false;     // the program ran and ended with status 0
  std::string problem;  // why it did not, for the user ("RunDigest2: ...")
};

// Runs the program on obsFile, writing outFile (removed first, so that a failed run leaves no
// earlier result behind). The observatory-code file must exist (the caller checks).
Digest2Outcome RunDigest2(const std::string& obsFile, const std::string& outFile, const std::string& obsCodesFile,
                          double timeLimitSeconds);
