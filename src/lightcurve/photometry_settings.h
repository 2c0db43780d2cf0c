// The settings record of the photometry sets, stored byte for byte in photometry files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Slope parameter G of the H,G system for new windows and for files that carry no settings.
constexpr double kDefaultGSlope = 0.15;

struct PHOTOMETRY_SETTINGS {
  uint8_t reserved0[512];
  double gSlope;  // slope parameter G of the H,G magnitude system
  uint8_t reserved1[56];
};

static_assert(std::is_trivially_copyable_v<PHOTOMETRY_SETTINGS>);
static_assert(sizeof(PHOTOMETRY_SETTINGS) == 576);
static_assert(offsetof(PHOTOMETRY_SETTINGS, gSlope) == 512);
static_assert(offsetof(PHOTOMETRY_SETTINGS, reserved1) == 520);
