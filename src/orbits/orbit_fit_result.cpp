// Reading an orbit-fit answer.
#include "orbits/orbit_fit_result.h"

#include <cstring>

#include "core/file_utils.h"
#include "core/little_endian.h"
#include "core/status_log.h"
#include "image/ephemeris_result_file.h"
#include "orbits/findorb_result_file.h"
#include "platform/file_ptr.h"

namespace {

// Decodes an orbit-fit answer into an orbit, its statistics and residual rows. LoadOrbitResult
// walks the file in order: every block goes through ProcessOrbitFile, then two trailer parts are
// extracted to files of their own. Results gather in local variables and reach the caller only
// after everything has been read. Within a block, version and status fill the first 8 bytes,
// followed by the orbit, the statistics from 344 and the rows from 480.
constexpr size_t kOrbitFitOrbitOffset = 8;
constexpr size_t kOrbitFitStatsOffset = 344;
constexpr size_t kOrbitFitRowsOffset = 480;

const char* OrbitFitFailureLine(int32_t status) {
  switch (status) {
    case kOrbitFitTooFewObservations: return "At least two observations are required.";
    case kOrbitFitNoObject: return "No objects found; check the astrometry file and try again.";
    case kOrbitFitProgramError: return "An error occurred; check the astrometry file and try again.";
    default: return "ProcessOrbitFile: Invalid ReqType returned.";
  }
}

// One trailer part: the target is deleted, then written when the expected tag follows (a part
// written as a lone 0, or the end of the file, leaves it absent). False when the file ends inside
// the part.
bool ExtractOrbitTrailerPart(FindOrbResultReader& reader, uint32_t expectedTag, const std::string& target) {
  // Deleting first keeps a text from an earlier answer from being taken for part of this one.
  DeleteFileIfExists(target);
  uint32_t tag = 0;
  // The word read is used up even when it does not match. That is how a lone 0 stands for an
  // absent part, and the next call starts at the word after it.
  if (!reader.ReadU32(&tag) || tag != expectedTag) return true;
  uint32_t length = 0;
  if (!reader.ReadU32(&length)) return false;
  FilePtr out(std::fopen(target.c_str(), "wb"));
  if (!out) return false;
  // A length of 0 copies nothing and leaves an empty file, which differs from an absent part.
  if (length >= 1 && length <= kTrailerMaxLength && !reader.CopyBytes(length, out.get())) {
    // The file is closed before it is deleted, so no half-written text remains under the target
    // name.
    out.reset();
    DeleteFileIfExists(target);
    return false;
  }
  return true;
}

}  // namespace

bool ProcessOrbitFile(std::span<const uint8_t> block, FINDORB_ORBIT* orbit, FINDORB_ORBIT_STATS* stats,
                      OrbitResiduals* residuals) {
  ByteReader reader(block);
  uint32_t version = 0;
  int32_t status = 0;
  if (!reader.Read(version) || version != kFindOrbResultVersion || !reader.Read(status)) return false;
  // This status still comes with a complete result, so after the note the block is read like a
  // success.
  if (status == kOrbitFitSeveralObjects) {
    AddStatus("Note: More than one object found.  Selecting object having the most observations.", true);
  } else if (status != kOrbitFitSuccess) {
    AddStatus(OrbitFitFailureLine(status), true);
    return false;
  }
  // This check must come before the copies below, and it also keeps the unsigned subtraction for
  // rowsHeld from wrapping round.
  if (block.size() < kOrbitFitRowsOffset) return false;
  FINDORB_ORBIT fitOrbit;
  FINDORB_ORBIT_STATS fitStats;
  // The records are copied out with memcpy because the block's bytes need not be aligned for them.
  std::memcpy(&fitOrbit, block.data() + kOrbitFitOrbitOffset, sizeof fitOrbit);
  std::memcpy(&fitStats, block.data() + kOrbitFitStatsOffset, sizeof fitStats);
  // The division rounds down: room for two and a half rows counts as 2, and an obs_count of 3 is
  // then refused before any output is touched.
  const size_t rowsHeld = (block.size() - kOrbitFitRowsOffset) / sizeof(FINDORB_ONLINE_RESIDUAL);
  if (fitStats.obs_count < 0 || static_cast<size_t>(fitStats.obs_count) > rowsHeld) return false;
  *orbit = fitOrbit;
  *stats = fitStats;
  const uint8_t* row = block.data() + kOrbitFitRowsOffset;
  for (int32_t k = 0; k < fitStats.obs_count; ++k, row += sizeof(FINDORB_ONLINE_RESIDUAL)) {
    FINDORB_ONLINE_RESIDUAL residual;
    std::memcpy(&residual, row, sizeof residual);
    // Rows are appended, not replaced, so that LoadOrbitResult can collect those of several blocks
    // in one list.
    residuals->push_back(residual);
  }
  return true;
}

bool LoadOrbitResult(const std::string& path, FINDORB_ORBIT* orbit, FINDORB_ORBIT_STATS* stats,
                     OrbitResiduals* residuals) {
  residuals->clear();
  FindOrbResultReader reader;
  if (!reader.Open(path, kFindOrbKindOrbitFit, kFindOrbKindOrbitFit)) return false;
  // The zero initialisation matters for an answer without blocks: it succeeds and hands back
  // zeroed records with an empty list.
  FINDORB_ORBIT fitOrbit{};
  FINDORB_ORBIT_STATS fitStats{};
  OrbitResiduals rows;
  for (uint32_t b = 0; b < reader.BlockCount(); ++b) {
    std::span<const uint8_t> block;
    if (!reader.NextBlock(&block) || !ProcessOrbitFile(block, &fitOrbit, &fitStats, &rows)) return false;
  }
  // The reader only moves forward, so the two parts must be taken in the order in which they are
  // stored.
  if (!ExtractOrbitTrailerPart(reader, kTrailerTagMpcFmt, GetReceivedMpcFmtPath())) return false;
  if (!ExtractOrbitTrailerPart(reader, kTrailerTagElements, GetReceivedElementsPath())) return false;
  *orbit = fitOrbit;
  *stats = fitStats;
  *residuals = std::move(rows);
  return true;
}

bool LoadOrbitResult(FINDORB_ORBIT* orbit, FINDORB_ORBIT_STATS* stats, OrbitResiduals* residuals) {
  return LoadOrbitResult(GetOnlineFindOrbResultPath(), orbit, stats, residuals);
}
