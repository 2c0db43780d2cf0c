#!/usr/bin/python3
"""Sky-survey cut-outs made from a real frame with astropy, and their reference values.

  survey_cutout.py FRAME X0 Y0 SIZE HALF_OUT TURNED_OUT
      Crops SIZE x SIZE pixels of FRAME from 0-based column X0 and row Y0 and writes two 16-bit
      FITS cut-outs with a TAN plate solution (CD, CRPIX, CRVAL; the frame's other distortion
      terms are left out):
        HALF_OUT    the crop resampled to half its pixel scale (each pixel becomes 2 x 2);
        TURNED_OUT  the crop turned by 90 degrees and mirrored (transposed).
      Prints 14 numbers on one line: RA and Dec of the crop's centre (the middle of its pixel
      SIZE/2 in the frame); then for the frame, the half-scale and the turned cut-out in turn the
      FITS pixel x, y (origin 1) of that position through world_to_pixel + 1, the position angle
      of the +y axis at the image centre (degrees east of north, 0 ... 360) and the pixel scale
      along the diagonal (arcsec).
"""
import sys
import warnings

import numpy as np
from astropy import units as u
from astropy.coordinates import SkyCoord
from astropy.io import fits
from astropy.wcs import WCS, FITSFixedWarning

warnings.simplefilter("ignore", FITSFixedWarning)


def tan_header(shape, crpix, crval, cd):
    h = fits.Header()
    h["NAXIS"] = 2
    h["NAXIS1"] = shape[1]
    h["NAXIS2"] = shape[0]
    h["CTYPE1"] = "RA---TAN"
    h["CTYPE2"] = "DEC--TAN"
    h["CRPIX1"], h["CRPIX2"] = float(crpix[0]), float(crpix[1])
    h["CRVAL1"], h["CRVAL2"] = float(crval[0]), float(crval[1])
    h["CD1_1"], h["CD1_2"] = float(cd[0][0]), float(cd[0][1])
    h["CD2_1"], h["CD2_2"] = float(cd[1][0]), float(cd[1][1])
    # The frame's reference system, so that the same sky position means the same in all three.
    h["RADESYS"] = "FK5"
    h["EQUINOX"] = 2000.0
    h["DATE-OBS"] = "1991-09-05T03:30:00"
    return h


def write(path, data, header):
    hdu = fits.PrimaryHDU(data=(data.astype(np.int32) - 32768).astype(np.int16), header=header)
    hdu.header["BZERO"] = 32768
    hdu.header["BSCALE"] = 1
    hdu.writeto(path, overwrite=True)


def facts(wcs, shape, sky):
    x, y = wcs.world_to_pixel(sky)
    w, h = shape[1], shape[0]
    cx, cy = w // 2, h // 2
    a = wcs.pixel_to_world(cx - 1, cy - 1)
    b = wcs.pixel_to_world(cx - 1, cy + 100 - 1)
    pa = a.position_angle(b).to(u.deg).value % 360
    # The diagonal scale: the separation of the centre and a point 100 px along both axes.
    c = wcs.pixel_to_world(cx - 1 + 100, cy - 1 + 100)
    scale = a.separation(c).to(u.arcsec).value / (100 * np.sqrt(2))
    return [float(x) + 1, float(y) + 1, pa, scale]


def main():
    frame, x0, y0, size, half_out, turned_out = sys.argv[1:7]
    x0, y0, size = int(x0), int(y0), int(size)
    with fits.open(frame) as hdul:
        header = hdul[0].header
        data = hdul[0].data.astype(np.float64)
    wcs = WCS(header, naxis=2)
    cd = wcs.wcs.cd if wcs.wcs.has_cd() else wcs.wcs.get_pc() * wcs.wcs.cdelt[:, None]
    crop = data[y0:y0 + size, x0:x0 + size]
    # The crop's own plate solution: the reference pixel moves by the crop's origin.
    crpix = [wcs.wcs.crpix[0] - x0, wcs.wcs.crpix[1] - y0]
    crop_header = tan_header(crop.shape, crpix, wcs.wcs.crval, cd)
    centre = WCS(crop_header).pixel_to_world(size // 2, size // 2)

    half = np.kron(crop, np.ones((2, 2)))
    half_header = tan_header(half.shape, [2 * (p - 0.5) + 0.5 for p in crpix], wcs.wcs.crval, cd / 2)
    write(half_out, half, half_header)

    turned = crop.T.copy()
    turned_cd = [[cd[0][1], cd[0][0]], [cd[1][1], cd[1][0]]]
    turned_header = tan_header(turned.shape, [crpix[1], crpix[0]], wcs.wcs.crval, turned_cd)
    write(turned_out, turned, turned_header)

    numbers = [centre.ra.deg, centre.dec.deg] + facts(wcs, data.shape, centre) + \
        facts(WCS(half_header), half.shape, centre) + facts(WCS(turned_header), turned.shape, centre)
    print(" ".join(repr(float(n)) for n in numbers))


if __name__ == "__main__":
    main()
