// The known-object field of the tests: element settings with two-body places, an asteroid element
// file holding one made-up asteroid ("Testobject", number 99999), and one plate-solved frame of
// 400 x 300 pixels at 3"/pixel whose field holds that asteroid at the frame's mid-time, its place
// computed by astropy.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

struct KnownObjectField {
  std::string framePath;  // the frame written
  double ra = 0;          // the asteroid's place at the frame's mid-time, degrees
  double dec = 0;
};

// The asteroid's line of the element file.
extern const char* const kKnownObjectTestAsteroidLine;

// Writes the settings and the element file into the application-data folder and the frame into
// folder; false (with a test failure) when the reference place could not be computed.
bool WriteKnownObjectField(const std::filesystem::path& folder, KnownObjectField* field);

}  // namespace testsupport
