// Reading and writing the COBS submission options.
#include "comets/settings_cobs_options.h"

#include <sys/stat.h>

#include <cstring>

#include "comets/cobs_server.h"
#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/little_endian.h"
#include "core/settings_file.h"

namespace {

// Keeps the COBS submission options in one file, written as a version word followed by the raw
// record, and loads them over freshly made defaults.
std::string COBSOptionsPath() { return GetAppDataDir() + "/" + kCOBSOptionsFile; }

}  // namespace

// Clearing the whole field first removes the rest of a longer earlier text, which would otherwise
// be saved with the record, and leaves the last byte as terminator.
void SetCOBSOptionsText(char (&field)[4096], const std::string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

SETTINGS_COBS_OPTIONS MakeDefaultCOBSOptions() {
  SETTINGS_COBS_OPTIONS options{};
  SetCOBSOptionsText(options.url, GetCobsServerDefaults().baseUrl + "/api/single_obs.api");
  return options;
}

bool LoadCOBSOptions(SETTINGS_COBS_OPTIONS* options) {
  *options = MakeDefaultCOBSOptions();
  return ReadSettingsFile(COBSOptionsPath(), kCOBSOptionsVersion, *options);
}

bool SaveCOBSOptions(const SETTINGS_COBS_OPTIONS& options) {
  ByteWriter bytes;
  bytes.Write<uint32_t>(kCOBSOptionsVersion);
  bytes.WriteRecord(options);
  AtomicFileWriter writer(COBSOptionsPath());
  // The mode is set before the first byte is written, so the token is not exposed in the temporary
  // file under wider permissions.
  if (!writer.IsOpen() || ::fchmod(fileno(writer.File()), 0600) != 0) return false;
  // Commit runs only after a complete write.
  return writer.Write(bytes.Bytes().data(), bytes.Bytes().size()) && writer.Commit();
}

bool IsHttpsEndpoint(const std::string& url) { return url.rfind("https://", 0) == 0 && url.size() > 8; }
