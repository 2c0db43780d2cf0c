// Header edits checked by independent tools: astropy's parse of every unit of a file (card images
// and data hash), the differences between two parses, and fitsverify's error count.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct FitsUnitImage {
  std::vector<std::string> cards;  // 80-column images; a long string with its CONTINUE cards is one
  std::string dataSha256;
};

// astropy's parse of the file (verified); nothing when astropy refuses it.
std::optional<std::vector<FitsUnitImage>> AstropyUnitImages(const std::filesystem::path& path);

// A card an edit was allowed to touch: its unit and its position in the edited file; inPlace when
// it replaced the card at the same position, else it was added.
struct FitsCardChange {
  int unit = 0;
  int position = 0;
  bool inPlace = false;
};

// What differs between the two parses apart from the allowed cards (unit count, data, any other
// card); empty when nothing else differs.
std::string FitsUnitDifferences(const std::vector<FitsUnitImage>& before, const std::vector<FitsUnitImage>& after,
                                const std::vector<FitsCardChange>& allowed);

// The number of errors fitsverify reports for the file; nothing when its report cannot be read.
std::optional<int> FitsverifyErrorCount(const std::string& path);

}  // namespace testsupport
