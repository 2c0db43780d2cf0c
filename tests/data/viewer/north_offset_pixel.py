# astropy's pixel of the point 20 arcseconds north of a pixel of a FITS file's WCS (0-based).
#   north_offset_pixel.py FITS X Y
import warnings; warnings.simplefilter("ignore")
import sys
from astropy.io import fits
from astropy.wcs import WCS

w = WCS(fits.getheader(sys.argv[1]))
ra, dec = w.all_pix2world(float(sys.argv[2]), float(sys.argv[3]), 0)
x, y = w.all_world2pix(ra, dec + 20.0 / 3600.0, 0)
print("%.6f %.6f" % (x, y))
