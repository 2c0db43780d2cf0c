// CmdLineSourceExtraction, the job of command-line mode 15: the sources of every image of a folder,
// one text file per image ("sources_img%04i.txt", CR LF lines "flux,is_saturated,sky,x,y").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "astrometry/extracted_star.h"

class CImgData;

class CmdLineSourceExtraction {
 public:
  // Takes the process arguments (argument 0 included, quotes already dropped): mode, downsample
  // 1..10, extraction mode 1 (star extractor) or 2 (libastrometry's), input and output folder.
  // False with the refusal's text in *error, the values untouched, when they do not fit.
  bool ParseArguments(const std::vector<std::string>& args, std::string* error);

  // Extracts the sources of each image in order (the first is the reference of size and compute
  // pass) and writes its result file into the output folder. `progress` (may be empty) hears
  // (index, count) before each image; `aborted` (may be empty) stops between images. False with
  // the reason in *error when a result file cannot be written; the remaining images are skipped.
  bool Run(const std::vector<CImgData*>& images, std::string* error,
           const std::function<void(int, int)>& progress = {}, const std::function<bool()>& aborted = {}) const;

  // "sources_img%04i.txt" for the image at position (counted from 1).
  static std::string ResultFileName(int position);
  // The result file's text: the header line, then one line per source; with the libastrometry
  // extractor only flux, x and y are measured, so saturation is 0 and sky 0.0.
  static std::string FormatSources(const ExtractedStarList& sources, bool xyExtractor);

  int GetExtractionMode() const { return m_extractionMode; }
  int GetDownsample() const { return m_downsample; }
  bool IsFromCommandLine() const { return m_fromCommandLine; }
  const std::string& GetInputDir() const { return m_inputDir; }
  const std::string& GetOutputDir() const { return m_outputDir; }

 private:
  int32_t m_extractionMode = 0;  // 1 star extractor, 2 libastrometry's extractor
  int32_t m_downsample = 0;      // 1..10; the extractors bin by downsample + 1
  bool m_fromCommandLine = false;
  std::string m_outputDir;
  std::string m_inputDir;
};
