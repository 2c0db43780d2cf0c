# Two-body elements (ecliptic of J2000) of a body whose geometric geocentric place follows a mover
# of the sample's truth file: the body is put at distance DELTA (AU) along the mover's direction at
# its first frame, moving with the mover's apparent motion across the frames and without speed
# along the line of sight, with astropy's Earth.
# Arguments: truth file, mover index, DELTA. Prints one line of "MPCORB.DAT" (epoch: 0h TT of the
# first frame's date).
import json, math, sys
import warnings; warnings.simplefilter("ignore")
import numpy as np
from astropy.coordinates import get_body_barycentric_posvel
from astropy.time import Time

truth, mover, delta = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
frames = json.load(open(truth))["movers"][mover]["frames"]
first, last = frames[0], frames[-1]
t = Time(first["mid_exposure_utc"], scale="utc")
days = (Time(last["mid_exposure_utc"], scale="utc") - t).to("day").value

def unit(ra, dec):
    ra, dec = math.radians(ra), math.radians(dec)
    return np.array([math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec)])

u0 = unit(first["ra_deg"], first["dec_deg"])
u1 = unit(last["ra_deg"], last["dec_deg"])
pe, ve = get_body_barycentric_posvel("earth", t)
ps, vs = get_body_barycentric_posvel("sun", t)
earth = (pe - ps).xyz.to("au").value
earth_v = (ve - vs).xyz.to("au/day").value
r = earth + delta * u0
v = earth_v + delta * (u1 - u0) / days
# The distance changes as slowly as keeps the orbit bound: no speed along the line of sight
# beyond what cancels the rest (the place and its motion across the sky stay the same).
v = v - (v @ u0) * u0
eps = math.radians(84381.448 / 3600)  # the equator to the ecliptic of J2000
rot = np.array([[1, 0, 0], [0, math.cos(eps), math.sin(eps)], [0, -math.sin(eps), math.cos(eps)]])
r, v = rot @ r, rot @ v
k = 0.01720209895
mu = k * k
h = np.cross(r, v)
rn = np.linalg.norm(r)
ev = np.cross(v, h) / mu - r / rn
e = np.linalg.norm(ev)
a = 1 / (2 / rn - v @ v / mu)
inc = math.acos(h[2] / np.linalg.norm(h))
node_v = np.cross([0, 0, 1], h)
node = math.atan2(node_v[1], node_v[0]) % (2 * math.pi)
w = math.acos(np.clip(node_v @ ev / (np.linalg.norm(node_v) * e), -1, 1))
if ev[2] < 0:
    w = 2 * math.pi - w
nu = math.acos(np.clip(ev @ r / (e * rn), -1, 1))
if r @ v < 0:
    nu = 2 * math.pi - nu
E = 2 * math.atan2(math.sqrt(1 - e) * math.sin(nu / 2), math.sqrt(1 + e) * math.cos(nu / 2))
M = E - e * math.sin(E)
n = math.degrees(k / a ** 1.5)
day = Time(t.tt.iso[:10] + " 00:00:00", scale="tt")
M_epoch = (math.degrees(M) - n * (t.tt.jd - day.jd)) % 360
y, mo, d = int(day.iso[0:4]), int(day.iso[5:7]), int(day.iso[8:10])
code = "0123456789ABCDEFGHIJKLMNOPQRSTUV"
epoch = chr(ord("A") + y // 100 - 10) + "%02d" % (y % 100) + code[mo] + code[d]
line = [" "] * 202
def put(col, text):
    line[col - 1:col - 1 + len(text)] = list(text)
put(1, "K26E00A")
put(9, " 18.0")
put(15, " 0.15")
put(21, epoch)
put(27, "%9.5f" % M_epoch)
put(38, "%9.5f" % math.degrees(w))
put(49, "%9.5f" % math.degrees(node))
put(60, "%9.5f" % math.degrees(inc))
put(71, "%9.7f" % e)
put(81, "%11.8f" % n)
put(93, "%11.7f" % a)
put(167, "2026 EA")
print("".join(line).rstrip())
