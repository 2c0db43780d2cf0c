// Command-line source extraction (mode 15).
#include "automation/cmd_line_source_extraction.h"

#include <cstdio>
#include <cstdlib>
#include <span>

#include "astrometry/star_extraction.h"
#include "core/atomic_file_writer.h"

namespace {

// A whole decimal number, nothing else; false for empty text, trailing characters or overflow.
bool ParseSourceExtractionInt(const std::string& text, int* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || parsed < -1000000 || parsed > 1000000) return false;
  *value = static_cast<int>(parsed);
  return true;
}

}  // namespace

bool CmdLineSourceExtraction::ParseArguments(const std::vector<std::string>& args, std::string* error) {
  constexpr int kArgumentCount = 6;
  char text[128];
  if (static_cast<int>(args.size()) != kArgumentCount) {
    std::snprintf(text, sizeof text, "Error: Expected [%i] arguments; [%i] were supplied.", kArgumentCount,
                  static_cast<int>(args.size()));
    *error = text;
    return false;
  }
  int downsample = 0;
  if (!ParseSourceExtractionInt(args[2], &downsample) || downsample < 1 || downsample > 10) {
    *error = "Downsample must be between 1 and 10, inclusive.";
    return false;
  }
  int mode = 0;
  if (!ParseSourceExtractionInt(args[3], &mode) || (mode != 1 && mode != 2)) {
    *error = "Extraction mode must be either 1 or 2";
    return false;
  }
  if (args[4].empty() || args[5].empty()) {
    *error = "Input and output folders must not be empty.";
    return false;
  }
  m_downsample = downsample;
  m_extractionMode = mode;
  m_inputDir = args[4];
  m_outputDir = args[5];
  m_fromCommandLine = true;
  return true;
}

std::string CmdLineSourceExtraction::ResultFileName(int position) {
  char name[64];
  std::snprintf(name, sizeof name, "sources_img%04i.txt", position);
  return name;
}

std::string CmdLineSourceExtraction::FormatSources(const ExtractedStarList& sources, bool xyExtractor) {
  std::string text = "flux,is_saturated,sky,x,y\r\n";
  char line[160];
  for (const EXTRACTED_STAR& star : sources) {
    const int saturated = xyExtractor ? 0 : (star.refineX != 0 ? 1 : 0);
    const double sky = xyExtractor ? 0.0 : star.sky;
    std::snprintf(line, sizeof line, "%i,%i,%.1f,%.2f,%.2f\r\n", star.flux, saturated, sky, star.x, star.y);
    text += line;
  }
  return text;
}

bool CmdLineSourceExtraction::Run(const std::vector<CImgData*>& images, std::string* error,
                                  const std::function<void(int, int)>& progress,
                                  const std::function<bool()>& aborted) const {
  const bool useXY = m_extractionMode == 2;
  const int count = static_cast<int>(images.size());
  ExtractedStarList sources;
  for (int i = 0; i < count; ++i) {
    if (aborted && aborted()) return true;
    if (progress) progress(i, count);
    ExtractSources(images[0], images[i], i, m_downsample, useXY, &sources);
    const std::string text = FormatSources(sources, useXY);
    const std::string path = m_outputDir + "/" + ResultFileName(i + 1);
    std::string reason;
    if (!WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &reason)) {
      *error = "Unable to open output directory for writing";
      if (!reason.empty()) *error += " (" + reason + ")";
      return false;
    }
  }
  return true;
}
