# The Lomb-Scargle model of (t, y) at one period with nterms harmonics and a free mean: prints one
# model value per point.
# usage: lombscargle_model.py POINTS_FILE NTERMS PERIOD   ("t y" per line)
import sys

import numpy as np
from astropy.timeseries import LombScargle

data = np.loadtxt(sys.argv[1], ndmin=2)
nterms = int(sys.argv[2])
period = float(sys.argv[3])
t = data[:, 0]
model = LombScargle(t, data[:, 1], nterms=nterms, fit_mean=True, center_data=False).model(t, 1.0 / period)
phase = np.fmod(t - t.min() + 3650 * period, period) / period
print(" ".join(repr(float(v)) for v in model))
print(" ".join(repr(float(v)) for v in phase))
