// FAST_TRACK: one track of the Z.A.Z.O. search, up to five hits with their sky and pixel positions
// and the measures the linking judged them by. Track files store the record byte for byte, so its
// 504-byte layout is fixed; the reference fields are only meaningful in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "satellites/artsat_pos.h"

struct OBJ_KNOWN;

constexpr int kFastTrackMaxHits = 5;

struct FAST_TRACK {
  void* satCandidates;                     // artificial-satellite candidates; null from the search
  const void* hitObject[kFastTrackMaxHits];  // hit objects, meaningful only while linking runs
  double hitRA[kFastTrackMaxHits];         // degrees
  double hitDec[kFastTrackMaxHits];        // degrees
  OBJ_KNOWN* knownObject;                  // matched known object, not owned
  char* satNumber;                         // number of the matched artificial satellite
  char* satName;                           // name of the matched artificial satellite
  double trailLength;                      // pixels per exposure, at least 3
  double motionX;                          // pixels per second
  double motionY;
  double pickDistance;
  double speedLow;                         // arcseconds per minute
  double speedHigh;
  float knownObjectDistance;
  float offset;                            // matched satellite: closest approach minus the track's time, s
  float maxSignature;
  float meanStrengthDiff;                  // percent
  float minLength;                         // pixels
  float meanLength;                        // pixels
  float satRate;                           // matched satellite's rate, arcseconds per minute
  float satPA;                             // matched satellite's direction of motion, degrees
  float maxSpeedDiff;                      // percent
  float maxPADiff;                         // degrees
  float score;
  float speed;                             // arcseconds per minute
  float pa;                                // degrees
  float hitSkyLevel[kFastTrackMaxHits];
  float hitSignature[kFastTrackMaxHits];
  float hitSpeedDiff[kFastTrackMaxHits];
  float hitLength[kFastTrackMaxHits];
  float hitEccentricity[kFastTrackMaxHits];
  float hitStrength[kFastTrackMaxHits];
  uint8_t mergedAway;
  uint8_t selected;
  uint8_t manual;                          // made from the user's own positions (hand-made or custom)
  uint8_t accepted;
  float hitX[kFastTrackMaxHits];
  float hitY[kFastTrackMaxHits];
  int32_t hitImage[kFastTrackMaxHits];
  int32_t hitStep[kFastTrackMaxHits];
  float hitStepAngle[kFastTrackMaxHits];   // degrees
  float direction;                         // degrees
  int32_t satGroupCode;                    // matched satellite's group code
  int32_t confidence;
  int32_t hitCount;                        // 2..5
  uint8_t reserved492[4];
  int32_t startX;
  int32_t startY;
};
static_assert(sizeof(void*) == 8, "FAST_TRACK keeps 8-byte references");
static_assert(sizeof(FAST_TRACK) == 504);
static_assert(offsetof(FAST_TRACK, hitObject) == 8);
static_assert(offsetof(FAST_TRACK, hitRA) == 48);
static_assert(offsetof(FAST_TRACK, hitDec) == 88);
static_assert(offsetof(FAST_TRACK, knownObject) == 128);
static_assert(offsetof(FAST_TRACK, satNumber) == 136);
static_assert(offsetof(FAST_TRACK, satName) == 144);
static_assert(offsetof(FAST_TRACK, trailLength) == 152);
static_assert(offsetof(FAST_TRACK, motionX) == 160);
static_assert(offsetof(FAST_TRACK, pickDistance) == 176);
static_assert(offsetof(FAST_TRACK, speedLow) == 184);
static_assert(offsetof(FAST_TRACK, knownObjectDistance) == 200);
static_assert(offsetof(FAST_TRACK, offset) == 204);
static_assert(offsetof(FAST_TRACK, maxSignature) == 208);
static_assert(offsetof(FAST_TRACK, meanStrengthDiff) == 212);
static_assert(offsetof(FAST_TRACK, minLength) == 216);
static_assert(offsetof(FAST_TRACK, meanLength) == 220);
static_assert(offsetof(FAST_TRACK, satRate) == 224);
static_assert(offsetof(FAST_TRACK, satPA) == 228);
static_assert(offsetof(FAST_TRACK, maxSpeedDiff) == 232);
static_assert(offsetof(FAST_TRACK, maxPADiff) == 236);
static_assert(offsetof(FAST_TRACK, score) == 240);
static_assert(offsetof(FAST_TRACK, speed) == 244);
static_assert(offsetof(FAST_TRACK, pa) == 248);
static_assert(offsetof(FAST_TRACK, hitSkyLevel) == 252);
static_assert(offsetof(FAST_TRACK, hitSignature) == 272);
static_assert(offsetof(FAST_TRACK, hitSpeedDiff) == 292);
static_assert(offsetof(FAST_TRACK, hitLength) == 312);
static_assert(offsetof(FAST_TRACK, hitEccentricity) == 332);
static_assert(offsetof(FAST_TRACK, hitStrength) == 352);
static_assert(offsetof(FAST_TRACK, mergedAway) == 372);
static_assert(offsetof(FAST_TRACK, selected) == 373);
static_assert(offsetof(FAST_TRACK, manual) == 374);
static_assert(offsetof(FAST_TRACK, accepted) == 375);
static_assert(offsetof(FAST_TRACK, hitX) == 376);
static_assert(offsetof(FAST_TRACK, hitY) == 396);
static_assert(offsetof(FAST_TRACK, hitImage) == 416);
static_assert(offsetof(FAST_TRACK, hitStep) == 436);
static_assert(offsetof(FAST_TRACK, hitStepAngle) == 456);
static_assert(offsetof(FAST_TRACK, direction) == 476);
static_assert(offsetof(FAST_TRACK, satGroupCode) == 480);
static_assert(offsetof(FAST_TRACK, confidence) == 484);
static_assert(offsetof(FAST_TRACK, hitCount) == 488);
static_assert(offsetof(FAST_TRACK, reserved492) == 492);
static_assert(offsetof(FAST_TRACK, startX) == 496);

// The controller's list of Z.A.Z.O. tracks; the list owns the records.
using FastTrackList = std::vector<std::unique_ptr<FAST_TRACK>>;

// One artificial-satellite candidate of a track: its separation in arcminutes and the satellite.
struct FastSatCandidate {
  float separation = 0.0f;
  ARTSAT_POS satellite;
};
// What a track's satCandidates points to when set: its candidates, best first, owned by the track.
using FastSatCandidateList = std::vector<FastSatCandidate>;

// Room of the satellite number and name texts, terminating NUL included.
constexpr size_t kFastSatTextSize = 32;

// A new text for satNumber or satName, owned by the track it is stored in: the first 31
// characters of text, NUL-terminated.
char* NewFastTrackText(std::string_view text);

// Releases what the track owns (satellite number and name texts, the candidate list with its
// entries) and sets those fields to null. The record itself stays.
void FreeFastTrackOwned(FAST_TRACK& track);

// Releases what every track owns, deletes the records and empties the list. For lists that own
// their tracks' texts and candidates (the controller's); a list of borrowed copies is just cleared.
void ClearFastTrackList(FastTrackList& tracks);

// The first count tracks (-1 all) of the list into all and each of them into known (a known object
// or a satellite number) or unknown; null outputs are skipped.
void SplitFastTracksByMatch(const FastTrackList& tracks, std::vector<const FAST_TRACK*>* all,
                            std::vector<const FAST_TRACK*>* known, std::vector<const FAST_TRACK*>* unknown,
                            int count);

// Whether two records are the same track: equal hits, reference position, motion and score.
bool SameFastTrack(const FAST_TRACK& a, const FAST_TRACK& b);

// The record with every reference field (candidate list, hit objects, known object, satellite
// number and name) set to null: the form in which records are copied between owners and stored.
FAST_TRACK FastTrackWithoutReferences(const FAST_TRACK& track);
