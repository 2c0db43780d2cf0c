# The field lines of the completion file for a FITS frame, with astropy: the time of DATE-OBS,
# the separations from pixel (0, 0) to (W, 0), (0, H) and (W, H) in arcminutes, the centre pixel
# ((W + 1)/2, (H + 1)/2), the middle of the pixels 1 .. W, and the scale along the diagonal over 100 pixels
# from pixel (W/2, H/2). Pixel positions are in the
# header's own convention (FITS, origin 1).
import warnings; warnings.simplefilter("ignore")
from astropy.io import fits
from astropy.wcs import WCS
from astropy.coordinates import SkyCoord
from astropy.time import Time
import astropy.units as u, math, sys
h = fits.getheader(sys.argv[1])
w = WCS(h)
def sky(x, y):
    ra, dec = w.all_pix2world(x, y, 1)
    return SkyCoord(float(ra) * u.deg, float(dec) * u.deg)
W, H = h["NAXIS1"], h["NAXIS2"]
o = sky(0, 0)
print("DATE_OBS=%f" % Time(h["DATE-OBS"], scale="utc").unix)
print("WIDTH_ARCMIN=%f" % o.separation(sky(W, 0)).arcmin)
print("HEIGHT_ARCMIN=%f" % o.separation(sky(0, H)).arcmin)
print("DIAG_ARCMIN=%f" % o.separation(sky(W, H)).arcmin)
m = sky((W + 1) / 2, (H + 1) / 2)
print("CTR_RA=%f" % m.ra.deg)
print("CTR_DE=%f" % m.dec.deg)
c = sky(W // 2, H // 2)
print("PLATE_SCALE=%f" % (c.separation(sky(W // 2 + 100, H // 2 + 100)).arcsec / (100 * math.sqrt(2))))
