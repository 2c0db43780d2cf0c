// Afrho: the dust-production proxy of a comet from its magnitude inside a circular aperture.
#pragma once

struct AfrhoResult {
  double rhoKm = 0;     // aperture radius at the comet, km
  double afrho = 0;     // Afrho for the aperture, cm (negative results become 0)
  double afrho10k = 0;  // Afrho for a radius of 10,000 km, cm (negative results become 0)
};

// apertureArcsec is the aperture's diameter, plateScale in arcsec per pixel, r and delta in AU.
// The flux ratio uses 2.512 per magnitude, as the calculator always has.
AfrhoResult ComputeAfrho(double apertureArcsec, double rAU, double deltaAU, double sunMag,
                         double cometMag, double plateScale);
