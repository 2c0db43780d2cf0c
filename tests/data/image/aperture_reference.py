"""Reference star positions and exact circular-aperture fluxes from photutils.

find PATH COUNT
    prints a JSON list of [x, y] centroids (0-based, pixel centres at integers) of the COUNT
    brightest isolated, unsaturated stars found by DAOStarFinder.
flux PATH RADIUS x1 y1 sky1 x2 y2 sky2 ...
    prints a JSON list of exact-overlap aperture sums minus sky x area at the given positions
    (0-based, pixel centres at integers).
"""
import json
import sys

import numpy as np
from astropy.io import fits
from astropy.stats import sigma_clipped_stats
from photutils.aperture import CircularAperture, aperture_photometry
from photutils.detection import DAOStarFinder


def load(path):
    return fits.getdata(path).astype(float)


def find(path, count):
    data = load(path)
    _, median, std = sigma_clipped_stats(data, sigma=3.0)
    table = DAOStarFinder(fwhm=3.0, threshold=20.0 * std)(data - median)
    h, w = data.shape
    xs, ys, peaks = table["xcentroid"], table["ycentroid"], table["peak"] + median
    stars = []
    for i in np.argsort(-np.asarray(table["flux"])):
        x, y = float(xs[i]), float(ys[i])
        if not (25 < x < w - 25 and 25 < y < h - 25) or peaks[i] > 40000:
            continue
        others = np.hypot(np.asarray(xs) - x, np.asarray(ys) - y)
        if np.sum(others < 20) > 1:
            continue
        stars.append([x, y])
        if len(stars) == count:
            break
    print(json.dumps(stars))


def flux(path, radius, values):
    data = load(path)
    out = []
    for k in range(0, len(values), 3):
        x, y, sky = values[k:k + 3]
        aperture = CircularAperture((x, y), r=radius)
        total = aperture_photometry(data, aperture, method="exact")["aperture_sum"][0]
        out.append(float(total - sky * aperture.area))
    print(json.dumps(out))


if __name__ == "__main__":
    if sys.argv[1] == "find":
        find(sys.argv[2], int(sys.argv[3]))
    else:
        flux(sys.argv[2], float(sys.argv[3]), [float(v) for v in sys.argv[4:]])
