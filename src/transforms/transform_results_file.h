// "transform_results.txt": the header lines of the observation text with the current coefficient
// lines, then one line per observation read (the transformed row or why it was not transformed).
#pragma once

#include <string>
#include <vector>

#include "transforms/settings_apply_transforms.h"
#include "transforms/transform_solvers.h"

constexpr const char* kTransformResultsFile = "transform_results.txt";

// True when a header line names a coefficient of the UBVRI and Sloan sets that the results file
// replaces ("#Tbv", ... anywhere, any case; the sg-si names are not among them).
bool IsReplacedCoefficientLine(const std::string& line);

// Creates or truncates outPath and writes the header section of inputPath with the coefficient
// lines. Status lines on failure.
void WriteResultsHeader(const std::string& inputPath, const std::string& outPath, const TransformCoefTable& coefficients);

// Appends the lines of every observation: with showInputLines its input line as "#...", then the
// result line joined with delimiter (and the notes block under appendNotes), or the not-transformed
// line, which an observation without a comparison star also gets.
void WriteResultRows(const std::string& outPath, const std::vector<TRANSFORM_OBS*>& observations,
                     const std::string& delimiter, const SETTINGS_APPLY_TRANSFORMS& settings,
                     const CompStarLookup& findCompStars);

// The lines of one observation, as WriteResultRows writes them.
std::string FormatResultRow(const TRANSFORM_OBS& obs, const std::string& delimiter,
                            const SETTINGS_APPLY_TRANSFORMS& settings, const CompStarLookup& findCompStars);
