# Least-squares line of magnitude against ln(SNR) with numpy, evaluated at ln(target SNR).
# Arguments: the target SNR, then SNR and magnitude pairs. Prints the limiting magnitude.
import sys

import numpy as np

target = float(sys.argv[1])
values = [float(v) for v in sys.argv[2:]]
snr = np.array(values[0::2])
mag = np.array(values[1::2])
slope, intercept = np.polyfit(np.log(snr), mag, 1)
print(repr(float(slope * np.log(target) + intercept)))
