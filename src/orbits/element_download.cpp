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
#include "orbits/asteroid_line.h"

namespace {

// Fetches element text from a local path or by HTTP GET and puts it into the application-data
// folder. Comet data goes over its file as it comes, while asteroid data first lands in a
// temporary file that is unpacked if needed, searched for a readable element line and then
// renamed. The automatic update chains these steps, comets before asteroids, and stamps each
// download time after its install. Failures travel back as a bool or an ElementInstall value with
// a reason string, which the update turns into output lines. The callbacks given to the store read
// the settings and run that update.
constexpr const char* kAsteroidDownloadTemp = "MPCORB.DAT.download";

// The span only views the caller's bytes, so the data has to outlive its use.
std::span<const uint8_t> ElementBytes(std::string_view data) {
  return {reinterpret_cast<const uint8_t*>(data.data()), data.size()};
}

bool IsGzipData(std::string_view data) {
  // A gzip stream starts with the bytes 1f 8b. The casts matter where char is signed: 0x8b would
  // then be read as -117 and not match.
  return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f && static_cast<unsigned char>(data[1]) == 0x8b;
}

// A tool's message on one line: its line breaks become blanks, none at either end.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  const size_t first = text.find_first_not_of(' ');
  // A text of blanks alone has to leave here, since substr would throw for a start of npos.
  if (first == std::string::npos) return "";
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::string single;
  for (const char c : text) {
    // A blank is kept only when the character kept before it is no blank, so "bad\r\nfile" becomes
    // "bad file". The empty test guards back().
    if (c != ' ' || single.empty() || single.back() != ' ') single += c;
  }
  return single;
}

// A line as the user can read it in a message: printable characters only, at most 80 of them.
std::string ShownLine(std::string_view line) {
  std::string shown;
  // Bytes from 0x80 up become '?' as well: they are negative where char is signed and above 0x7e
  // where it is not.
  for (const char c : line.substr(0, 80)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
  return shown + (line.size() > 80 ? "..." : "");
}

// Whether the file holds asteroid element lines the store reads. The lines before a row of dashes
// are the file's heading; the first other line that is no element line is named in the reason.
bool HoldsAsteroidElements(const std::string& path, std::string* reason) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *reason = "cannot read " + path;
    return false;
  }
  std::string line, firstBad;
  // Lines count from 1, so 0 in firstBadNumber means that no bad line has been noted.
  int number = 0, firstBadNumber = 0;
  OBJ_KNOWN record;
  while (std::getline(in, line)) {
    ++number;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (line.starts_with("-----")) {
      firstBadNumber = 0;
      continue;
    }
    // One readable line is enough, so a file with some unreadable lines still passes and a good
    // one is accepted without being read to its end.
    if (ParseAsteroidLine(line, kElementsSourceAsteroid, &record)) return true;
    if (firstBadNumber == 0) {
      firstBadNumber = number;
      firstBad = line;
    }
  }
  // Reached only when no line could be parsed. bad() tells a read error from the normal end of the
  // file, which sets the eof and fail bits but not this one.
  if (in.bad()) {
    *reason = "cannot read " + path;
  } else if (firstBadNumber == 0) {
    *reason = "not in the MPCORB.DAT format: the file holds no element lines";
  } else {
    *reason = "not in the MPCORB.DAT format: line " + std::to_string(firstBadNumber) + " reads \"" +
              ShownLine(firstBad) + "\"";
  }
  return false;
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
  // Another scheme means a remote source, and *path is left as it was.
  if (source.find("://") != std::string::npos) return false;
  *path = source;
  return true;
}

bool FetchElementSource(const std::string& source, std::string* body, std::string* reason) {
  std::string path;
  if (IsLocalElementSource(source, &path)) {
    std::error_code ec;
    // With the error code, a missing file or a directory gives false here instead of an exception.
    if (!std::filesystem::is_regular_file(path, ec)) {
      *reason = "file missing: " + path;
      return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The input stream is tested, not bytes: copying an empty file sets the fail bit of bytes
    // only, so an empty file succeeds with an empty body.
    if (!in || in.bad()) {
      *reason = "cannot read " + path;
      return false;
    }
    *body = std::move(bytes).str();
    return true;
  }
  int length = 0;
  int status = 0;
  // The unique_ptr owns the returned buffer, so it is released on the failure path and after the
  // copy alike.
  std::unique_ptr<char[]> data(HttpGetToMemory(source.c_str(), &length, &status, nullptr, "", true));
  if (!data) {
    *reason = status > 0 ? "HTTP status " + std::to_string(status) : std::string("no answer from the server");
    return false;
  }
  // The length is passed on because gzip data can hold zero bytes, at which a C-string copy would
  // stop.
  body->assign(data.get(), static_cast<size_t>(length));
  return true;
}

std::string ElementFilePath(const char* name) { return GetAppDataDir() + "/" + name; }

ElementInstall InstallAsteroidElements(std::string_view data, std::string* error) {
  const std::string unpacked = ElementFilePath(kAsteroidDownloadTemp);
  std::error_code ec;
  if (IsGzipData(data)) {
    // The unpacker gets only this path. The steps below expect its output under the same name
    // without ".gz".
    const std::string packed = unpacked + ".gz";
    if (!WriteFileAtomic(packed, ElementBytes(data), error)) return ElementInstall::kWriteFailed;
    if (!FileExtract::ExtractFile(packed, error)) {
      if (error != nullptr) *error = OneLine(*error);
      std::filesystem::remove(packed, ec);
      // A failed unpacking may leave part of its output, so both names are cleared. With ec,
      // removing a file that is not there does no harm.
      std::filesystem::remove(unpacked, ec);
      return ElementInstall::kExtractFailed;
    }
  } else if (!WriteFileAtomic(unpacked, ElementBytes(data), error)) {
    // An element file as it is, not compressed.
    return ElementInstall::kWriteFailed;
  }
  // HoldsAsteroidElements writes through its pointer without a test, while error may be null, so
  // the reason goes into a local string first.
  std::string reason;
  if (!HoldsAsteroidElements(unpacked, &reason)) {
    if (error != nullptr) *error = reason;
    std::filesystem::remove(unpacked, ec);
    return ElementInstall::kNotElements;
  }
  // Both names lie in the same folder, and the old elements stay in place until this one step
  // replaces them.
  std::filesystem::rename(unpacked, ElementFilePath(kAsteroidElementsFileName), ec);
  if (ec) {
    if (error != nullptr) *error = ec.message();
    std::filesystem::remove(unpacked, ec);
    return ElementInstall::kWriteFailed;
  }
  return ElementInstall::kOk;
}

ElementInstall InstallCometElements(std::string_view data, std::string* error) {
  // Unlike the asteroid data, these bytes are neither unpacked nor examined, so kOk says only that
  // they were written.
  return WriteFileAtomic(ElementFilePath(kCometElementsFileName), ElementBytes(data), error) ? ElementInstall::kOk
                                                                                              : ElementInstall::kWriteFailed;
}

bool StampElementsDownload(SETTINGS_ORBITAL_ELEMENTS& settings, bool asteroids, int64_t now) {
  (asteroids ? settings.lastAsteroidDownload : settings.lastCometDownload) = now;
  // Saves the whole settings object, so the caller must have loaded it before changing the time.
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
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as "2024-01".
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
  // Stamped before the asteroid step begins, so a failure there does not lose the comet time.
  StampElementsDownload(settings, false, ElementsClockNow());
  out("Downloading asteroid elements...");
  out("(this may take a minute, please wait...)");
  if (!FetchElementSource(settings.asteroidUrl, &body, &reason)) {
    out("Failed to download asteroid elements (" + reason + ").");
    return false;
  }
  out("Extracting contents...");
  std::string error;
  switch (InstallAsteroidElements(body, &error)) {
    case ElementInstall::kOk:
      break;
    case ElementInstall::kWriteFailed:
      out("Failed to create file; make sure path to asteroid file is valid and writable.");
      return false;
    case ElementInstall::kExtractFailed:
      out("Error: Unable to extract asteroid elements file.");
      return false;
    case ElementInstall::kNotElements:
      out("Error: The asteroid elements file was not used (" + error + ").");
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
    // On false the three outputs stay unset, so they may be read only after true.
    if (!LoadOrbitalElementsSettings(settings)) return false;
    *intervalIndex = settings.autoUpdateIndex;
    *lastAsteroid = settings.lastAsteroidDownload;
    *lastComet = settings.lastCometDownload;
    return true;
  };
  // The store is captured as a bare pointer and must outlive the use of this callback, while out
  // and done are moved into it.
  update.perform = [store, out = std::move(out), done = std::move(done)] {
    const bool replaced = DownloadElementsForUpdate(out);
    // Runs after a failed update too, since the comet time may have been stamped by then.
    if (done) done();
    if (!replaced) return;
    // The new text files are parsed now, quietly, so that the caches follow them.
    store->SetForceReparse(true);
    // The flag is set around this one load and cleared after it, so that later loads are not
    // forced to parse again.
    store->LoadFile(true);
    store->SetForceReparse(false);
  };
  return update;
}
