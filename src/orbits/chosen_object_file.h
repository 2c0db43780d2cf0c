// "settings_chosen_object.dat": the element record of the object last applied, as the version word
// 0x1FFFF followed by the 264-byte record.
#pragma once

#include <cstdint>
#include <string>

#include "orbits/obj_known.h"

constexpr const char* kChosenObjectFileName = "settings_chosen_object.dat";
constexpr uint32_t kChosenObjectVersion = 0x1FFFF;

std::string ChosenObjectPath();
// Writes the file (a failure is ignored), then stores the comet's name when the record is one.
void WriteChosenObject(const OBJ_KNOWN& record);
