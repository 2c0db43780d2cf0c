// The ICQ magnitude line of a comet photometry run.
#pragma once

#include <string>

#include "comets/icq_fields.h"
#include "comets/settings_comet_icq.h"

// What the line reports, gathered by the photometry from its results, settings and profile.
struct ICQLineInputs {
  std::string cometName;
  double cometMidTime = 0;  // Unix seconds, UTC
  char extinctionCode = ' ';
  double magnitude = 0;
  double magError = 0;
  double compStarMag = 0;
  double comaDiameterArcmin = 0;
  double cometExposure = 0;  // s
  double starExposure = 0;   // s
  int imageCount = 1;
  double cometAltitude = 0;  // degrees
  CometTail tail;
  ICQRefAndMethod refAndMethod;  // from the catalogue and band of the comet image
  int calibrationCode = 0;
  bool haveImage = false;  // a first image exists; arcsecPerPixel is its scale
  double arcsecPerPixel = 0;
  bool haveProfile = false;  // an observatory profile is defined
  double apertureMetres = 0;
  double focalRatio = 0;
  std::string siteName;
  std::string observatoryCode;
};

// The template line written above the ICQ line.
extern const char* const kICQTemplateLine;

// The whole ICQ line, ending in CR LF.
std::string FormatICQLine(const ICQLineInputs& in, const SETTINGS_COMET_ICQ& icq);
