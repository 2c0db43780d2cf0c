# Prints the pixel (FITS convention, first pixel 1) that astropy.wcs gives for each RA/Dec pair on
# the plate solution of a FITS file's header, then the sky position of the image centre.
# Arguments: the FITS file, then RA and Dec in degrees, pair after pair.
import sys
import warnings

from astropy.io import fits
from astropy.wcs import WCS

warnings.simplefilter("ignore")

header = fits.getheader(sys.argv[1])
w = WCS(header)
values = [float(v) for v in sys.argv[2:]]
for ra, dec in zip(values[0::2], values[1::2]):
    x, y = w.all_world2pix([[ra, dec]], 1)[0]
    print("%.6f %.6f" % (x, y))
ra, dec = w.all_pix2world([[header["NAXIS1"] / 2 + 1, header["NAXIS2"] / 2 + 1]], 1)[0]
print("%.8f %.8f" % (ra, dec))
