// The favourites file.
#include "core/location_favorite.h"

#include <algorithm>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/little_endian.h"
#include "core/settings_file.h"

namespace {

// More favourites than anyone keeps; bounds what a damaged count can make the reader allocate.
constexpr size_t kMaxLocationFavorites = 100000;

// One stored record, with every bool byte made a valid bool (the mark is not read).
std::unique_ptr<LOCATION_FAVORITE> DecodeLocationFavorite(const uint8_t* bytes) {
  // The bytes are repaired in a plain copy first, because reading a bool whose byte is neither 0
  // nor 1 is undefined behaviour.
  uint8_t raw[sizeof(LOCATION_FAVORITE)];
  std::memcpy(raw, bytes, sizeof raw);
  raw[offsetof(LOCATION_FAVORITE, marked)] = 0;
  for (size_t i = 0; i < 4; ++i) {
    uint8_t& flag = raw[offsetof(LOCATION_FAVORITE, reservedFlags) + i];
    // Any nonzero byte becomes 1, so a stored 2 reads as true.
    flag = flag != 0;
  }
  auto favorite = std::make_unique<LOCATION_FAVORITE>();
  std::memcpy(favorite.get(), raw, sizeof raw);
  TerminateText(favorite->name);
  return favorite;
}

}  // namespace

std::string LocationFavoritesPath() {
  std::string path;
  GetAppDataFilePath(kLocationFavoritesFileName, path);
  return path;
}

bool ReadLocationFavorites(const std::string& path, LocationFavoriteList& list) {
  list.clear();
  uint32_t version = 0;
  std::vector<uint8_t> body;
  // The size argument covers the 4-byte count and 100000 records of 184 bytes, 18400004 bytes in
  // all.
  if (!ReadSettingsBlob(path, 4 + kMaxLocationFavorites * sizeof(LOCATION_FAVORITE), version, body)) return false;
  if (version != kLocationFavoritesVersion) return false;
  ByteReader reader(body);
  int32_t count = 0;
  // A body without a readable count gives an empty list and still succeeds.
  if (!reader.Read(count)) return true;
  const size_t present = reader.Remaining() / sizeof(LOCATION_FAVORITE);
  // A count of 5 followed by 400 bytes yields 400 / 184 = 2 records, and the last 32 bytes are
  // ignored. A negative count must become 0 before the cast, which would turn it into a huge
  // size_t.
  const size_t wanted = count > 0 ? std::min(static_cast<size_t>(count), present) : 0;
  const uint8_t* records = body.data() + reader.Position();
  for (size_t i = 0; i < wanted; ++i) list.push_back(DecodeLocationFavorite(records + i * sizeof(LOCATION_FAVORITE)));
  return true;
}

bool WriteLocationFavorites(const std::string& path, const LocationFavoriteList& list) {
  ByteWriter writer;
  // The count goes first because the reader takes it before it locates the records.
  writer.Write<int32_t>(static_cast<int32_t>(list.size()));
  for (const auto& favorite : list) writer.WriteRecord(*favorite);
  const std::vector<uint8_t>& bytes = writer.Bytes();
  return WriteSettingsBlob(path, kLocationFavoritesVersion, bytes.data(), bytes.size());
}
