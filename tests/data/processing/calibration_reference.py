#!/usr/bin/python3
"""Bias and dark subtraction of light frames with ccdproc, the reference for the calibration step.

  calibration_reference.py masters BIAS_LIST DARK_LIST OUT_BIAS OUT_DARK
      median-combines the frames of each list (comma-separated paths) and writes the two masters
      as unsigned 16-bit FITS files.
  calibration_reference.py compare MASTER_BIAS MASTER_DARK LIGHTS_FOLDER CALIBRATED_FOLDER
      subtracts the bias and the bias-subtracted dark from every light with ccdproc, clamps at 0
      and compares with the calibrated file of the same name; prints "files=N maxdiff=D".
"""
import os
import sys

import astropy.units as u
import ccdproc
import numpy as np
from astropy.io import fits
from astropy.nddata import CCDData


def read(path):
    return CCDData(fits.getdata(path).astype(np.float64), unit=u.adu, header=fits.getheader(path))


def masters(bias_list, dark_list, out_bias, out_dark):
    for paths, out in ((bias_list.split(","), out_bias), (dark_list.split(","), out_dark)):
        combined = ccdproc.combine([read(p) for p in paths], method="median")
        header = fits.getheader(paths[0])
        data = np.clip(np.rint(np.asarray(combined.data)), 0, 65535).astype(np.uint16)
        fits.PrimaryHDU(data=data, header=fits.Header({"EXPTIME": header.get("EXPTIME", 0.0)})).writeto(
            out, overwrite=True)


def compare(master_bias, master_dark, lights, calibrated):
    bias = read(master_bias)
    dark = ccdproc.subtract_bias(read(master_dark), bias)
    worst = 0.0
    count = 0
    for name in sorted(os.listdir(lights)):
        light = ccdproc.subtract_bias(read(os.path.join(lights, name)), bias)
        light = ccdproc.subtract_dark(light, dark, exposure_time="EXPTIME", exposure_unit=u.s, scale=False)
        expected = np.clip(np.asarray(light.data), 0, 65535)
        ours = fits.getdata(os.path.join(calibrated, name)).astype(np.float64)
        worst = max(worst, float(np.max(np.abs(ours - expected))))
        count += 1
    print("files=%d maxdiff=%g" % (count, worst))


if __name__ == "__main__":
    if sys.argv[1] == "masters":
        masters(*sys.argv[2:6])
    else:
        compare(*sys.argv[2:6])
