#!/usr/bin/python3
"""Dithered star fields written by astropy and drizzled by STScI drizzle, the independent reference
of the drizzle step.

  make OUTDIR    writes OUTDIR/f0.fits ... f3.fits: one list of stars of known flux on a flat sky,
                 rendered through four TAN plate solutions dithered by fractions of a pixel (f0 is
                 the reference); OUTDIR/stars.txt holds each star's pixel position in f0 (0-based,
                 pixel centres at integers) and its flux; OUTDIR/peer.raw holds the four frames
                 drizzled onto f0's grid (pixfrac 1, square kernel) and scaled to the sky level,
                 float64, row-major; the run time of the drizzle in milliseconds is printed.
"""
import subprocess
import sys
import time

import numpy as np
from astropy.io import fits
from astropy.wcs import WCS
from drizzle import drizzle

WIDTH, HEIGHT, SKY, SIGMA = 200, 160, 1000.0, 1.6
SCALE = 1.2 / 3600.0
DITHERS = [(0.0, 0.0), (0.37, -0.21), (-0.44, 0.29), (0.18, 0.53)]


def make_wcs(dx, dy):
    w = WCS(naxis=2)
    w.wcs.crpix = [WIDTH / 2 + 0.5 + dx, HEIGHT / 2 + 0.5 + dy]
    w.wcs.crval = [150.0, 20.0]
    w.wcs.cd = [[-SCALE, 0.0], [0.0, SCALE]]
    w.wcs.ctype = ["RA---TAN", "DEC--TAN"]
    w.wcs.set()
    w.pixel_shape = (WIDTH, HEIGHT)
    return w


def render(w, sky_stars):
    yy, xx = np.mgrid[0:HEIGHT, 0:WIDTH].astype(float)
    image = np.full((HEIGHT, WIDTH), SKY)
    px, py = w.all_world2pix(sky_stars[:, 0], sky_stars[:, 1], 0)
    for x, y, flux in zip(px, py, sky_stars[:, 2]):
        image += flux / (2 * np.pi * SIGMA**2) * np.exp(-((xx - x) ** 2 + (yy - y) ** 2) / (2 * SIGMA**2))
    return image


def main():
    if len(sys.argv) != 3 or sys.argv[1] != "make":
        sys.exit(__doc__)
    out = sys.argv[2]
    rng = np.random.default_rng(63)
    ref = make_wcs(*DITHERS[0])
    n = 12
    x = rng.uniform(25, WIDTH - 25, n)
    y = rng.uniform(25, HEIGHT - 25, n)
    flux = rng.uniform(20000, 120000, n)
    ra, dec = ref.all_pix2world(x, y, 0)
    sky_stars = np.stack([ra, dec, flux], axis=1)
    frames = []
    for k, (dx, dy) in enumerate(DITHERS):
        w = make_wcs(dx, dy)
        data = render(w, sky_stars)
        frames.append((data, w))
        header = w.to_header()
        header["EXPTIME"] = 60.0
        header["DATE-OBS"] = "2024-03-05T06:%02d:00.000" % k
        pixels = np.round(data).astype(np.uint16)
        fits.PrimaryHDU(data=pixels, header=header).writeto("%s/f%i.fits" % (out, k), overwrite=True)
    with open(out + "/stars.txt", "w") as f:
        for xi, yi, fi in zip(x, y, flux):
            f.write("%.6f %.6f %.3f\n" % (xi, yi, fi))
    # Debian's drizzle 1.13 multiplies its whole output by an arbitrary factor that changes from
    # process to process (1e-35 to inf for the same input). The comparison needs only the output's
    # shape: the output is brought back to the sky level, and a process whose factor left the float
    # range is replaced by a new one.
    for _ in range(20):
        peer = subprocess.run([sys.executable, __file__, "peer", out], capture_output=True, text=True)
        if peer.returncode == 0:
            print(peer.stdout.strip())
            return
    sys.exit("drizzle gave no output within the float range in 20 processes: " + peer.stderr)


def peer(out):
    """Drizzles OUTDIR/f0.fits ... f3.fits onto f0's grid; exits 1 when drizzle's output left the float range."""
    frames = []
    for k in range(len(DITHERS)):
        with fits.open("%s/f%i.fits" % (out, k)) as hdu:
            w = WCS(hdu[0].header)
            w.pixel_shape = (WIDTH, HEIGHT)
            frames.append((hdu[0].data.astype(np.float32), w))
    start = time.perf_counter()
    d = drizzle.Drizzle(outwcs=frames[0][1], pixfrac=1.0, kernel="square")
    for data, w in frames:
        d.add_image(data, w, expin=60.0, in_units="counts")
    elapsed = (time.perf_counter() - start) * 1000.0
    sky = float(np.median(d.outsci[20:-20, 20:-20]))
    if not (np.all(np.isfinite(d.outsci)) and 1e-30 < abs(sky) < 1e30):
        sys.exit(1)
    (d.outsci.astype(np.float64) * (SKY / sky)).tofile(out + "/peer.raw")
    print("%.3f" % elapsed)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "peer":
        peer(sys.argv[2])
    else:
        main()
