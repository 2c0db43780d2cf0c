// The debayer run: every loaded image of a colour camera becomes a combined luminance image,
// three colour planes or the green plane alone (superpixel, bilinear or VNG interpolation), each
// plane written as its own FITS file with a suffix naming it ("_L", "_TR", "_TG", "_TB") into the
// "_d" output folder. The images are spread over K worker blocks (image i to block i mod K). The
// loaded images keep their mosaic pixels, header and size: a later step or the viewer still reads
// the raw frame.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "processing/debayer_options.h"
#include "processing/settings_debayer.h"

class CFITSHeader;
class CImgData;
class DebayerHost;
class GpuContext;
struct ComputeLayer;

// The pattern kind of an image: the settings' pattern when not Auto (any number, named "????"
// outside 1 .. 8); otherwise the header's BAYERPAT (any case) or RGGB when it is missing or not
// one of the eight names. With log the choice goes to the status log.
int ResolveBayerPattern(const SETTINGS_DEBAYER& settings, const CFITSHeader* header, bool log);

// The kernel of a mode (0 superpixel, 1 bilinear, 2 VNG), its colour variant when output is not
// luminance; -1 for any other mode.
int DebayerKernelFor(int mode, int output);
// Superpixel halves both sides (integer division); the other modes keep them.
void DebayerOutputSize(int mode, int width, int height, int* outWidth, int* outHeight);
// The images block k of K takes out of count: k, k + K, k + 2K, ...
std::vector<int> DebayerBlockImages(int block, int blockCount, int count);
// Doubles CCDXBIN, CCDYBIN, XBINNING, YBINNING, XPIXSZ and YPIXSZ where present.
void ScaleBinningKeywords(CFITSHeader* header);

// One plane of a debayered image: the filter card (the first configured filter keyword present,
// else FILTER) reads the code, the binning cards are doubled when scaleBinning is set (superpixel
// only), and the plane goes to the image's output folder as <name>_<code>.<ext> (next to the
// source with the "_d" prefix when the image has no folder). Edits the image's header: callers
// restore it. False when the file could not be written.
bool SaveDebayerPlane(CImgData* image, const uint16_t* plane, const char* code, bool scaleBinning, int mode,
                      int width, int height);

// The work layers of one worker block.
struct DebayerLayers {
  ComputeLayer* raw;     // borrows the pixels of the image being debayered
  ComputeLayer* out[3];  // red / luminance, green, blue
};

// Debayers one image with the settings' mode and output and the pattern kind, and writes its
// planes; the image's header, size and debayered mark are as before afterwards. False for a mode
// outside 0 .. 2 (with a status line) or when a plane could not be written.
bool Compute_Debayer(const SETTINGS_DEBAYER& settings, CImgData* image, int index, int width, int height,
                     const DebayerLayers& layers, int outWidth, int outHeight, int patternKind);

class DebayerEngine {
 public:
  explicit DebayerEngine(DebayerHost& host) : m_host(host) {}

  // Debayers every loaded image and writes the planes; options (from a plug-in) replace the
  // settings' pattern, output and mode, and the folder when they say so. False when there is no
  // image.
  bool DebayerImages(const DebayerOptions* options = nullptr);
  // Command-line mode 12: force-CPU, pattern, output, mode, input folder, output folder (8
  // arguments with the program and the mode). Stores them, sets the override flag for the rest of
  // the process and adds the folder's images; false (after a message) when it cannot start.
  bool HandleCmdLineDebayer();

  bool IsCmdLineOverride() const { return m_bCmdLineOverride; }
  bool GetForceCpu() const { return m_bForceCpu; }
  void SetForceCpu(bool force) { m_bForceCpu = force; }
  void SetCmdLineOverride(bool set) { m_bCmdLineOverride = set; }
  const std::string& GetCmdLineOutputDir() const { return m_szCmdLineOutputDir; }
  // The folder the last DebayerImages wrote its planes into; empty before one.
  const std::string& GetLastOutputDir() const { return m_szLastOutputDir; }
  void SetCmdLineOutputDir(const std::string& dir) { m_szCmdLineOutputDir = dir; }
  int32_t GetCmdLineMode() const { return m_nCmdLineMode; }
  int32_t GetCmdLineOutput() const { return m_nCmdLineOutput; }
  int32_t GetCmdLinePattern() const { return m_nCmdLinePattern; }
  void SetCmdLineMode(int32_t v) { m_nCmdLineMode = v; }
  void SetCmdLineOutput(int32_t v) { m_nCmdLineOutput = v; }
  void SetCmdLinePattern(int32_t v) { m_nCmdLinePattern = v; }
  // The worker block count of the last run (4, or the processor count on a processor-only context).
  int GetLastBlockCount() const { return m_nLastBlockCount; }

 private:
  // The settings of a run: file, then command line, then options.
  SETTINGS_DEBAYER RunSettings(const DebayerOptions* options, std::string* outputDir) const;
  void RunBlock(int block, int blockCount, int count, int width, int height, const SETTINGS_DEBAYER& settings,
                const std::string& outputDir);
  void RaiseProgress(int index, int count);

  DebayerHost& m_host;
  int32_t m_nProgressMark = 0;
  std::mutex m_progressLock;  // guards m_nProgressMark and its display
  std::string m_szCmdLineOutputDir;
  std::string m_szLastOutputDir;
  int32_t m_nCmdLineMode = -1;
  int32_t m_nCmdLineOutput = -1;
  int32_t m_nCmdLinePattern = -1;
  bool m_bForceCpu = false;
  bool m_bCmdLineOverride = false;
  int m_nLastBlockCount = 0;
};
