// Field encoders of the ICQ comet-magnitude line, shared with the COBS submission so that both
// describe an observation with the same codes.
#pragma once

#include <string>

// A tail measured with the viewer's ruler; `measured` false when there is none.
struct CometTail {
  bool measured = false;
  double lengthArcmin = 0;
  double positionAngle = 0;  // degrees
};

// The ICQ designation of a comet name: "C/2020 F3" -> "   2020F3", "P/2019 LD2" -> "  P2019LD2",
// "C/2014 UN271" -> "   2014UNR1", "29P" -> " 29", "73P-B" -> " 73" + 7 blanks + "b"; any other
// name unchanged.
std::string EncodeICQDesignation(const std::string& name);
// "a%3i" up to 999 s, then a letter from 'A' for each further thousand and the rest: 1500 -> "A500".
std::string ICQExposureCode(double seconds);
// " %4.2f" below 0.5 arcmin, "%4.1f " below 20, "%4.0f " from 20.
std::string FormatComaDiameter(double arcmin);
// The tail in the ICQ line: eight blanks without a tail, else length, unit letter and angle.
std::string FormatICQTail(const CometTail& tail);
// The tail for the COBS submission: length text, unit ("s", "m", "d") and angle; empty without one.
std::string FormatTailLength(const CometTail& tail);
std::string GetTailLengthUnit(const CometTail& tail);
std::string FormatTailPA(const CometTail& tail);
// "%4.2f" of the magnitude error, at least 0.01.
std::string FormatMagError(double magError);
std::string FormatCompStarMag(double compStarMag);
// "%4.1fs%4.1f" of the pixel scale, or nine '?' without an image.
std::string FormatPixelSize(bool haveImage, double arcsecPerPixel);
// "I %sC%sm": the star image's exposure code (four blanks when equal to the comet's) and the coma
// diameter in arcmin.
std::string FormatICQExposureAndComa(double starExposure, double cometExposure, double comaDiameterArcmin);
// "%5.1f%s%2i%s": aperture in cm, instrument-type code, focal ratio and exposure code; twelve '?'
// without an observatory profile.
std::string FormatICQInstrument(bool haveProfile, double apertureMetres, const std::string& telescopeCode,
                                double focalRatio, double cometExposure);

// The image-correction code of a calibration choice (0 automatic ... 6); `calstat` is the
// first image's CALSTAT value, null when there is none.
int GetCalibrationCode(int calibrationIndex, const std::string* calstat);

// The reference code and method letter of a catalogue code and band code; "??" and 'C' without
// catalogue settings (haveCatalog false).
struct ICQRefAndMethod {
  std::string ref = "??";
  char method = 'C';
};
ICQRefAndMethod GetICQRefAndMethod(bool haveCatalog, int catalogCode, int bandCode);

// The solar magnitude in a catalogue band code; -27.09 for bands without their own value and when
// the catalogue is unknown (bandCode < 0).
double GetSunMagnitude(int bandCode);
