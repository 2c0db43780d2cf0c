// The comparison-star file: the active list's stars with their chart identifier as tagged
// elements (one "<comp_star>" block of 22 values per star, CR LF line ends), and the simpler line
// form "COMPSTAR_001_RA: ..." that carries only positions and magnitudes (read only).
#pragma once

#include <string>

#include "astrometry/catalog_star.h"

// Element names of a block, in the order they must appear. The record fields behind them: ident
// = name, inst_mag = reserved0, default_mag = magnitude, flux = work[1], mag_U ... mag_BP = the
// twelve band slots, idx_catalog = kind.
std::string FormatCompStarFile(const std::string& chartId, const CatalogStarList& stars);

// What a file holds.
struct CompStarFileContent {
  CatalogStarList stars;
  // The element form sets the chart identifier (empty without one); the line form leaves the
  // list's own identifier alone.
  bool hasChartId = false;
  std::string chartId;
  // Why the text cannot be taken, naming the star and its line ("star 2 (line 30): ra '999' lies
  // outside 0 to 360"): a value that is not a number, a position outside the sky or a NaN. The
  // stars are then empty; empty when the text was read.
  std::string problem;
};

// Reads either form: the element form when the text holds "</comp_star>" in any case, else the
// line form. Blocks lacking a required element are skipped; texts are cut to their fields (ident
// 23, label 7, chart identifier 255 characters). A value that is no number or lies outside its
// range refuses the whole text (see problem).
CompStarFileContent ParseCompStarFile(const std::string& text);
