# UTC seconds since 1970 of MPC 80-column dates ("YYYY MM DD.ddddd"), one per argument, through
# astropy's Time.
import sys
from astropy.time import Time, TimeDelta

for text in sys.argv[1:]:
    year, month, day = text.split()
    whole = int(float(day))
    t = Time(f"{year}-{month}-{whole:02d}T00:00:00", scale="utc") + TimeDelta(float(day) - whole, format="jd")
    print(f"{t.unix:.3f}")
