// The observation record: one measured position (and usually a magnitude) of a moving object
// from a pair of frames, with the reference stars of its measurement. Its in-memory layout is
// also its layout in "observations.obs".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "astrometry/catalog_star.h"

// Bits of OBSERVATION_ENTRY::flags.
constexpr int16_t OBS_FLAG_MAG_FROM_PHOTOMETRY = 1;
constexpr int16_t OBS_FLAG_NEVER_REPORT_MAG = 2;
constexpr int16_t OBS_FLAG_POSITION_FROM_EPHEMERIS = 4;
constexpr int16_t OBS_FLAG_MARKED_FOR_DELETION = 8;
constexpr int16_t OBS_FLAG_QUALITY_GOOD = 16;
constexpr int16_t OBS_FLAG_QUALITY_MEDIUM = 32;
constexpr int16_t OBS_FLAG_QUALITY_BAD = 64;
constexpr int16_t OBS_FLAG_QUALITY_NONE = 128;

// The motion value that means "no motion".
constexpr double kNoMotion = 1e9;
// The most reference stars an entry holds (the file format carries no more).
constexpr int kMaxReferenceStars = 9999;
// Size of the text fields; a text holds at most kObsTextSize - 1 characters.
constexpr int kObsTextSize = 50;

// Angles in degrees, times in UTC seconds since 1970, rms values in arcseconds. Texts are
// NUL-terminated. Copy entries with CopyObservation, never by assignment: refStars is owned.
struct OBSERVATION_ENTRY {
  char permID[kObsTextSize];   // number of the object, empty when none
  char provID[kObsTextSize];   // provisional designation or name
  char trkSub[kObsTextSize];   // the observer's tracklet name, shared by the entries of a track
  char raText[kObsTextSize];   // "hh mm ss.ss" (FormatRADec)
  char decText[kObsTextSize];  // "+dd mm ss.s"
  uint8_t pad0[6];
  double motionX0;             // seconds per pixel along x; kNoMotion for none
  double motionY0;
  double motionX1;             // second estimate from the same track
  double motionY1;
  double exposureFirst;        // seconds
  double exposureLast;
  double ra;
  double dec;
  double mag;
  double rmsRA;                // negative: unknown
  double rmsDec;
  double rmsFit;
  double rmsMag;
  double flux;                 // ADU in the photometry aperture
  double snr;
  double x;                    // pixel position in the reference frame
  double y;
  double timeFirst;            // time stamp of the first frame
  double timeLast;
  double pixelScale;           // arcseconds per pixel
  double magDeviation;         // |mag - median magnitude of the track|
  double fwhm;                 // the reference image's "T_FWHM" value, 0 when absent
  double photAp;               // photometric aperture radius, arcseconds
  int32_t astrometryCount;
  int32_t frameFirst;
  int32_t frameLast;
  int32_t timeKind;
  int32_t selected;
  int16_t bandCode;            // band code (100 and up) of the magnitude; -1 unknown
  int16_t filterBandCode;      // -1 unknown
  int16_t catalogCode;         // 100 + catalogue kind; -1 unknown
  int16_t flags;               // OBS_FLAG_ bits
  uint8_t known;               // 1 for an identified object
  uint8_t pad1[3];
  CatalogStarList* refStars;   // owned; null when the entry has none
};

static_assert(std::is_trivially_copyable_v<OBSERVATION_ENTRY>);
static_assert(sizeof(OBSERVATION_ENTRY) == 480);
static_assert(offsetof(OBSERVATION_ENTRY, provID) == 50);
static_assert(offsetof(OBSERVATION_ENTRY, trkSub) == 100);
static_assert(offsetof(OBSERVATION_ENTRY, raText) == 150);
static_assert(offsetof(OBSERVATION_ENTRY, decText) == 200);
static_assert(offsetof(OBSERVATION_ENTRY, motionX0) == 256);
static_assert(offsetof(OBSERVATION_ENTRY, exposureFirst) == 288);
static_assert(offsetof(OBSERVATION_ENTRY, ra) == 304);
static_assert(offsetof(OBSERVATION_ENTRY, rmsFit) == 344);
static_assert(offsetof(OBSERVATION_ENTRY, flux) == 360);
static_assert(offsetof(OBSERVATION_ENTRY, x) == 376);
static_assert(offsetof(OBSERVATION_ENTRY, timeFirst) == 392);
static_assert(offsetof(OBSERVATION_ENTRY, pixelScale) == 408);
static_assert(offsetof(OBSERVATION_ENTRY, photAp) == 432);
static_assert(offsetof(OBSERVATION_ENTRY, astrometryCount) == 440);
static_assert(offsetof(OBSERVATION_ENTRY, selected) == 456);
static_assert(offsetof(OBSERVATION_ENTRY, bandCode) == 460);
static_assert(offsetof(OBSERVATION_ENTRY, flags) == 466);
static_assert(offsetof(OBSERVATION_ENTRY, known) == 468);
static_assert(offsetof(OBSERVATION_ENTRY, refStars) == 472);

// Copies every field of src into dst; dst gets its own copies of src's reference stars, in the
// same order (null when src has none). dst's previous stars, if any, are not freed.
void CopyObservation(OBSERVATION_ENTRY* dst, const OBSERVATION_ENTRY* src);
// Frees the entry's reference stars and the entry (made with new); null is ignored.
void DeleteObservation(OBSERVATION_ENTRY* entry);
// A new entry (made with new) holding a copy of src.
OBSERVATION_ENTRY* NewObservationCopy(const OBSERVATION_ENTRY& src);

struct ObservationDeleter {
  void operator()(OBSERVATION_ENTRY* entry) const { DeleteObservation(entry); }
};
using ObservationPtr = std::unique_ptr<OBSERVATION_ENTRY, ObservationDeleter>;
// A list of owned entries.
using ObservationList = std::vector<ObservationPtr>;

// Frees every entry of the list and empties it.
void ClearObservationList(ObservationList& list);
