#!/usr/bin/env python3
"""Afrho of the comet calculator, evaluated step by step in plain Python floats. Arguments come in
groups of six: Sun magnitude, comet magnitude, plate scale (arcsec per pixel), coma radius (pixels),
comet-Earth distance and comet-Sun distance (AU). For each group one line: the aperture diameter
(2 x radius x plate scale, arcsec), rho (km), Afrho and Afrho at 10,000 km (cm)."""
import math
import sys

AU_KM_SCALE = 149597870.691  # kilometres per pixel
AU_KM = 149597870.7  # inside the Afrho expression


def afrho(sun, comet, scale, radius, delta, r):
    aperture = radius * 2.0 * scale
    g = scale / 3600.0
    k = math.tan(math.radians(g)) * delta * AU_KM_SCALE
    rho = aperture / (2.0 * scale) * k
    flux = 2.512 ** (sun - comet)
    n = (2.0 * delta * r * AU_KM) ** 2
    theta = (aperture / (2.0 * scale)) * g
    theta10 = (10000.0 / k) * g

    def at(angle):
        value = flux * n / (delta * math.tan(math.radians(angle)) * AU_KM) * 100000.0
        return max(value, 0.0)

    return aperture, rho, at(theta), at(theta10)


args = [float(a) for a in sys.argv[1:]]
for i in range(0, len(args), 6):
    print(" ".join(repr(v) for v in afrho(*args[i:i + 6])))
