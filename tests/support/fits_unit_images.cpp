// astropy and fitsverify views of edited FITS files.
#include "support/fits_unit_images.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/child_process.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace testsupport {

// The script prints a JSON array with one object per unit, and the result keeps that order. Only a
// failed run gives no value; output that is not valid JSON throws from parse.
std::optional<std::vector<FitsUnitImage>> AstropyUnitImages(const std::filesystem::path& path) {
  const platform::ChildResult r =
      RunPythonScript(FixtureDir() / "fits" / "astropy_fixtures.py", {"images", path.string()});
  if (!r.Succeeded()) return std::nullopt;
  std::vector<FitsUnitImage> units;
  for (const nlohmann::json& hdu : nlohmann::json::parse(r.out)) {
    FitsUnitImage unit;
    for (const nlohmann::json& card : hdu["cards"]) unit.cards.push_back(card.get<std::string>());
    unit.dataSha256 = hdu["data_sha256"].get<std::string>();
    units.push_back(std::move(unit));
  }
  return units;
}

std::string FitsUnitDifferences(const std::vector<FitsUnitImage>& before, const std::vector<FitsUnitImage>& after,
                                const std::vector<FitsCardChange>& allowed) {
  // Units are paired by index below, so a different count ends the comparison at once.
  if (before.size() != after.size()) {
    return "units " + std::to_string(before.size()) + " became " + std::to_string(after.size());
  }
  std::string out;
  for (size_t u = 0; u < before.size(); ++u) {
    if (before[u].dataSha256 != after[u].dataSha256) out += "data of unit " + std::to_string(u) + " changed; ";
    // Positions refer to the edited file. An added card is skipped only there, a replaced one on
    // both sides: A B C against A X C D, with 1 replaced and 3 added, leaves A C twice. Since a
    // replaced card uses one position for both sides, no card may have been added or removed ahead
    // of it in its unit.
    std::set<size_t> skipBefore, skipAfter;
    for (const FitsCardChange& c : allowed) {
      if (c.unit != static_cast<int>(u)) continue;
      skipAfter.insert(static_cast<size_t>(c.position));
      if (c.inPlace) skipBefore.insert(static_cast<size_t>(c.position));
    }
    std::vector<std::string> kept[2];
    for (size_t i = 0; i < before[u].cards.size(); ++i)
      if (!skipBefore.count(i)) kept[0].push_back(before[u].cards[i]);
    for (size_t i = 0; i < after[u].cards.size(); ++i)
      if (!skipAfter.count(i)) kept[1].push_back(after[u].cards[i]);
    // The order of the remaining cards counts too, and a removed card shows up here as a
    // difference.
    if (kept[0] != kept[1]) out += "other cards of unit " + std::to_string(u) + " differ; ";
  }
  return out;
}

// Goes by the report text alone, not by the exit status.
std::optional<int> FitsverifyErrorCount(const std::string& path) {
  const platform::ChildResult r = RunFitsverify(path);
  if (r.out.find("verification OK") != std::string::npos) return 0;
  // The summary ends "... warnings and N error(s)".
  for (size_t at = r.out.find(" and "); at != std::string::npos; at = r.out.find(" and ", at + 1)) {
    // The digits start 5 characters after the match, past " and ". For " and 2 errors" the scan
    // stops after the 2 and finds " error", which fits singular and plural alike; an " and "
    // without such a number is passed over.
    size_t end = at + 5;
    while (end < r.out.size() && std::isdigit(static_cast<unsigned char>(r.out[end]))) ++end;
    if (end > at + 5 && r.out.compare(end, 6, " error") == 0) return std::stoi(r.out.substr(at + 5, end - at - 5));
  }
  return std::nullopt;
}

}  // namespace testsupport
