# Independent pixels of the uncertainty plot's variant orbits.
#   place MPCORB_FILE UTC_ISO        the geometric geocentric place (RA and Dec of J2000, degrees) of
#                                    each row of an asteroid element file, one row per line:
#                                    skyfield's two-body orbit minus astropy's heliocentric Earth
#   plot MPCORB_FILE UTC_ISO FITS    astropy's all_world2pix (0-based) of each row's place, one
#                                    "x y distance" line per row (distance from the first row's
#                                    pixel), then a last line with the colour-scale maximum: median
#                                    + 3 x (Q3 - Q1) of the distances, each the sorted sample at
#                                    int(n x fraction) (one value: itself, two: their mean)
import warnings; warnings.simplefilter("ignore")
import math, sys

from astropy.coordinates import get_body_barycentric
from astropy.time import Time
from skyfield.api import load
from skyfield.constants import GM_SUN_Pitjeva_2005_km3_s2 as GM_SUN
from skyfield.data import mpc


def places(path, iso):
    with open(path, "rb") as f:
        rows = mpc.load_mpcorb_dataframe(f)
    ts = load.timescale(builtin=True)
    when = Time(iso, scale="utc")
    t = ts.from_astropy(when)
    earth = (get_body_barycentric("earth", when) - get_body_barycentric("sun", when)).xyz.to("au").value
    out = []
    for k in range(len(rows)):
        body = mpc.mpcorb_orbit(rows.iloc[k], ts, GM_SUN).at(t).position.au
        g = [body[j] - earth[j] for j in range(3)]
        out.append((math.degrees(math.atan2(g[1], g[0])) % 360, math.degrees(math.atan2(g[2], math.hypot(g[0], g[1])))))
    return out


def sample(values, fraction):
    n = len(values)
    if n == 1:
        return values[0]
    if n == 2:
        return (values[0] + values[1]) / 2
    return sorted(values)[int(n * fraction)]


if sys.argv[1] == "place":
    for ra, dec in places(sys.argv[2], sys.argv[3]):
        print("%.9f %.9f" % (ra, dec))
elif sys.argv[1] == "plot":
    from astropy.io import fits
    from astropy.wcs import WCS
    w = WCS(fits.getheader(sys.argv[4]))
    pixels = [w.all_world2pix(ra, dec, 0) for ra, dec in places(sys.argv[2], sys.argv[3])]
    x0, y0 = float(pixels[0][0]), float(pixels[0][1])
    distances = []
    for x, y in pixels:
        d = math.hypot(float(x) - x0, float(y) - y0)
        distances.append(d)
        print("%.6f %.6f %.6f" % (float(x), float(y), d))
    print("%.6f" % (sample(distances, 0.5) + 3 * (sample(distances, 0.75) - sample(distances, 0.25))))
