#!/usr/bin/python3
"""Plate-solved star fields written by astropy, the independent reference of the alignment by
plate solution.

  make OUTDIR [mark]
                 writes OUTDIR/ref.fits (TAN-SIP), OUTDIR/moved.fits (shifted, turned by 0.5 degree,
                 other SIP terms), OUTDIR/flipped.fits (TAN, turned by 180 degrees against ref), all
                 rendered from one list of sky positions; OUTDIR/stars.txt holds each star's
                 pixel position in ref (0-based, pixel centres at integers); OUTDIR/skygrid.raw
                 holds RA and Dec (float64 pairs) of ref's pixels (5 c, 5 r), row by row, from
                 pixel_to_world. With "mark", ref.fits carries T_IS_REF = T.
  reproject OUTDIR
                 writes OUTDIR/moved_on_ref.raw: moved.fits resampled onto ref's grid by
                 reproject_interp (bilinear), float64, row-major.
"""
import sys

import numpy as np
from astropy.io import fits
from astropy.wcs import WCS, Sip

WIDTH, HEIGHT, SKY = 400, 300, 1000.0
ORDER = 3


def fit_inverse(a, b, crpix):
    """Inverse SIP polynomials (AP, BP) fitted over the image by least squares."""
    u, v = np.meshgrid(np.arange(-20, WIDTH + 20, 4.0) - (crpix[0] - 1), np.arange(-20, HEIGHT + 20, 4.0) - (crpix[1] - 1))
    u, v = u.ravel(), v.ravel()

    def poly(m, x, y):
        return sum(m[p, q] * x**p * y**q for p in range(ORDER + 1) for q in range(ORDER + 1 - p))

    U, V = u + poly(a, u, v), v + poly(b, u, v)
    terms = [(p, q) for p in range(ORDER + 1) for q in range(ORDER + 1 - p) if p + q >= 1]
    design = np.stack([U**p * V**q for p, q in terms], axis=1)
    ap, bp = np.zeros((ORDER + 1, ORDER + 1)), np.zeros((ORDER + 1, ORDER + 1))
    for target, out in ((u - U, ap), (v - V, bp)):
        coef = np.linalg.lstsq(design, target, rcond=None)[0]
        for (p, q), c in zip(terms, coef):
            out[p, q] = c
    return ap, bp


def make_wcs(crpix, crval, cd, a=None, b=None):
    w = WCS(naxis=2)
    w.wcs.crpix = crpix
    w.wcs.crval = crval
    w.wcs.cd = cd
    if a is None:
        w.wcs.ctype = ["RA---TAN", "DEC--TAN"]
    else:
        w.wcs.ctype = ["RA---TAN-SIP", "DEC--TAN-SIP"]
        ap, bp = fit_inverse(a, b, crpix)
        w.sip = Sip(a, b, ap, bp, crpix)
    w.wcs.set()
    return w


def rotation(degrees, scale):
    t = np.radians(degrees)
    return scale * np.array([[-np.cos(t), np.sin(t)], [np.sin(t), np.cos(t)]])


def render(w, ra, dec, flux, sigma=1.6):
    x, y = w.all_world2pix(ra, dec, 0)
    yy, xx = np.mgrid[0:HEIGHT, 0:WIDTH]
    image = np.full((HEIGHT, WIDTH), SKY)
    for sx, sy, f in zip(x, y, flux):
        if -10 < sx < WIDTH + 10 and -10 < sy < HEIGHT + 10:
            image += f / (2 * np.pi * sigma**2) * np.exp(-((xx - sx) ** 2 + (yy - sy) ** 2) / (2 * sigma**2))
    return np.clip(np.round(image), 0, 65535)


def write(path, w, image, mark=False):
    header = w.to_header(relax=True)
    if mark:
        header["T_IS_REF"] = True
    header["DATE-OBS"] = "2024-03-05T06:07:08.000"
    header["EXPTIME"] = 30.0
    hdu = fits.PrimaryHDU((image - 32768).astype(">i2"), header=header)
    hdu.header["BZERO"] = 32768
    hdu.header["BSCALE"] = 1
    hdu.writeto(path, overwrite=True)


def make(outdir, mark):
    scale = 1.2 / 3600.0
    a = np.zeros((ORDER + 1, ORDER + 1))
    b = np.zeros((ORDER + 1, ORDER + 1))
    a[2, 0], a[0, 2], b[1, 1], a[3, 0] = 2e-6, -1e-6, 1.5e-6, 3e-9
    ref = make_wcs([200.5, 150.5], [359.97, 12.0], rotation(0, scale), a, b)
    a2 = np.zeros((ORDER + 1, ORDER + 1))
    b2 = np.zeros((ORDER + 1, ORDER + 1))
    a2[0, 2], b2[2, 0], b2[0, 3] = 1.5e-6, -2e-6, 2e-9
    moved = make_wcs([193.2, 157.9], [359.97, 12.0], rotation(0.5, scale), a2, b2)
    flipped = make_wcs([WIDTH + 1 - 200.5 + 3.3, HEIGHT + 1 - 150.5 - 2.1], [359.97, 12.0], rotation(180, scale))

    rng = np.random.default_rng(7)
    n = 70
    px, py = rng.uniform(25, WIDTH - 25, n), rng.uniform(25, HEIGHT - 25, n)
    keep = [0]
    for i in range(1, n):
        if all(np.hypot(px[i] - px[j], py[i] - py[j]) > 14 for j in keep):
            keep.append(i)
    px, py = px[keep], py[keep]
    flux = rng.uniform(20000, 90000, len(px))
    ra, dec = ref.all_pix2world(px, py, 0)
    for name, w in (("ref", ref), ("moved", moved), ("flipped", flipped)):
        write("%s/%s.fits" % (outdir, name), w, render(w, ra, dec, flux), mark and name == "ref")
    np.savetxt("%s/stars.txt" % outdir, np.stack([px, py], axis=1))
    cols, rows = np.meshgrid(np.arange(0, WIDTH // 5 + 1) * 5.0, np.arange(0, HEIGHT // 5 + 1) * 5.0)
    sky = ref.pixel_to_world(cols.ravel(), rows.ravel())
    np.stack([sky.ra.deg, sky.dec.deg], axis=1).astype("<f8").tofile("%s/skygrid.raw" % outdir)


def reproject_moved(outdir):
    from reproject import reproject_interp

    with fits.open("%s/moved.fits" % outdir) as moved, fits.open("%s/ref.fits" % outdir) as ref:
        data = moved[0].data.astype(np.float64)
        out, _ = reproject_interp((data, WCS(moved[0].header)), WCS(ref[0].header), shape_out=(HEIGHT, WIDTH),
                                  order="bilinear")
    np.nan_to_num(out, nan=0.0).astype("<f8").tofile("%s/moved_on_ref.raw" % outdir)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2], sys.argv[3:] == ["mark"])
    elif sys.argv[1] == "reproject":
        reproject_moved(sys.argv[2])
    else:
        raise SystemExit(__doc__)
