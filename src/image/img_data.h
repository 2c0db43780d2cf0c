// CImgData, the in-memory form of one telescope image: a 16-bit pixel plane in a slot of the
// GPU context's global buffer, the image's FITS header and the values read from it (size, time,
// exposure, filter, plate solution), its frame table, and its saving as 16-bit FITS files.
// An object is used by one thread at a time; loads of different objects run in parallel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compute/img_frame_entry.h"
#include "image/fits_header.h"
#include "image/fits_save_info.h"
#include "image/frame_alignment.h"
#include "image/image_context.h"
#include "image/wcs_solution.h"

class ComputeLayer;

// Node spacing, in pixels at scale 1, of the plate-solution grids.
constexpr int kWcsGridStep = 5;
class ComputePass;
class GpuContext;
struct FITS_READ_OVERRIDES;

// A pixel marked by the star-extractor pass.
struct DETECTOR_HIT {
  int32_t x;
  int32_t y;
  int32_t value;
};

// Interpolation methods of the alignment settings, for CImgData::TransformLayer.
constexpr int32_t TRANSFORM_BILINEAR = 100;
constexpr int32_t TRANSFORM_BICUBIC = 101;
constexpr int32_t TRANSFORM_LANCZOS3 = 102;
constexpr int32_t TRANSFORM_LANCZOS4 = 103;
constexpr int32_t TRANSFORM_LANCZOS5 = 104;
// The centre value of TRANSFORM_OPTIONS that stands for the image centre.
constexpr int32_t kTransformCentreDefault = -999999;

// The distortion-correction grid a transform hands to its kernel: two grids of a x b floats of
// per-cell pixel corrections, row by row, and the grid step in pixels. Not owned.
struct DISTORTION_GRID {
  const float* dx = nullptr;
  const float* dy = nullptr;
  int32_t a = 0;
  int32_t b = 0;
  int32_t step = 0;
};

struct TRANSFORM_OPTIONS {
  const DISTORTION_GRID* distortion = nullptr;  // none: the plain registration kernels
  bool flipCorrection = false;                  // both shifts one pixel less (pier-side flip)
  int32_t cpuSlices = 0;                        // <= 0: the GPU context's processor thread count
  const float* interpolationTable = nullptr;    // Lanczos methods only
  int32_t tableLength = 0;
  int32_t centreX = kTransformCentreDefault;    // both default: width / 2, height / 2
  int32_t centreY = kTransformCentreDefault;
};

// What an alignment by plate solutions hands to its kernel: the resample grids (gx x gy floats
// each), the interpolation table, the flip flag, the processor slices (<= 0: the context's) and
// the kernel (k_align_wcs_bilinear ... k_align_wcs_lanczos5). Arrays are not owned.
struct WCS_ALIGN_PARAMS {
  const float* gridX = nullptr;
  const float* gridY = nullptr;
  int32_t gx = 0;
  int32_t gy = 0;
  int32_t gridStep = 0;
  const float* table = nullptr;
  int32_t tableLength = 0;
  bool flip = false;
  int32_t cpuSlices = 0;
  int32_t kernelId = 0;
};

// What the drizzle kernel reads besides the frames: per-frame resample grids (frame count x gx x
// gy floats each, frame by frame), two per-frame 32-bit values, the processor slices (<= 0: the
// context's) and the kernel id. Arrays are not owned.
struct DRIZZLE_PARAMS {
  const float* gridX = nullptr;
  const float* gridY = nullptr;
  int32_t gx = 0;
  int32_t gy = 0;
  int32_t gridStep = 0;
  const int32_t* frameValues1 = nullptr;
  const int32_t* frameValues2 = nullptr;
  int32_t cpuSlices = 0;
  int32_t kernelId = 32;
};

// The kernel id of an interpolation method, with or without a distortion grid; -1 for an unknown
// method.
int32_t GetTransformKernelId(int32_t method, bool withDistortion);

// The stacking code of a stack kind (0 frames as they are, 1 along the motion, 2 the median above
// the background along the motion) and method index 0 ... 5; 0 when there is none.
void GetStackKernelId(int32_t* code, int kind, int methodIndex);

// Mean + 3 sigma of random background samples of a plane.
double GetLevelSigma3OfPixels(const uint16_t* pixels, int width, int height);

// Bilinear rotation by rotation radians about the plane's centre (integer halves) and shift:
// destination pixel (i, j) takes the source at (u cos - v sin + W/2 + shiftX,
// H/2 - (v cos + u sin) + shiftY) with u = i - W/2, v = H/2 - j; neighbours outside the plane
// count as 0; results are clamped to 0 ... 65535 and truncated.
void RotateShiftBilinear(const uint16_t* source, uint16_t* destination, int width, int height, double shiftX,
                         double shiftY, double rotation);

// The photometric reference stars a zero point is measured from, in measuring order: the catalogue
// magnitude of star i in the band and its measured pixel position (pixel-centre convention).
struct ZERO_POINT_STARS {
  int count = 0;
  std::function<double(int i)> magnitude;
  std::function<bool(int i, double* x, double* y)> locate;
  bool catalogLoaded = false;  // false: the catalogue is missing or empty
};

// Results of CImgData::LoadPixels and CImgData::Load.
constexpr int IMG_LOAD_OK = 0;
constexpr int IMG_LOAD_HEADER_UNREADABLE = 1;
constexpr int IMG_LOAD_UNSUPPORTED_BITPIX = 2;
constexpr int IMG_LOAD_PIXELS_UNREADABLE = 3;

// Pier side of CImgData::GetPierSide.
constexpr int IMG_PIER_WEST = 1;
constexpr int IMG_PIER_EAST = 2;

class CImgData {
 public:
  // Defaults; a zeroed plate solution, an empty header and a compute pass.
  CImgData();
  ~CImgData();
  CImgData(const CImgData&) = delete;
  CImgData& operator=(const CImgData&) = delete;

  // Deletes the header (none until the next load), clears the compute pass and the per-load
  // state (plate-solution flag, calibration flags, search region, detections, tracks, ephemeris,
  // time, exposure, CCD temperature, size, BITPIX). Keeps the preset size, filter bands, scale and rotation,
  // output settings, BZERO/BSCALE, thresholds, zero point, plate-solution record, frame table,
  // pixel pointer and path.
  void Reset();
  // The program that loaded the image (not owned); null for an image on its own.
  void SetContext(ImageContext* context) { m_pImageContext = context; }
  ImageContext* GetContext() const { return m_pImageContext; }
  // Keeps the context and the base of its global host buffer; the compute pass runs in it.
  void AttachBuffer(GpuContext* context);
  // A size forced instead of NAXIS1/NAXIS2 (the centred window is kept); -1, -1 for none.
  void SetPresetSize(int width, int height);
  void SetPath(const std::string& path) { m_szPath = path; }
  const std::string& GetPath() const { return m_szPath; }

  // LoadPixels, then the plate solution (stored whatever LoadPixels returned); returns the
  // result of LoadPixels.
  int Load(const std::string& path, int slot, bool allowLinear, bool allowSecondOrder);
  // Reads the header and the first plane of the file into slot `slot` of the global buffer:
  // IMG_LOAD_OK, or 1 header unreadable, 2 BITPIX not 8, 16, 32, -32 or -64, 3 pixels unreadable
  // (also when no buffer is attached or the slot lies outside it). Afterwards the header's
  // second card is BITPIX = 16.
  int LoadPixels(const std::string& path, int slot);
  // Takes the celestial TAN solution of the file's header into the record (ReadWcsFromHeader:
  // CD, PC + CDELT or CDELT + CROTA2, SIP or TPV terms up to order 3, kind by the highest order).
  // Every such solution is taken; the two allowances no longer restrict it. Does not change HasWCS.
  bool LoadWCS(const std::string& path, bool allowLinear, bool allowSecondOrder);
  bool LoadWCSFromFile(const std::string& path) { return LoadWCS(path, false, false); }
  // EXPTIME, else EXPOSURE, of the file (0 when neither); false when not found.
  bool LoadExposure(const std::string& path);
  CFITSHeader* GetHeader() const { return m_pHeader.get(); }
  // IMG_PIER_WEST or IMG_PIER_EAST from PIERSIDE (any case); false and 0 otherwise.
  bool GetPierSide(int* side) const;
  // The filter value of a header through the filter source ("---" when none).
  static bool TranslateFilter(const CFITSHeader& header, std::string* value);

  void GetSize(int* width, int* height) const;
  void SetSize(int width, int height);
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  uint16_t* GetPixels() const { return m_pPixels; }
  // For image objects whose plane lives elsewhere; not owned.
  void SetPixels(uint16_t* pixels) { m_pPixels = pixels; }
  GpuContext* GetGlobalBuffer() const { return m_pContext; }
  ComputePass* GetComputePass() const { return m_pComputePass.get(); }
  int GetBitPix() const { return m_nBitPix; }
  double GetBZero() const { return m_dBZero; }
  double GetBScale() const { return m_dBScale; }

  // The header's time stamp as written, UTC seconds since 1970.
  double GetObsTime() const { return m_dObsTime; }
  // Stores t and writes it with one decimal into the DATE-OBS and GPS_SUTC cards that exist;
  // removes TIME-OBS. The date parts are not changed.
  void SetObsTime(double t);
  // Stores the time stamp and exposure alone (those of a track file); the header is not changed.
  void SetTimeStamp(double t, double exposure) {
    m_dObsTime = t;
    m_dExposure = exposure;
  }
  // The time stamp moved to mid-exposure by the context's time reference and offset (the
  // stamp unchanged without a context).
  double GetMidExposureTime() const;
  FITS_DATE_PARTS GetDateParts() const { return m_dateParts; }
  double GetExposure() const { return m_dExposure; }
  double GetCCDTemperature() const { return m_dCCDTemperature; }
  int GetFilterBand() const { return m_nFilterBand; }
  int GetCatalogBand() const { return m_nCatalogBand; }
  void GetSearchRegion(int* xFrom, int* xTo, int* yFrom, int* yTo) const;
  // A detection pixel must satisfy xFrom <= x < xTo and yFrom <= y < yTo.
  void SetSearchRegion(int xFrom, int xTo, int yFrom, int yTo);

  bool HasWCS() const { return m_bHasWCS; }
  void SetWCSValid(bool valid) { m_bHasWCS = valid; }
  WCS_SOLUTION* GetWCS() { return &m_wcs; }
  const WCS_SOLUTION* GetWCS() const { return &m_wcs; }
  // Copies the whole record; with a plate solution, updates scale and rotation.
  void CopyWCS(const WCS_SOLUTION& solution);
  double GetPixelScale() const { return m_dPixelScale; }
  double GetRotation() const { return m_dRotation; }
  bool IsMirrored() const { return m_bMirrored; }
  bool IsNorthern() const { return m_bNorthern; }

  void SetThreshold(uint16_t value) { m_nThreshold = value; }
  uint16_t GetThreshold() const { return m_nThreshold; }
  void SetMinThreshold(uint16_t value) { m_nMinThreshold = value; }
  uint16_t GetMinThreshold() const { return m_nMinThreshold; }
  void SetSensitivity(int value) { m_nSensitivity = value; }
  int GetSensitivity() const { return m_nSensitivity; }
  void SetEphemerisXY(double x, double y);
  // Returns whether an ephemeris position was set.
  bool GetEphemerisXY(double* x, double* y) const;
  void SetZeroPoint(double value, double error);
  void SetZeroPointError(double error) { m_dZeroPointError = error; }
  double GetZeroPoint() const { return m_dZeroPoint; }
  double GetZeroPointError() const { return m_dZeroPointError; }

  void SetSaveEnabled(bool enabled) { m_bSaveEnabled = enabled; }
  bool GetSaveEnabled() const { return m_bSaveEnabled; }
  void SetSavePrefix(const std::string& prefix);
  const std::string& GetSavePrefix() const { return m_szSavePrefix; }
  // Folder for saved images; empty saves next to the source file.
  void SetOutputDir(const std::string& dir) { m_szOutputDir = dir; }
  const std::string& GetOutputDir() const { return m_szOutputDir; }
  void SetKeepExtension(bool keep) { m_bKeepExtension = keep; }
  void SetCalibrationFlags(bool bias, bool dark, bool flat);
  void GetCalibrationFlags(bool* bias, bool* dark, bool* flat) const;
  void SetDebayered(bool debayered) { m_bDebayered = debayered; }

  // Frees the old table and allocates count zeroed entries.
  void AllocFrameTable(int count);
  // Writes this image's pixels, time, exposure and ephemeris into entry index of target's
  // table; nothing for an index outside it.
  void StoreAsFrame(CImgData* target, int index) const;
  IMG_FRAME_ENTRY* GetFrameTable() const { return m_pFrames.get(); }
  int GetFrameCount() const { return m_nFrameCount; }
  // How the alignment moved frame `index` (its header's record, taken with its entry); known
  // false for an index outside the table or a frame that carries none.
  FrameAlignment GetFrameAlignment(int index) const;
  // A new image standing for the whole set: source's size, context, thresholds and buffer,
  // its plate solution and time, and a frame table filled from the context's images. It has
  // no pixels of its own.
  static std::unique_ptr<CImgData> CreateDatasetImage(const CImgData& source);

  // CRC-32C of width x height x 2 bytes of the pixel plane in memory order; 0 without pixels.
  uint32_t ComputePixelChecksum() const;

  // Marks the placeholder that stands for a track file opened without its images.
  void SetTrackFileOnly(bool trackFileOnly) { m_bTrackFileOnly = trackFileOnly; }
  bool IsTrackFileOnly() const { return m_bTrackFileOnly; }

  // Geometry from the plate solution (img_data_geometry.cpp). Without a plate solution the
  // results are false or zero unless said otherwise.
  // x, y in the plate solution's own pixels (FITS: 1 at the first pixel's centre).
  bool PixelToSky(double x, double y, double* ra, double* dec) const;
  bool SkyToPixel(double ra, double dec, double* x, double* y) const;
  // x, y with the first pixel's centre at 0, 0 (the plate solution's pixels minus 1): the pixel
  // that holds the position is the nearest whole pair.
  bool SkyToArrayPixel(double ra, double dec, double* x, double* y) const;
  // x, y in the pixel-centre convention of measurements and of the viewer (pixel i spans
  // [i, i + 1), its centre i + 0.5 is FITS pixel i + 1): the one conversion that every reported
  // and displayed position goes through.
  bool PixelCentreToSky(double x, double y, double* ra, double* dec) const;
  // Pixel scale, rotation, mirrored and northern from the plate solution (0 and false first).
  void UpdateScaleAndRotation();
  // Arcseconds per pixel along the diagonal from the centre; 0 without a plate solution.
  double ComputePixelScale() const;
  // Position angle of the image's +y axis, the CD matrix's parity and the centre's hemisphere.
  void ComputeRotation(double* rotation, bool* mirrored, bool* northern) const;
  // RA (0 ... 360) and Dec of pixel (width / 2, height / 2).
  bool GetCenterRaDec(double* ra, double* dec) const;
  // Field width, height and diagonal in arcminutes.
  bool ComputeFieldSize(double* width, double* height, double* diagonal) const;
  // The pixel (first pixel 0, 0) whose centre is nearest a sky position inside the image; both -1
  // and false otherwise.
  bool SkyToPixelInImage(double ra, double dec, int* x, int* y) const;
  // Seconds per pixel along x and y of a sky motion (arcsec per minute, position angle).
  void MotionToPixelRates(double speed, double pa, double* secPerPixelX, double* secPerPixelY) const;
  // The inverse: speed (arcsec per minute) and position angle of a pair of pixel rates.
  void PixelRatesToMotion(double secPerPixelX, double secPerPixelY, double* speed, double* pa) const;
  // Whether the two rotations are more than 90 degrees apart.
  bool IsFlippedRelativeTo(const CImgData& other) const;
  // RA (0 ... 360) and Dec of the pixels 10 in from the four corners, clockwise from (10, 10).
  bool GetCornerRaDec(double ra[4], double dec[4]) const;
  // Largest distance in arcseconds from (ra, dec) to a 16 x 16 pixel grid and the far corner;
  // uses the record whatever HasWCS says.
  double ComputeMaxDistanceFrom(double ra, double dec) const;
  // RA and Dec range of the image for catalogue queries; RA from > RA to marks a range across
  // RA 0. Uses the record whatever HasWCS says.
  void ComputeRaDecBounds(double* raFrom, double* raTo, double* decFrom, double* decTo) const;

  // Background measurements (img_data_measure.cpp). The cached median is written without locking:
  // callers serialise its first computation.
  // The cached background median of the image's plane, sampled on first use.
  double GetBackgroundMedian();
  // Samples the median again and caches it.
  void ComputeBackgroundMedian(double* median);
  double GetLastMedian() const { return m_dLastMedian; }
  // Background mean + k sigma of random samples: of the median stack of the set when the context
  // holds more than one image, else of the image's own plane.
  double GetLevel(double k);
  double GetLevelSigma9() { return GetLevel(9); }
  double GetLevelSigma3() { return GetLevel(3); }
  // Scales every pixel by target / m (clamped to 0 ... 65535, truncated), m the last median when
  // useLastMedian, else a new sample; returns the factor, 0 (pixels unchanged) when m <= 0.
  double NormaliseToBackground(bool useLastMedian, double target);

  // Stacks of the image set on the compute pass (img_data_stacks.cpp).
  // Points the pass at the context and frame table with the include mask (null: all), automatic
  // mode and `slices` processor slices (<= 0: the context's processor thread count, 0 without a
  // context).
  void PrepareComputePass(const int32_t* mask, int slices = 0);
  // Pixels of the median stack of all frames (layer 3), computed on first request; null when the
  // stack cannot be computed.
  uint16_t* GetMedianStack();
  ComputeLayer* ComputeMedianStack();
  // Pixels of the 3 x 3 spread of all frames (layer 14), computed on first request.
  uint16_t* GetSpreadStack();
  // Runs the stack of a code (GetStackKernelId) over the frames of the mask along the motion
  // (seconds per pixel at the start and end of the set) into outLayer. With maskX, maskY and
  // maskHalfSize all other than -1, only the pixels near the marked square are computed.
  // Returns the output layer (null when nothing was made, also for an image without a global
  // buffer).
  ComputeLayer* CombineFramesToLayer(int32_t code, const int32_t* mask, int maskX, int maskY, int maskHalfSize,
                                     double x0, double y0, double x1, double y1, int32_t outLayer);
  // The output layer's pixels of CombineFramesToLayer.
  uint16_t* CombineFrames(int32_t code, const int32_t* mask, int maskX, int maskY, int maskHalfSize, double x0,
                          double y0, double x1, double y1, int32_t outLayer);
  // Sets the square of side 2r + 1 (one pixel for r = 0) round (x, y) of a plane of the image's
  // size to value, skipping pixels outside; nothing for r < 0.
  void MarkSquare(int x, int y, int r, uint16_t* layer, uint16_t value) const;
  // Star extractor (kernel 15) from layer in into layer out, cleared first; with a list, appends
  // every marked pixel, column by column.
  void RunStarExtractor(int32_t in, int32_t out, int width, int height, int16_t flag, float level,
                        std::vector<DETECTOR_HIT>* hits);
  // Alignment-star extractor (kernel 16) from layer in into layer out, cleared first.
  void RunAlignExtractor(int32_t in, int32_t out, int width, int height, float level);
  // Calibrates frame `frameIndex` of the set (kernel 12: the master in layer 15, the flat in
  // `flatLayer`, master factor, flat mean, gain and offset) into layer 17; with iterations > 0
  // smooths the background over a window of `window` pixels at the order statistic `percent`
  // and, on the last pass (given `finalPass`), flattens to `targetLevel` into layer 19. Unless
  // keepInPass is set, the result is copied over the frame's pixels. Returns the result layer.
  ComputeLayer* RunCalibrationSmoothing(bool keepInPass, int frameIndex, int32_t finalPass, int32_t flatLayer,
                                        int window, float gain, float offset, double masterFactor,
                                        double flatMean, int iterations, double percent, float targetLevel);

  // Geometric resampling (img_data_resample.cpp).
  // Resamples layer `source` into layer `destination` (cleared first) with the kernel of the
  // method: shifted by (shiftX, shiftY) and turned by rotation radians about the options' centre.
  void TransformLayer(int32_t method, int32_t source, int32_t destination, int width, int height, double shiftX,
                      double shiftY, double rotation, float lanczosParameter, const TRANSFORM_OPTIONS& options);
  // Runs a plate-solution alignment kernel from layer `source` into layer `destination` (cleared
  // first); true.
  bool RunWcsAlignKernel(int32_t source, int32_t destination, int width, int height, float parameter,
                         const WCS_ALIGN_PARAMS& params);
  // Runs the drizzle kernel over all frames of the global buffer into layer `destination`; true.
  bool RunDrizzleKernel(int32_t destination, int32_t int1, int32_t int2, int32_t value1, int32_t value2,
                        float parameter, const DRIZZLE_PARAMS& params);
  // Removes margin pixels on every side, in place in the image's slot: the image, its header's
  // NAXIS1/NAXIS2 (when present) and the context take the new size. Nothing when margin < 1 or
  // the image is not larger than two margins.
  void CropBorder(int margin, int slot);

  // The photometric zero point (img_data_zero_point.cpp): the median of catalogue minus
  // instrumental magnitude over up to 210 stars measured with the default target aperture and
  // a peak-to-noise of at least 3; the scatter is the median squared residual. False, with the
  // reason in *error, without a plate solution, a catalogue, 3 reference stars or 3 usable ones.
  bool ComputeZeroPoint(const ZERO_POINT_STARS& stars, double* zeroPoint, double* scatter, std::string* error);

  // Plate-solution grids (img_data_grids.cpp). A grid node (c, r) stands for the pixel
  // (step c / scale, step r / scale) in the pixel-index convention of the registration kernels
  // (pixel i at coordinate i, FITS pixel i + 1); grids have truncate(scale x size / step) + 1
  // nodes along each axis.
  // Fills the sky grids (RA x 10^7 and Dec x 10^7 + 10^9, degrees, rounded); false without a
  // plate solution (the old grids are freed either way).
  bool BuildSkyGrid();
  void FreeSkyCoordGrids();
  // Grid nodes per `step` pixels of this image: 1, or 2 for a drizzle onto a grid twice as fine.
  void SetGridScale(int scale) { m_nGridScale = std::max(scale, 1); }
  int GetGridScale() const { return m_nGridScale; }
  const uint32_t* GetSkyGridRa() const { return m_skyGridRa.data(); }
  const uint32_t* GetSkyGridDec() const { return m_skyGridDec.data(); }
  void GetSkyGridSize(int* gridWidth, int* gridHeight) const;
  // RA and Dec at pixel (x, y), bilinear between the sky-grid nodes (RA interpolated across the
  // 0/360 seam); false, with 0, 0, without sky grids.
  bool SkyAtGridPoint(double x, double y, double* ra, double* dec) const;
  // This image's pixel position of every node of the reference's sky grid, into this image's
  // coordinate grid, plus `offset` pixels on both axes; false (grid freed) without a plate
  // solution here or a sky grid there.
  bool BuildCoordGridFrom(const CImgData& reference, double offset = 0);
  void FreeCoordGrid();
  void GetCoordGrid(const float** x, const float** y, int* gridWidth, int* gridHeight, int* step) const;
  // For every image of `images`, its pixel position of every node of the reference's sky grid,
  // image j's block at j x gridWidth x gridHeight; node rows are shared out over `blocks` pool
  // tasks. An image without a plate solution gets a block of -1e9. False without a reference sky
  // grid.
  bool BuildFrameCoordGrids(const CImgData& reference, const std::vector<CImgData*>& images, const float** x,
                            const float** y, int* gridWidth, int* gridHeight, int* step, int blocks);
  void FreeFrameCoordGrids();
  // With a header, reads the plate solution again from the image's file (linear solutions
  // allowed); the plate-solved mark follows the result, and scale and rotation are recomputed
  // when solved.
  bool ReloadWCS();
  // Mid time and exposure-weighted time of part `part` of `parts` of the frame table (partition
  // of GetPartitionRange); false, with 0, when the part holds no frame.
  bool GetFrameSubsetTimes(int part, int parts, int timeMode, double* midTime, double* weightedTime) const;

  // Saving (img_data_save.cpp). Every save writes a temporary file and renames it into place;
  // on failure the reason is in GetSaveError().
  // The run's save of image index of count: its own pixels, one plane, its save prefix and
  // keep-extension flag. False without writing on an abort request.
  bool SaveAsFITS(int index, int count, int width, int height, uint16_t* scratch, bool strip);
  // Writes the planes (plane1 null: the image's pixels) into the output folder, or next to the
  // source with the prefix. False without writing (and without an error) when neither force nor
  // save-enabled is set. The first image of a run empties the output folder first, but only a
  // folder this program made for a step (see PrepareOutputDir).
  bool SaveToOutputDir(bool firstImage, const uint16_t* plane1, const uint16_t* plane2,
                       const uint16_t* plane3, int width, int height, const std::string& prefix,
                       bool force, bool keepExtension, uint16_t* scratch, bool strip,
                       const std::string& suffix);
  // The file the image is saved to: in the output folder, or next to the source with prefix.
  std::string BuildSavePath(const std::string& prefix, bool keepExtension, const std::string& suffix) const;
  // Writes a whole 16-bit FITS file of one to three planes (plane 2 and 3 may be null).
  bool WriteFITSFile(const std::string& path, const uint16_t* plane1, const uint16_t* plane2,
                     const uint16_t* plane3, int width, int height, uint16_t* scratch, bool strip,
                     const FITS_SAVE_INFO* info);
  // Writes the edited copy of the header for the planes; the image's own header is unchanged.
  bool WriteFITSHeader(FILE* file, int planes, int width, int height, bool strip, const FITS_SAVE_INFO* info);
  // Writes the present items of info into header.
  static void ApplySaveInfo(CFITSHeader* header, const FITS_SAVE_INFO* info);
  // Merges CALSTAT's letters into the calibration flags and writes them back (calibrated only).
  void UpdateCalStat(CFITSHeader* header);
  const std::string& GetSaveError() const { return m_szSaveError; }

 private:
  // Size, time, filter, scaling, exposure and date values of the freshly read header.
  void ReadHeaderValues();
  // Copies the first plane of the file into slot `slot`; false when it cannot.
  bool ReadPixelsIntoSlot(const std::string& path, int slot);
  // The profile's image-reading settings through the context; false without a profile.
  bool GetReadOverrides(FITS_READ_OVERRIDES* overrides) const;
  bool Fail(const std::string& reason);
  // Brings a header copy up to date for the written planes (scaling, size, metadata, WCS).
  void EditHeaderForSave(CFITSHeader* header, int planes, int width, int height, bool strip,
                         const FITS_SAVE_INFO* info);

  int32_t m_nPresetWidth = -1;
  int32_t m_nPresetHeight = -1;
  std::unique_ptr<ComputePass> m_pComputePass;
  int32_t m_nFilterBand = 0;
  int32_t m_nCatalogBand = 0;
  double m_dPixelScale = 0;
  double m_dRotation = 0;
  bool m_bMirrored = false;
  bool m_bNorthern = false;
  bool m_bKeepExtension = false;
  std::string m_szOutputDir;
  double m_dBackgroundMedian = 0;  // cache of GetBackgroundMedian; 0 = not sampled
  double m_dLastMedian = 0;
  double m_dZeroPoint = 0;
  double m_dZeroPointError = 0;
  std::string m_szSavePrefix = "s_";
  bool m_bSaveEnabled = false;
  bool m_bDebayered = false;
  bool m_bCalibrated = false;
  bool m_bBiasApplied = false;
  bool m_bDarkApplied = false;
  bool m_bFlatApplied = false;
  double m_dBZero = 0;
  double m_dBScale = 1;
  int32_t m_nSensitivity = 50;
  uint16_t m_nMinThreshold = 0;
  uint16_t m_nThreshold = 0;
  WCS_SOLUTION m_wcs{};
  bool m_bHasWCS = false;
  ImageContext* m_pImageContext = nullptr;  // not owned
  int32_t m_searchRegion[4] = {0, 0, 0, 0};  // x from, x to, y from, y to
  double m_dEphemerisX = 0;
  double m_dEphemerisY = 0;
  double m_dCCDTemperature = 0;
  double m_dExposure = 0;
  FITS_DATE_PARTS m_dateParts;
  double m_dObsTime = 0;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nBitPix = 0;
  bool m_bEphemerisSet = false;
  int32_t m_nFrameCount = 0;
  std::unique_ptr<IMG_FRAME_ENTRY[]> m_pFrames;
  std::vector<FrameAlignment> m_frameAlignments;  // one per frame-table entry
  uint16_t* m_pPixels = nullptr;      // in the global buffer; not owned
  uint16_t* m_pBufferBase = nullptr;  // start of the context's host buffer; not owned
  GpuContext* m_pContext = nullptr;   // not owned
  std::string m_szPath;
  std::unique_ptr<CFITSHeader> m_pHeader;
  std::string m_szSaveError;
  bool m_bTrackFileOnly = false;
  int32_t m_nGridScale = 1;
  std::vector<uint32_t> m_skyGridRa;
  std::vector<uint32_t> m_skyGridDec;
  int32_t m_nSkyGridWidth = 0;
  int32_t m_nSkyGridHeight = 0;
  std::vector<float> m_coordGridX;  // this image's grid against a reference
  std::vector<float> m_coordGridY;
  int32_t m_nCoordGridWidth = 0;
  int32_t m_nCoordGridHeight = 0;
  std::vector<float> m_frameGridX;  // every image's block against a reference
  std::vector<float> m_frameGridY;
};

// Writes one plane of width x height pixels as signed 16-bit big-endian values
// (pixel - bzero) / bscale, truncated toward zero, through scratch (width x height values).
// True without writing for a null plane; false on a short write.
bool WriteFITSPlane16(FILE* file, const uint16_t* plane, uint16_t* scratch, int width, int height,
                      double bzero, double bscale);
