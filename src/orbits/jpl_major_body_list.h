// The list of major bodies and spacecraft of a JPL Horizons major-body lookup ("COMMAND='MB'").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct JPL_MAJORBODY {
  char identifierText[20];  // columns 1 to 9, as they stand
  char name[60];            // columns 12 to 45
  char alias[60];           // columns 60 to 79
  int32_t item;             // -1
  int32_t identifier;
};

// The bodies of the reply in reply order: lines of at least 80 characters whose first nine
// columns hold only blanks, digits and '-', with a digit. A missing file gives none.
std::vector<JPL_MAJORBODY> ReadMajorBodyList(const std::string& replyPath);
// Whether the body passes the name and alias filters (contained, any letter case; an empty
// filter passes everything).
bool MajorBodyMatches(const JPL_MAJORBODY& body, const std::string& name, const std::string& alias);
