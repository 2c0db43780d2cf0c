// The stored forms of track-file items that changed between file versions: the track record of
// each version and the plate-solution block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "image/wcs_solution.h"
#include "tracking/img_track.h"

// Z.A.Z.O. track files; every other readable version holds synthetic-tracker tracks.
constexpr uint32_t kTrackFileVersionFast = 7015;
// The version written for synthetic-tracker tracks.
constexpr uint32_t kTrackFileVersionSynthetic = 6015;

// Whether the version can be read: 6001 to 6015 but 6002, 6003 and 6010, and 7015.
bool IsReadableTrackFileVersion(uint32_t version);
bool IsRetiredTrackFileVersion(uint32_t version);

// Bytes of one stored IMG_TRACK in a file of this (readable, synthetic) version.
size_t StoredTrackRecordSize(uint32_t version);
// A track read from a stored record of `version` (StoredTrackRecordSize bytes): the fields the
// version holds moved to their places, everything else zero, then the fields that only live in
// memory reset (no known object at distance 1e9, known-object values, selected and filtered 0).
IMG_TRACK TrackFromStoredRecord(uint32_t version, std::span<const uint8_t> record);

// Doubles of the plate-solution block of a (readable) version: 0, 8, 36 or 48.
size_t StoredWcsDoubleCount(uint32_t version);
// The 48 doubles that files of version 6014 and later hold.
constexpr size_t kStoredWcsDoubles = 48;
void WcsToStoredDoubles(const WCS_SOLUTION& solution, double (&values)[kStoredWcsDoubles]);
// A plate solution from the 36 or 48 doubles of a block (`values.size()` says which), with its
// inverse CD matrix and a kind from the terms present; kind WCS_KIND_NONE when the CD matrix is
// zero (a file saved without a plate solution).
WCS_SOLUTION WcsFromStoredDoubles(std::span<const double> values);
