# Checks the sample dataset against its truth file: the sky position of each truth pixel through
# the gnomonic projection of the frame's header keywords (worked out here, not through a WCS
# library), the light centroid of the mover around it (photutils), and the mid-exposure time from
# DATE-OBS and EXPTIME (astropy).
# Prints: frames movers wcs_max_arcsec centroid_max_arcsec time_max_seconds
import json
import sys
import warnings

import numpy as np
from astropy.coordinates import SkyCoord
from astropy.io import fits
from astropy.time import Time
import astropy.units as u
from photutils.centroids import centroid_2dg

warnings.simplefilter("ignore")
samples = sys.argv[1]
truth = json.load(open(f"{samples}/demofield_truth.json"))


def tan_pix2world(header, x, y):
    """Pixel-index (0-based) position to RA, Dec in degrees for a RA---TAN / DEC--TAN header."""
    dx = x + 1 - header["CRPIX1"]
    dy = y + 1 - header["CRPIX2"]
    xi = np.radians(header["CD1_1"] * dx + header["CD1_2"] * dy)
    eta = np.radians(header["CD2_1"] * dx + header["CD2_2"] * dy)
    ra0, dec0 = np.radians(header["CRVAL1"]), np.radians(header["CRVAL2"])
    denom = np.cos(dec0) - eta * np.sin(dec0)
    ra = ra0 + np.arctan2(xi, denom)
    dec = np.arctan2(np.sin(dec0) + eta * np.cos(dec0), np.hypot(xi, denom))
    return np.degrees(ra) % 360, np.degrees(dec)


wcs_max = centroid_max = time_max = 0.0
frames = set()
for mover in truth["movers"]:
    for f in mover["frames"]:
        frames.add(f["file"])
        with fits.open(f"{samples}/{truth['dataset']}/{f['file']}") as hdul:
            header = hdul[0].header
            data = hdul[0].data.astype(float)
        sip = [k for k in header if k[:2] in ("A_", "B_", "AP", "BP") and not k.endswith("ORDER")]
        if len(sip) < 28 or any(header[k] != 0 for k in sip):
            raise SystemExit("the SIP terms are not all present and zero")
        ra, dec = tan_pix2world(header, f["x"], f["y"])
        truth_sky = SkyCoord(f["ra_deg"] * u.deg, f["dec_deg"] * u.deg)
        wcs_max = max(wcs_max, SkyCoord(ra * u.deg, dec * u.deg).separation(truth_sky).arcsec)
        r = 5
        cut = data[f["y"] - r:f["y"] + r + 1, f["x"] - r:f["x"] + r + 1]
        cut = cut - np.median(data)
        cx, cy = centroid_2dg(cut)
        sx, sy = tan_pix2world(header, f["x"] - r + cx, f["y"] - r + cy)
        centroid_max = max(centroid_max, SkyCoord(sx * u.deg, sy * u.deg).separation(truth_sky).arcsec)
        mid = Time(header["DATE-OBS"], scale="utc").unix + header["EXPTIME"] / 2
        time_max = max(time_max, abs(mid - f["mid_exposure_unix"]))
print(len(frames), len(truth["movers"]), wcs_max, centroid_max, time_max)
