// Observation-file records as observation-list entries.
#include "reports/obs_entry_from_file_line.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "calculators/packed_designation.h"
#include "reports/report_text_utils.h"

namespace {

// Converts one observation-file record into a list entry, and separately tells a binary
// observations file from text by its first four bytes. The conversion clears the entry, copies
// what the record holds, then fills the rest with fixed values or the caller's codes.
constexpr uint32_t kObsFileFirstVersion = 0x1FFFF;
constexpr uint32_t kObsFileVersionLimit = 0x30000;

}  // namespace

void ObservationFromFileLine(const OBS_FILE_LINE& line, const OBS_DEFAULT_CODES& codes, OBSERVATION_ENTRY& out) {
  // Fields not assigned below stay zero. The clearing works on raw bytes, so OBSERVATION_ENTRY
  // must remain a plain struct.
  std::memset(&out, 0, sizeof out);
  char number[kObsTextSize] = "";
  if (line.fromADES) {
    SetFieldText(number, line.permID);
  } else {
    UnpackNumber(line.permID, number, sizeof number);
  }
  SetFieldText(out.permID, TrimmedView(number));
  SetFieldText(out.provID, TrimmedView(line.provID));
  SetFieldText(out.trkSub, TrimmedView(line.trkSub));
  SetFieldText(out.raText, TrimmedView(line.raText));
  SetFieldText(out.decText, TrimmedView(line.decText));
  out.ra = line.ra;
  out.dec = line.dec;
  out.mag = line.mag;
  // unixTime already counts the whole seconds, so only the fraction is added: unixTime 1000 with
  // second 40.25 gives 1000.25.
  const double fraction = line.second - std::floor(line.second);
  out.timeFirst = out.timeLast = static_cast<double>(line.unixTime) + fraction;
  out.motionX0 = out.motionY0 = out.motionX1 = out.motionY1 = kNoMotion;
  out.rmsRA = out.rmsDec = out.rmsFit = out.rmsMag = -1;
  out.bandCode = codes.bandCode;
  out.filterBandCode = codes.filterBandCode;
  out.catalogCode = codes.catalogCode;
  out.known = out.permID[0] != '\0' ? 1 : 0;
}

bool IsObservationsObsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char bytes[4] = {};
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return false;
  // The lowest byte comes first, so FF FF 01 00 reads as 0x1FFFF. The last byte is widened to
  // unsigned before its shift, which could otherwise reach the sign bit.
  const uint32_t version = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  return version >= kObsFileFirstVersion && version < kObsFileVersionLimit;
}
