/*
 * Maps a camera-format code to a sensor name and its size in millimetres through a fixed table.
 * The result feeds the pixel size and plate scale, so an unlisted code yields figures based on a
 * nominal 1 x 1 mm sensor.
 */
#include "rawdecoder/sensor_format.h"

#include <array>

namespace rawdecoder {

SensorFormat LookupSensorFormat(unsigned code) {
  // Index = camera-format code; entry 0 stands for every code not listed.
  static constexpr std::array<SensorFormat, 22> kFormats = {{
      {"Unknown", 1, 1},
      {"APS-C", 23.6, 15.6},
      {"Full Frame", 36, 24},
      {"Medium Format", 43.8, 32.9},
      {"APS-H", 27.9, 18.6},
      {"1-inch", 13.2, 8.8},
      {"1/2.3-inch", 6.17, 4.55},
      {"1/1.7-inch", 7.6, 5.7},
      {"Four Thirds", 18, 13.5},
      {"Crop 645", 44, 33},
      {"MF Leica", 45, 30},
      {"645", 43.8, 32.8},
      {"6x6 cm", 60, 60},
      {"6x9 cm", 90, 60},
      {"Large Format", 36.7, 25.5},
      {"Leica DMR", 26.4, 17.6},
      {"6x7 cm", 70, 60},
      {"Sigma APS-C", 23.6, 15.6},
      {"Sigma Merril", 23.6, 15.6},
      {"Sigma APS-H", 27.9, 18.6},
      {"3648", 48, 36},
      {"Fujifilm GX680", 76, 56},
  }};
  // Code 2 gives the 36 x 24 mm entry; 22 and above fall back to entry 0. The code is unsigned, so
  // no negative index can occur.
  return code < kFormats.size() ? kFormats[code] : kFormats[0];
}

}  // namespace rawdecoder
