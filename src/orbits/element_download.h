// Bringing downloaded element files into the application-data folder: the asteroid elements arrive
// gzip-compressed and become "MPCORB.DAT", the comet elements are saved as "ELEMENTS.COMET". Only
// a complete, good result replaces a file, so a failed download leaves the store as it was. And
// the automatic update that the element store runs before a load when its interval has passed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "orbits/mpcorb.h"
#include "orbits/settings_orbital_elements.h"

constexpr const char* kAsteroidElementsFileName = "MPCORB.DAT";
constexpr const char* kCometElementsFileName = "ELEMENTS.COMET";

// Receives the output lines of downloads and updates (without their time stamp).
using ElementOutput = std::function<void(const std::string& line)>;

enum class ElementInstall { kOk, kWriteFailed, kExtractFailed, kNotElements };

// Writes the asteroid elements, gzip-compressed or as they are, into a temporary file (unpacking
// compressed data), checks that it holds element lines and renames it over "MPCORB.DAT"; on any
// failure every temporary file is removed, "MPCORB.DAT" stays and *error says why (kNotElements:
// the first line that is no element line, with its number).
ElementInstall InstallAsteroidElements(std::string_view data, std::string* error = nullptr);
// Replaces "ELEMENTS.COMET" by the data through a temporary file.
ElementInstall InstallCometElements(std::string_view data, std::string* error = nullptr);
std::string ElementFilePath(const char* name);

// A source on this computer: a "file://" address or a path without a scheme. *path: the file.
bool IsLocalElementSource(const std::string& source, std::string* path);
// The whole file of an element source: read from this computer for a local source, else the body
// of a GET with status 200. False with `reason` saying why ("HTTP status 404", "no answer from the
// server", "file missing: <path>", "cannot read <path>").
bool FetchElementSource(const std::string& source, std::string* body, std::string* reason);

// Stores now as the asteroid or comet download time and saves the settings file.
bool StampElementsDownload(SETTINGS_ORBITAL_ELEMENTS& settings, bool asteroids, int64_t now);
int64_t ElementsClockNow();
// "%i-%02i-%02i %02i:%02i:%02i" of a download time in local time, or "Never" for 0.
std::string ElementsDownloadTimeText(int64_t time);

// The automatic update's downloads (comets first, then asteroids, stopping at the first failure
// with its line); true when both files were replaced.
bool DownloadElementsForUpdate(const ElementOutput& out);
// The store's automatic update over the orbital-elements settings: the due rule's inputs from the
// settings file, and as its perform step the downloads followed by a quiet forced reload of the
// store. `done` runs after the downloads (the labels of an open settings window).
MPCORB_AUTO_UPDATE MakeElementsAutoUpdate(MPCORB* store, ElementOutput out, std::function<void()> done);
