// One reference star of a star catalogue. Observation files store it byte for byte, so its
// layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// Flag bits of CATALOG_STAR::flags.
constexpr uint16_t CATALOG_STAR_ASTROMETRIC = 0x0001;  // usable for astrometry
constexpr uint16_t CATALOG_STAR_PHOTOMETRIC = 0x0002;  // magnitude in the selected band and range
constexpr uint16_t CATALOG_STAR_HAS_BV = 0x0004;        // B and V both present
constexpr uint16_t CATALOG_STAR_EVALUATED = 0x0020;     // set by the image evaluation
constexpr uint16_t CATALOG_STAR_CHART = 0x0040;         // taken from a comparison-star chart
constexpr uint16_t CATALOG_STAR_ANY_BAND = 0x0200;      // the working magnitude stands for every band
constexpr uint16_t CATALOG_STAR_HAS_G_BP = 0x0400;      // G and BP both present

// Slots of CATALOG_STAR::bandMag.
constexpr int kCatalogSlotCount = 12;

struct CATALOG_STAR {
  char name[24];          // empty for catalogue stars; chart stars carry their name
  char label[8];          // second short text of chart stars
  double ra;              // degrees, 0 ... 360
  double dec;             // degrees
  double reserved0;
  double magnitude;       // the working magnitude
  double work[5];         // zero at creation; free for the users of sampled stars
  uint16_t bandMag[12];   // millimagnitudes by band slot; 0 = no value
  int16_t kind;           // catalogue kind 0 ... 5 that supplied the star
  uint16_t flags;         // CATALOG_STAR_ flags
  uint8_t pad[4];
  int64_t reserved1;      // -1 at creation
};

static_assert(std::is_trivially_copyable_v<CATALOG_STAR>);
static_assert(sizeof(CATALOG_STAR) == 144);
static_assert(offsetof(CATALOG_STAR, ra) == 32);
static_assert(offsetof(CATALOG_STAR, dec) == 40);
static_assert(offsetof(CATALOG_STAR, magnitude) == 56);
static_assert(offsetof(CATALOG_STAR, bandMag) == 104);
static_assert(offsetof(CATALOG_STAR, kind) == 128);
static_assert(offsetof(CATALOG_STAR, flags) == 130);
static_assert(offsetof(CATALOG_STAR, reserved1) == 136);

// A list that owns its records, and a list of records owned elsewhere.
using CatalogStarList = std::vector<CATALOG_STAR>;
using CatalogStarRefs = std::vector<CATALOG_STAR*>;
