# Writes gaia_field.dat, the offline Gaia variable-star records of the variable-star tests
# (23 bytes each, little-endian), and prints the pixels astropy.wcs gives for the test's TAN frame.
import struct
import warnings

from astropy.wcs import WCS

warnings.simplefilter("ignore")

records = [
    # ra deg, dec deg, amplitude mag, magnitude mag, type code
    (150.01, 20.02, 0.456, 12.345, 1),
    (150.1, 20.05, 0.2, 15.0, 25),
    (150.00008, 20.0, 0.1, 14.0, 26),  # within half a pixel of the right edge
    (150.05, 20.01, 0.3, 19.5, 8),   # fainter than the limit 18
    (160.0, 20.0, 0.3, 12.0, 15),    # far from the field
    (149.99, 19.98, 0.3, 12.0, 4),   # right of the image
]
with open("gaia_field.dat", "wb") as f:
    for ra, dec, amp, mag, code in records:
        f.write(struct.pack("<iihhh8sB", round(ra * 3600000), round((dec + 90) * 3600000), 0,
                            round(amp * 1000), round(mag * 1000), b"\0" * 8, code))
    f.write(b"\x01" * 10)  # a partial record

w = WCS(naxis=2)
w.wcs.ctype = ["RA---TAN", "DEC--TAN"]
w.wcs.crval = [150.0, 20.0]
w.wcs.crpix = [1024.0, 384.5]
w.wcs.cd = [[-4.1666666666666665e-4, 1.0e-5], [1.2e-5, 4.1666666666666665e-4]]
for ra, dec in [(150.01, 20.02), (150.1, 20.05), (150.00008, 20.0), (150.05, 20.01), (150.005, 19.995),
                (150.2, 19.99)]:
    x, y = w.wcs_world2pix(ra, dec, 1)
    print(ra, dec, "%.6f %.6f" % (x, y))
print("centre", w.wcs_pix2world(512.5, 384.5, 1))
