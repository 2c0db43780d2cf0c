# The geometric geocentric place (RA and Dec of J2000, degrees) of a body on a two-body orbit, with
# astropy's Earth: arguments epoch (TT, ISO), M, w, node, i (degrees, ecliptic of J2000), e, a (AU),
# n (degrees per day) and the instant (UTC, ISO).
import warnings; warnings.simplefilter("ignore")
from astropy.coordinates import get_body_barycentric
from astropy.time import Time
import math, sys
epoch, M0, w, node, inc, e, a, n, when = sys.argv[1:10]
w, node, inc, e, a = math.radians(float(w)), math.radians(float(node)), math.radians(float(inc)), float(e), float(a)
t = Time(when, scale="utc")
M = math.radians(float(M0) + float(n) * (t.tt.jd - Time(epoch, scale="tt").jd))
E = M
for _ in range(50):
    E -= (E - e * math.sin(E) - M) / (1 - e * math.cos(E))
nu = 2 * math.atan2(math.sqrt(1 + e) * math.sin(E / 2), math.sqrt(1 - e) * math.cos(E / 2))
r = a * (1 - e * math.cos(E))
u = w + nu
x = r * (math.cos(node) * math.cos(u) - math.sin(node) * math.sin(u) * math.cos(inc))
y = r * (math.sin(node) * math.cos(u) + math.cos(node) * math.sin(u) * math.cos(inc))
z = r * math.sin(u) * math.sin(inc)
eps = math.radians(84381.448 / 3600)  # the ecliptic of J2000 to the equator
body = (x, y * math.cos(eps) - z * math.sin(eps), y * math.sin(eps) + z * math.cos(eps))
earth = (get_body_barycentric("earth", t) - get_body_barycentric("sun", t)).xyz.to("au").value
g = [body[k] - earth[k] for k in range(3)]
ra = math.degrees(math.atan2(g[1], g[0])) % 360
dec = math.degrees(math.atan2(g[2], math.hypot(g[0], g[1])))
print("%.9f %.9f" % (ra, dec))
