// Drizzle: combines the loaded, plate-solved images onto the pixel grid of a reference image, at
// its resolution or twice it, one output image per filter ("out_<filter>.fit") or one of all
// ("out_all.fit"). The reference's grid goes to the sky through its plate solution and into every
// image through that image's (a node every 5 output pixels), and the drizzle kernel drops each
// input pixel's flux onto the output pixels it overlaps. The loaded images are never saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "processing/align_stopwatch.h"
#include "processing/settings_drizzle.h"

class CImgData;
class DrizzleHost;
struct DrizzleOptions;

// One output image: its filter name (the FILTER card), the images it combines, their summed
// exposure and the observation time of the first of them.
struct DrizzleGroup {
  std::string filter;
  std::vector<int> images;
  double exposure = 0;
  double obsTime = 0;
};

class Drizzle {
 public:
  explicit Drizzle(DrizzleHost& host);

  // Runs the step with the settings file's values, the command line's over them and the plug-in
  // options (may be null) over those. False, with a status line, when no image has a plate
  // solution, the output folder cannot be used or an output file could not be written.
  bool Start(const DrizzleOptions* options);
  // Command-line mode 16: force-processor, scale, output, method, reference, drop factor, input
  // folder, output folder (10 arguments with the program and the mode). Stores them, sets the
  // command-line flag and adds the folder's images; false (after a message) when it cannot start.
  bool HandleCmdLine();

  bool IsCmdLineRun() const { return m_bCmdLine; }
  const std::string& GetCmdLineOutputDir() const { return m_szCmdLineOutputDir; }
  // The output folder of the last run, empty before its settings were read.
  const std::string& GetLastOutputDir() const { return m_szLastOutputDir; }
  bool ForceCpu() const { return m_bForceCpu; }
  // The image count once every group has been written; 0 otherwise.
  int Completed() const { return m_nCompleted; }
  // The files the last run wrote, in order.
  const std::vector<std::string>& WrittenFiles() const { return m_written; }

  // The indexes of the plate-solved images, in list order.
  static std::vector<int> SolvedImages(const std::vector<CImgData*>& images);
  // The reference among the solved images: the first for First Image, the last for Last Image and
  // the one at count / 2 otherwise; -1 when there is none.
  static int ChooseReference(const std::vector<int>& solved, int32_t reference);
  // An image's filter name: its header's filter value, "C" when there is none or it is empty.
  static std::string FilterNameOf(const CImgData& image);
  // A filter name made safe for a file name: letters, digits, "-", "_" and "." are kept, any other
  // byte becomes "_"; an empty name, "." or ".." becomes "_".
  static std::string FileSafeName(const std::string& filter);
  // "out_all.fit" for Combine All, otherwise "out_<file-safe filter>.fit".
  static std::string OutputFileName(int32_t output, const std::string& filter);
  // The groups of a run over the plate-solved images: one per distinct filter name in byte order,
  // or with Combine All one of all of them named after the first filter name.
  static std::vector<DrizzleGroup> MakeGroups(const std::vector<CImgData*>& images, const std::vector<int>& solved,
                                              int32_t output);

 private:
  SETTINGS_DRIZZLE RunSettings(const DrizzleOptions* options, std::string* outputDir) const;
  bool Run(const DrizzleOptions* options);
  // Drizzles every group onto the reference's grid through image 0 and writes the outputs.
  bool GroupPass(const std::vector<CImgData*>& images, const std::vector<int>& solved, int reference,
                 const SETTINGS_DRIZZLE& settings, const std::string& outputDir);
  // Writes the output layer as the group's file, with image 0's header edited for it.
  bool WriteGroup(CImgData* host, const DrizzleGroup& group, const uint16_t* pixels, int width, int height,
                  const std::string& path);

  DrizzleHost& m_host;
  int m_nCompleted = 0;
  std::vector<std::string> m_written;
  std::string m_szLastOutputDir;
  AlignStopwatch m_stopwatch;
  // Command-line options, valid while m_bCmdLine is set.
  std::string m_szCmdLineOutputDir;
  double m_dCmdLineFactor = -1.0;
  int32_t m_nCmdLineReference = -1;
  int32_t m_nCmdLineMethod = -1;
  int32_t m_nCmdLineOutput = -1;
  int32_t m_nCmdLineScale = -1;
  bool m_bForceCpu = false;
  bool m_bCmdLine = false;
};
