"""Reference magnitudes of the sample's movers from photutils and astropy.

demo_magnitude_reference.py DATASET CATALOG TRUTH PARTS
    For every mover of the truth file and each of PARTS consecutive parts of the frames, prints
    the mean over the part's frames of the mover's calibrated magnitude at its truth pixel: the
    frame's zero point is median(G - (-2.5 log10 flux)) over the catalogue stars within 3600
    arcseconds of the mover that lie 15 pixels or more inside the frame, placed with astropy's
    WCS of the header; fluxes are photutils' exact circles of radius sqrt(r^2 + r + 1/3) for
    r = 4 less the median of the annulus from 6 to 15 pixels. Output: JSON list per mover of
    the parts' magnitudes.
"""
import glob
import json
import math
import os
import struct
import sys

import numpy as np
from astropy.io import fits
from astropy.wcs import WCS
from photutils.aperture import CircularAnnulus, CircularAperture, aperture_photometry

OFFSET_G, OFFSET_DEC, OFFSET_RA = 0x3A17, 0x5C2E91B3, 0x17D4F06B
RADIUS = math.sqrt(4 * 4 + 4 + 1.0 / 3)


def read_catalogue(folder):
    stars = []
    for path in glob.glob(os.path.join(folder, "de_*", "ra_*")):
        data = open(path, "rb").read()
        if len(data) < 8:
            continue
        for k in range(8, len(data) - 13, 14):
            g, _bp, _rp, dec, ra = struct.unpack_from("<HHHII", data, k)
            g = (g - OFFSET_G) & 0xFFFF
            dec = ((dec - OFFSET_DEC) & 0xFFFFFFFF)
            dec = dec - (1 << 32) if dec >= (1 << 31) else dec
            ra = (ra - OFFSET_RA) & 0xFFFFFFFF
            stars.append((ra * 1e-7, dec * 1e-7, g / 1000.0))
    return np.array(stars)


def flux(data, x, y):
    aperture = CircularAperture((x, y), r=RADIUS)
    total = aperture_photometry(data, aperture, method="exact")["aperture_sum"][0]
    mask = CircularAnnulus((x, y), r_in=6, r_out=15).to_mask(method="center")
    sky = np.median(mask.get_values(data))
    return total - sky * aperture.area


def frame_magnitude(path, catalogue, x, y):
    with fits.open(path) as hdul:
        data = hdul[0].data.astype(float)
        wcs = WCS(hdul[0].header)
    h, w = data.shape
    mover_ra, mover_dec = wcs.all_pix2world([[x, y]], 0)[0]
    zs = []
    for ra, dec, g in catalogue:
        cosd = math.sin(math.radians(dec)) * math.sin(math.radians(mover_dec)) + math.cos(
            math.radians(dec)) * math.cos(math.radians(mover_dec)) * math.cos(math.radians(ra - mover_ra))
        sep = math.degrees(math.acos(min(1.0, cosd))) * 3600
        if not 0.5 <= sep < 3600:
            continue
        sx, sy = wcs.all_world2pix([[ra, dec]], 0)[0]
        if not (15 <= sx < w - 15 and 15 <= sy < h - 15):
            continue
        f = flux(data, sx, sy)
        if f > 1:
            zs.append(g + 2.5 * math.log10(f))
    return float(np.median(zs)) - 2.5 * math.log10(flux(data, x, y))


def main(dataset, catalogue_dir, truth_path, parts):
    catalogue = read_catalogue(catalogue_dir)
    truth = json.load(open(truth_path))
    out = []
    for mover in truth["movers"]:
        frames = mover["frames"]
        n = len(frames)
        mags = []
        for p in range(parts):
            first, last = p * n // parts, (p + 1) * n // parts - 1
            values = [frame_magnitude(os.path.join(dataset, f["file"]), catalogue, f["x"], f["y"])
                      for f in frames[first:last + 1]]
            mags.append(float(np.mean(values)))
        out.append(mags)
    print(json.dumps(out))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]))
