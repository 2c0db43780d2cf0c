# Independent places for the known-objects-in-images tests.
#   place MPCORB_FILE ROW UTC_ISO   the geometric geocentric place (RA and Dec of J2000, degrees) of
#                                   row ROW of an asteroid element file: skyfield's two-body orbit
#                                   from the element line, minus astropy's heliocentric Earth
#   pixel FITS RA DEC               astropy's all_world2pix (0-based) of the place in the file's WCS
import warnings; warnings.simplefilter("ignore")
import math, sys

if sys.argv[1] == "place":
    from astropy.coordinates import get_body_barycentric
    from astropy.time import Time
    from skyfield.api import load
    from skyfield.constants import GM_SUN_Pitjeva_2005_km3_s2 as GM_SUN
    from skyfield.data import mpc
    with open(sys.argv[2], "rb") as f:
        rows = mpc.load_mpcorb_dataframe(f)
    row = rows.iloc[int(sys.argv[3])]
    ts = load.timescale(builtin=True)
    when = Time(sys.argv[4], scale="utc")
    t = ts.from_astropy(when)
    body = mpc.mpcorb_orbit(row, ts, GM_SUN).at(t).position.au  # from the Sun, ICRF
    earth = (get_body_barycentric("earth", when) - get_body_barycentric("sun", when)).xyz.to("au").value
    g = [body[k] - earth[k] for k in range(3)]
    ra = math.degrees(math.atan2(g[1], g[0])) % 360
    dec = math.degrees(math.atan2(g[2], math.hypot(g[0], g[1])))
    print("%.9f %.9f" % (ra, dec))
elif sys.argv[1] == "pixel":
    from astropy.io import fits
    from astropy.wcs import WCS
    w = WCS(fits.getheader(sys.argv[2]))
    x, y = w.all_world2pix(float(sys.argv[3]), float(sys.argv[4]), 0)
    print("%.6f %.6f" % (x, y))
