// A saved sky position of the viewer (LOCATION_FAVORITE) and the file "location_favorites.dat" in
// the application-data folder that keeps them: version word, count, then the records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr uint32_t kLocationFavoritesVersion = 0x20000;
constexpr const char* kLocationFavoritesFileName = "location_favorites.dat";

struct LOCATION_FAVORITE {
  int64_t created;          // seconds since 1970
  char name[80];            // NUL-terminated UTF-8
  double alt;               // degrees at the last refresh; 0 without an observatory
  double az;
  double ra;                // degrees
  double dec;
  bool marked;              // selection mark of the window; stored as it is, ignored when read
  double reservedValues[4];
  bool reservedFlags[4];
  int32_t reservedInts[4];
};
static_assert(sizeof(LOCATION_FAVORITE) == 184);
static_assert(offsetof(LOCATION_FAVORITE, created) == 0);
static_assert(offsetof(LOCATION_FAVORITE, name) == 8);
static_assert(offsetof(LOCATION_FAVORITE, alt) == 88);
static_assert(offsetof(LOCATION_FAVORITE, az) == 96);
static_assert(offsetof(LOCATION_FAVORITE, ra) == 104);
static_assert(offsetof(LOCATION_FAVORITE, dec) == 112);
static_assert(offsetof(LOCATION_FAVORITE, marked) == 120);
static_assert(offsetof(LOCATION_FAVORITE, reservedValues) == 128);
static_assert(offsetof(LOCATION_FAVORITE, reservedFlags) == 160);
static_assert(offsetof(LOCATION_FAVORITE, reservedInts) == 164);

using LocationFavoriteList = std::vector<std::unique_ptr<LOCATION_FAVORITE>>;

// The path of the favourites file.
std::string LocationFavoritesPath();
// Empties list and reads the file at path into it; false for a missing file or another version.
// The stored count is trusted only as far as whole records follow it; names end in a NUL.
bool ReadLocationFavorites(const std::string& path, LocationFavoriteList& list);
// Writes version, count and the records through a temporary file; false when that failed.
bool WriteLocationFavorites(const std::string& path, const LocationFavoriteList& list);
