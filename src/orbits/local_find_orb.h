// Running the orbit program installed on this computer: its four-argument command line (request
// kind, worker index, worker count, folder), the parallel run over the work folder, and the joining
// of the workers' outputs into the result file "online_findorb_result.dat".
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kFindOrbKindIdentify = 500;
constexpr int32_t kFindOrbKindResiduals = 600;
// Identifier the supported program version answers to kind 500 with (version 5).
constexpr int32_t kFindOrbSupportedId = 175;
// The largest worker output the join accepts.
constexpr uint64_t kFindOrbMaxWorkerOutput = 26214400;
constexpr uint32_t kFindOrbTrailerMpcFmtTag = 337;
constexpr uint32_t kFindOrbTrailerElementsTag = 667;

// Runs the program with the arguments "a", "b", "c" and the folder, in the program's own folder,
// and waits; its output goes to the debug log. The program file must be runnable and the folder
// listable, else an alert says why. Returns the program's exit status, or 1 after an error, a
// signal or a time-out (timeoutMs > 0; the program is then killed).
int32_t LaunchLocalFindOrb(const std::string& programPath, const std::string& folder, int32_t a, int32_t b,
                           int32_t c, int32_t timeoutMs);

// Runs the stored program on the work folder with one worker, or one per processor core when
// parallel is set, and joins their outputs. Holds the work-folder lock while it runs.
bool RunLocalComputation(int32_t kind, bool parallel);

// Joins "output_%04i.dat" of workers 0 to workerCount-1 in `folder` into "online_findorb_result.dat"
// (header, one block per output, then the "mpc_fmt.txt" and "elements.txt" trailer parts). False
// when an output is larger than kFindOrbMaxWorkerOutput, missing from the sequence, or the result
// cannot be written; no result file is left then, not even one of an earlier job.
bool CreateCombinedOutputFile(const std::string& folder, int32_t kind, int32_t workerCount);

// Copies the observatory-code list into the local program's folder as "ObsCodes.htm" and says how
// that went; in online mode it only tells the user there is nothing to copy. True when copied.
bool CopyObsCodesToFindOrb();
