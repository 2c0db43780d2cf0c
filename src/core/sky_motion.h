// Motion of moving objects: speed and position angle between two sky positions, and the
// conversion between a motion on the sky and pixel rates in an image. Speeds are in arcseconds
// per minute, position angles in degrees from north through east, 999 when undefined.
#pragma once

constexpr double kUndefinedPositionAngle = 999.0;
// Seconds per pixel that stand for "no motion along this axis".
constexpr double kNoPixelMotion = 1e13;

// *speed := the separation of the two positions per minute for positions dt seconds apart;
// *pa := the direction from the first position to the second, 0 <= pa < 360 (999 only when the
// positions coincide).
void SpeedAndPA(double* speed, double* pa, double ra1, double dec1, double ra2, double dec2,
                double dt);
// *pa := the position angle, seen from the second position, of the direction toward the first,
// 0 <= pa < 360.
void PositionAngle(double* pa, double ra1, double dec1, double ra2, double dec2);

// Speed and position angle of a motion of one pixel per secPerPixelX seconds along x and one per
// secPerPixelY seconds along y, for an image of arcsecPerPixel whose north lies rotation degrees
// from the y axis; flipPA mirrors the image.
void MotionFromPixelRates(bool flipPA, double* speed, double* pa, double secPerPixelX,
                          double secPerPixelY, double arcsecPerPixel, double rotation);
// The inverse of MotionFromPixelRates; an axis without motion gets kNoPixelMotion.
void PixelRatesFromMotion(bool flipPA, double* secPerPixelX, double* secPerPixelY, double speed,
                          double pa, double arcsecPerPixel, double rotation);
