// Sensor sizes by the camera-format code that LibRaw reads from the maker notes.
#pragma once

namespace rawdecoder {

struct SensorFormat {
  const char* name = "Unknown";
  double widthMm = 1;
  double heightMm = 1;
};

// The format for the code; "Unknown", 1 x 1 mm for any code not in the table.
SensorFormat LookupSensorFormat(unsigned code);

}  // namespace rawdecoder
