// Writes small uncompressed colour-filter DNG files that LibRaw reads, for raw-decoder tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rawtest {

struct DngFixture {
  int width = 40;
  int height = 31;
  std::string make = "Canon";
  std::string model = "NVX Test";
  std::string cfa = "RGGB";         // colours of the top-left 2 x 2 cell, row by row
  uint16_t black = 0;
  uint16_t white = 4095;
  std::vector<uint16_t> pixels;     // height rows of width values; empty: a made-up scene
  uint32_t exposure[2] = {1, 125};  // seconds, as a rational
  uint32_t fNumber[2] = {28, 10};
  uint32_t focalLength[2] = {135, 1};  // mm
  uint16_t iso = 800;
  std::string dateTime = "2023:10:14 21:05:33";  // camera clock
};

// A deterministic scene of values below `white`, different in every pixel and channel site.
std::vector<uint16_t> MakeScene(int width, int height, uint16_t white);

// Writes the DNG; false when the file cannot be written.
bool WriteDng(const std::string& path, const DngFixture& fixture);

}  // namespace rawtest
