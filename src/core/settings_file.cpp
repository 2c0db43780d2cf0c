// Version word and record bytes on disk, and the per-observatory copies of settings files.
#include "core/settings_file.h"

#include <array>
#include <cstdio>
#include <memory>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/little_endian.h"
#include "platform/file_ptr.h"

namespace {

constexpr std::array<std::string_view, 11> kPerObservatoryFiles = {
    "transform_display_conf.dat", "settings_comet_icq.dat",     "align_img_conf.dat",
    "settings_persons_involved.dat", "settings_fast_tracker.dat", "settings_resize_conf.dat",
    "settings_debayer.dat",       "settings_calibration.dat",   "settings_filter_known_obj.dat",
    "settings_plate_solver.dat",  "settings_line_fixer.dat"};

}  // namespace

bool ReadSettingsBlob(const std::string& path, size_t maxBody, uint32_t& version,
                      std::vector<uint8_t>& body) {
  std::unique_ptr<FILE, FileCloser> f(fopen(path.c_str(), "rb"));
  if (!f) return false;
  uint8_t word[4];
  if (fread(word, 1, sizeof word, f.get()) != sizeof word) return false;
  version = ReadLE<uint32_t>(word);
  body.resize(maxBody);
  const size_t got = fread(body.data(), 1, maxBody, f.get());
  if (ferror(f.get())) return false;
  body.resize(got);
  return true;
}

bool WriteSettingsBlob(const std::string& path, uint32_t version, const void* bytes, size_t size) {
  uint8_t word[4];
  WriteLE<uint32_t>(word, version);
  AtomicFileWriter writer(path);
  return writer.Write(word, sizeof word) && writer.Write(bytes, size) && writer.Commit();
}

bool IsPerObservatorySettingsFile(std::string_view name) {
  return std::find(kPerObservatoryFiles.begin(), kPerObservatoryFiles.end(), name) != kPerObservatoryFiles.end();
}

std::string SettingsReadPath(const std::string& name) {
  return IsPerObservatorySettingsFile(name) ? GetSettingsFilePath(name) : BuildSettingsFilePath(name, false);
}

bool SaveSettingsBlob(const std::string& name, uint32_t version, const void* bytes, size_t size) {
  if (!WriteSettingsBlob(BuildSettingsFilePath(name, false), version, bytes, size)) return false;
  if (!IsPerObservatorySettingsFile(name)) return true;
  return WriteSettingsBlob(BuildSettingsFilePath(name, true), version, bytes, size);
}
