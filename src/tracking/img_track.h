// IMG_TRACK: a candidate moving object of the synthetic tracker, a position in the reference image
// and a constant motion with its score, peak and quality, plus the fields that review, grading and
// known-object matching fill in later. Track files store it byte for byte, so the 224-byte layout
// is fixed; the known-object reference is only meaningful in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "tracking/track_detection.h"

struct OBJ_KNOWN;

struct IMG_TRACK {
  OBJ_KNOWN* knownObject;   // matched known object; never written to a file
  double knownDistance;     // 1e9 when none
  double matchValue1;       // -1.0 for a track made from a detection
  double matchValue2;
  double knownSpeed;        // arcseconds per minute
  double knownPA;           // degrees
  double knownValue;
  double value56;
  double value64;
  double score;
  double peak;
  double quality;           // peak / sqrt(score), 0 for a score below 1
  double measuredRates[4];  // x start, y start, x end, y end from the grading
  double xRateStart;        // seconds per pixel; 1e9 = no motion
  double yRateStart;
  double xRateEnd;
  double yRateEnd;
  double speed;             // arcseconds per minute, from the review
  double pa;                // degrees, from the review
  int32_t confidence;       // 0 not graded, 1 None, 2 Low, 3 Med, 4 High
  int32_t measuredX;        // graded position at the first image's mid-time
  int32_t measuredY;
  int32_t x;                // position at the first image's mid-time
  int32_t y;
  uint8_t measured;         // 1: measuredX/Y replace x/y
  uint8_t padding197[3];
  int32_t displayNumber;
  int32_t trackNumber;      // -1 until numbered on saving
  int32_t selected;
  int32_t filtered;
  uint8_t gradeNote;        // why the grading gave its confidence: kGradeNote...
  uint8_t reserved217[7];
};
static_assert(sizeof(void*) == 8, "IMG_TRACK keeps an 8-byte reference at offset 0");
static_assert(sizeof(IMG_TRACK) == 224);
static_assert(offsetof(IMG_TRACK, knownDistance) == 8);
static_assert(offsetof(IMG_TRACK, matchValue1) == 16);
static_assert(offsetof(IMG_TRACK, matchValue2) == 24);
static_assert(offsetof(IMG_TRACK, knownSpeed) == 32);
static_assert(offsetof(IMG_TRACK, knownPA) == 40);
static_assert(offsetof(IMG_TRACK, knownValue) == 48);
static_assert(offsetof(IMG_TRACK, value56) == 56);
static_assert(offsetof(IMG_TRACK, value64) == 64);
static_assert(offsetof(IMG_TRACK, score) == 72);
static_assert(offsetof(IMG_TRACK, peak) == 80);
static_assert(offsetof(IMG_TRACK, quality) == 88);
static_assert(offsetof(IMG_TRACK, measuredRates) == 96);
static_assert(offsetof(IMG_TRACK, xRateStart) == 128);
static_assert(offsetof(IMG_TRACK, yRateStart) == 136);
static_assert(offsetof(IMG_TRACK, xRateEnd) == 144);
static_assert(offsetof(IMG_TRACK, yRateEnd) == 152);
static_assert(offsetof(IMG_TRACK, speed) == 160);
static_assert(offsetof(IMG_TRACK, pa) == 168);
static_assert(offsetof(IMG_TRACK, confidence) == 176);
static_assert(offsetof(IMG_TRACK, measuredX) == 180);
static_assert(offsetof(IMG_TRACK, measuredY) == 184);
static_assert(offsetof(IMG_TRACK, x) == 188);
static_assert(offsetof(IMG_TRACK, y) == 192);
static_assert(offsetof(IMG_TRACK, measured) == 196);
static_assert(offsetof(IMG_TRACK, displayNumber) == 200);
static_assert(offsetof(IMG_TRACK, trackNumber) == 204);
static_assert(offsetof(IMG_TRACK, selected) == 208);
static_assert(offsetof(IMG_TRACK, filtered) == 212);
static_assert(offsetof(IMG_TRACK, gradeNote) == 216);
static_assert(offsetof(IMG_TRACK, reserved217) == 217);

// What a track's gradeNote says: nothing beyond its confidence, or that it stands still on the
// detector (it moves across the aligned frames with the alignment's offsets) and so is graded
// "None" whatever its stamps show.
constexpr uint8_t kGradeNoteNone = 0;
constexpr uint8_t kGradeNoteFixedOnDetector = 1;
// The reason a note gives, empty for none.
const char* GradeNoteText(uint8_t note);

// An image object's tracks; the list owns them and the records keep their addresses.
using TrackList = std::vector<std::unique_ptr<IMG_TRACK>>;

// peak / sqrt(score), 0 for a score below 1.
double TrackQuality(double peak, double score);
// A zero record with distance 1e9, both match values -1, track number -1, and the detection's
// rates, score, peak, position and quality.
IMG_TRACK TrackFromDetection(const TRACK_DETECTION& detection);
// The record's bytes as a file stores them: the known-object reference is zero.
IMG_TRACK TrackForFile(const IMG_TRACK& track);
// A record read from a file: the stored reference is meaningless and cleared.
IMG_TRACK TrackFromFile(const IMG_TRACK& stored);
