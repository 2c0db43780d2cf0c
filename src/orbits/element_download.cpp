// Installing downloaded element files and the automatic update.
#include "orbits/element_download.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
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

}  // namespace

bool IsLocalElementSource(const std::string& source, std::string* path) {
  constexpr std::string_view kFileScheme = "file://";
  if (source.starts_with(kFileScheme)) {
    std::string rest = source.substr(kFileScheme.size());
    if (rest.starts_with("localhost/")) rest.erase(0, std::string_view("localhost").size());
    *path = rest;
    return true;
  }
  if (source.find("://") != std::string::npos) return false;
  *path = source;
  return true;
}

bool FetchElementSource(const std::string& source, std::string* body, std::string* reason) {
  std::string path;
  if (IsLocalElementSource(source, &path)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      *reason = "file missing: " + path;
      return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in || in.bad()) {
      *reason = "cannot read " + path;
      return false;
    }
    *body = std::move(bytes).str();
    return true;
  }
  int length = 0;
  int status = 0;
  std::unique_ptr<char[]> data(HttpGetToMemory(source.c_str(), &length, &status, nullptr, "", true));
  if (!data) {
    *reason = status > 0 ? "HTTP status " + std::to_string(status) : std::string("no answer from the server");
    return false;
  }
  body->assign(data.get(), static_cast<size_t>(length));
  return true;
}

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
  std::string body, reason;
  if (!FetchElementSource(settings.cometUrl, &body, &reason)) {
    out("Failed to download comet elements (" + reason + ").");
    return false;
  }
  if (InstallCometElements(body) != ElementInstall::kOk) {
    out("Failed to create file; make sure path to comet file is valid and writable.");
    return false;
  }
  StampElementsDownload(settings, false, ElementsClockNow());
  out("Downloading asteroid elements...");
  out("(this may take a minute, please wait...)");
  if (!FetchElementSource(settings.asteroidUrl, &body, &reason)) {
    out("Failed to download asteroid elements (" + reason + ").");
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
