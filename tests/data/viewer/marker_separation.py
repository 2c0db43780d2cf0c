# astropy's separation (arcseconds) and position angle (degrees east of north, 0..360) from the
# first pixel to the second of a FITS file's WCS, one line per pair; pixels 0-based (the first
# pixel's centre is 0).
#   marker_separation.py FITS X1 Y1 X2 Y2 [X1 Y1 X2 Y2 ...]
import warnings; warnings.simplefilter("ignore")
import sys
from astropy.io import fits
from astropy.wcs import WCS
from astropy.coordinates import SkyCoord
import astropy.units as u

w = WCS(fits.getheader(sys.argv[1]))
values = [float(v) for v in sys.argv[2:]]
for i in range(0, len(values) - 3, 4):
    x1, y1, x2, y2 = values[i:i + 4]
    ra1, dec1 = w.all_pix2world(x1, y1, 0)
    ra2, dec2 = w.all_pix2world(x2, y2, 0)
    a = SkyCoord(float(ra1) * u.deg, float(dec1) * u.deg)
    b = SkyCoord(float(ra2) * u.deg, float(dec2) * u.deg)
    print("%.6f %.6f" % (a.separation(b).arcsec, a.position_angle(b).wrap_at(360 * u.deg).deg))
