# Times astropy's chi2 Lomb-Scargle power of (t, y) over the given periods (wall and processor
# seconds of the power call) and prints "seconds cpu_seconds best_period".
# usage: lombscargle_chi2.py POINTS_FILE NTERMS PERIODS_FILE   ("t y" per line; one period per line)
import sys
import time

import numpy as np
from astropy.timeseries import LombScargle

data = np.loadtxt(sys.argv[1], ndmin=2)
nterms = int(sys.argv[2])
periods = np.loadtxt(sys.argv[3], ndmin=1)
ls = LombScargle(data[:, 0], data[:, 1], nterms=nterms, fit_mean=True, center_data=False)
start = time.perf_counter()
cpu = time.process_time()
power = ls.power(1.0 / periods, method="chi2")
seconds = time.perf_counter() - start
cpu = time.process_time() - cpu
print(seconds, cpu, repr(float(periods[int(np.argmax(power))])))
