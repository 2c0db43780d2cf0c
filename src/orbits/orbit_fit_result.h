// Reading an orbit-fit answer from the result file: the orbit, its statistics and the residual
// rows of every block, and the orbit texts of the trailer extracted into the application-data
// folder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "orbits/findorb_records.h"

constexpr int32_t kOrbitFitSuccess = 400;
constexpr int32_t kOrbitFitSeveralObjects = 996;
constexpr int32_t kOrbitFitTooFewObservations = 997;
constexpr int32_t kOrbitFitNoObject = 998;
constexpr int32_t kOrbitFitProgramError = 999;

constexpr uint32_t kTrailerTagMpcFmt = 337;
constexpr uint32_t kTrailerTagElements = 667;
constexpr uint32_t kTrailerMaxLength = 1047527424;

using OrbitResiduals = std::vector<FINDORB_ONLINE_RESIDUAL>;

// One orbit-fit block. Success (400, or 996 after its note in the status log) copies the orbit
// and statistics and appends the residual rows; the other states write their line to the status
// log. False, with nothing changed, for a failed fit, a wrong version word or a block too short
// for its rows.
bool ProcessOrbitFile(std::span<const uint8_t> block, FINDORB_ORBIT* orbit, FINDORB_ORBIT_STATS* stats,
                      OrbitResiduals* residuals);

// The whole answer of kind 400: the residual list is emptied first; later blocks replace the orbit
// and statistics of earlier ones and add their rows. Then the trailer parts go to
// GetReceivedMpcFmtPath and GetReceivedElementsPath (each deleted first, left absent when its tag
// is not there). False, with the orbit and statistics unchanged and the list empty, when a block fails or the file ends inside a
// block or a trailer part.
bool LoadOrbitResult(const std::string& path, FINDORB_ORBIT* orbit, FINDORB_ORBIT_STATS* stats,
                     OrbitResiduals* residuals);
bool LoadOrbitResult(FINDORB_ORBIT* orbit, FINDORB_ORBIT_STATS* stats, OrbitResiduals* residuals);
