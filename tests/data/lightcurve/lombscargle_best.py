# The trial period of astropy's highest chi2 Lomb-Scargle power of (t, y) with nterms harmonics and a
# free mean over the given periods.
# usage: lombscargle_best.py POINTS_FILE NTERMS PERIODS_FILE   ("t y" per line; one period per line)
import sys

import numpy as np
from astropy.timeseries import LombScargle

data = np.loadtxt(sys.argv[1], ndmin=2)
nterms = int(sys.argv[2])
periods = np.loadtxt(sys.argv[3], ndmin=1)
power = LombScargle(data[:, 0], data[:, 1], nterms=nterms, fit_mean=True, center_data=False).power(
    1.0 / periods, method="chi2")
print(repr(float(periods[int(np.argmax(power))])))
