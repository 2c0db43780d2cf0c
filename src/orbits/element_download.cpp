// Installing downloaded element files and the automatic update.
#include "orbits/element_download.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <span>
#include <system_error>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_extract.h"
#include "core/https_transfers.h"

namespace {

constexpr const char* kAsteroidDownloadTemp = "MPCORB.DAT.download";

std::span<const uint8_t> ElementBytes(std::string_view data) {
  return {reinterpret_cast<const uint8_t*>(data.data()), data.size()};
}

// The body of a GET with status 200; false without one.
bool FetchElementFile(const char* url, std::string* body) {
  int length = 0;
  int status = 0;
  std::unique_ptr<char[]> data(HttpGetToMemory(url, &length, &status, nullptr, "", true));
  if (!data) return false;
  body->assign(data.get(), static_cast<size_t>(length));
  return true;
}

}  // namespace

std::string ElementFilePath(const char* name) { return GetAppDataDir() + "/" + name; }

ElementInstall InstallAsteroidElements(std::string_view gzipData, std::string* error) {
  const std::string unpacked = ElementFilePath(kAsteroidDownloadTemp);
  const std::string packed = unpacked + ".gz";
  std::error_code ec;
  if (!WriteFileAtomic(packed, ElementBytes(gzipData), error)) return ElementInstall::kWriteFailed;
  if (!FileExtract::ExtractFile(packed, error)) {
    std::filesystem::remove(packed, ec);
    std::filesystem::remove(unpacked, ec);
    return ElementInstall::kExtractFailed;
  }
  std::filesystem::rename(unpacked, ElementFilePath(kAsteroidElementsFileName), ec);
  if (ec) {
    if (error != nullptr) *error = ec.message();
    std::filesystem::remove(unpacked, ec);
    return ElementInstall::kWriteFailed;
  }
  return ElementInstall::kOk;
}

ElementInstall InstallCometElements(std::string_view data, std::string* error) {
  return WriteFileAtomic(ElementFilePath(kCometElementsFileName), ElementBytes(data), error) ? ElementInstall::kOk
                                                                                              : ElementInstall::kWriteFailed;
}

bool StampElementsDownload(SETTINGS_ORBITAL_ELEMENTS& settings, bool asteroids, int64_t now) {
  (asteroids ? settings.lastAsteroidDownload : settings.lastCometDownload) = now;
  return SaveOrbitalElementsSettings(settings);
}

int64_t ElementsClockNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string ElementsDownloadTimeText(int64_t time) {
  if (time == 0) return "Never";
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm local{};
  localtime_r(&t, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%i-%02i-%02i %02i:%02i:%02i", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

bool DownloadElementsForUpdate(const ElementOutput& out) {
  SETTINGS_ORBITAL_ELEMENTS settings;
  LoadOrbitalElementsSettings(settings);
  out("Starting automatic update.");
  out("Downloading comet elements...");
  std::string body;
  if (!FetchElementFile(settings.cometUrl, &body)) {
    out("Failed to download comet elements.");
    return false;
  }
  if (InstallCometElements(body) != ElementInstall::kOk) {
    out("Failed to create file; make sure path to comet file is valid and writable.");
    return false;
  }
  StampElementsDownload(settings, false, ElementsClockNow());
  out("Downloading asteroid elements...");
  out("(this may take a minute, please wait...)");
  if (!FetchElementFile(settings.asteroidUrl, &body)) {
    out("Failed to download asteroid elements.");
    return false;
  }
  out("Extracting contents...");
  switch (InstallAsteroidElements(body)) {
    case ElementInstall::kOk:
      break;
    case ElementInstall::kWriteFailed:
      out("Failed to create file; make sure path to asteroid file is valid and writable.");
      return false;
    case ElementInstall::kExtractFailed:
      out("Error: Unable to extract asteroid elements file.");
      return false;
  }
  out("Contents extracted OK");
  StampElementsDownload(settings, true, ElementsClockNow());
  return true;
}

MPCORB_AUTO_UPDATE MakeElementsAutoUpdate(MPCORB* store, ElementOutput out, std::function<void()> done) {
  MPCORB_AUTO_UPDATE update;
  update.readSettings = [](int* intervalIndex, int64_t* lastAsteroid, int64_t* lastComet) {
    SETTINGS_ORBITAL_ELEMENTS settings;
    if (!LoadOrbitalElementsSettings(settings)) return false;
    *intervalIndex = settings.autoUpdateIndex;
    *lastAsteroid = settings.lastAsteroidDownload;
    *lastComet = settings.lastCometDownload;
    return true;
  };
  update.perform = [store, out = std::move(out), done = std::move(done)] {
    const bool replaced = DownloadElementsForUpdate(out);
    if (done) done();
    if (!replaced) return;
    // The new text files are parsed now, quietly, so that the caches follow them.
    store->SetForceReparse(true);
    store->LoadFile(true);
    store->SetForceReparse(false);
  };
  return update;
}
