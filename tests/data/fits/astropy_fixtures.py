#!/usr/bin/python3
"""FITS fixtures written and read back by astropy, the independent reference of the FITS tests.

  make LIST OUTDIR   LIST is a JSON list of images {name, bitpix, shape, values, cards}; writes
                     OUTDIR/<name>.fits (header by astropy, raw big-endian samples) and the values
                     astropy reads back: <name>.phys (scaled) and <name>.raw (unscaled), both
                     little-endian float64, row-major.
  multi OUTDIR       writes OUTDIR/multi.fits: a primary image, an IMAGE extension, a BINTABLE with
                     a heap of 6 kB (PCOUNT > 0, more than one block) and a last IMAGE extension.
  describe FILE      prints JSON: per HDU its cards [keyword, value, comment] and the sha256 of
                     its data bytes as astropy reads them unscaled.
  images FILE        prints JSON: per HDU the 80-column images of its cards as astropy parses them
                     (a long string with its CONTINUE cards is one image) and the sha256 of its
                     data bytes.
  dump FILE PREFIX   for any file astropy opens (unverified): writes PREFIX.phys and PREFIX.raw,
                     the first plane of the primary image scaled and unscaled, and prints JSON:
                     the number of HDUs and per primary card [keyword, number or null].
  start DATEKEY TIMEKEY FILE...
                     prints one line per file: the UTC time (seconds since 1970, astropy.time)
                     of the date in DATEKEY joined with the time of day in TIMEKEY, as
                     astropy.time reads "YYYY-MM-DDThh:mm:ss.sss".
"""
import hashlib
import json
import sys

import numpy as np
from astropy.io import fits

DTYPES = {8: ">u1", 16: ">i2", 32: ">i4", -32: ">f4", -64: ">f8"}


def write_image(image, outdir):
    bitpix = image["bitpix"]
    shape = image["shape"]  # slowest axis first, as numpy holds it
    raw = np.array(image["values"], dtype=np.float64).reshape(shape).astype(DTYPES[bitpix])
    cards = [("SIMPLE", True), ("BITPIX", bitpix), ("NAXIS", len(shape))]
    for axis, length in enumerate(reversed(shape), start=1):
        cards.append(("NAXIS%d" % axis, length))
    for key, value in image.get("cards", []):
        cards.append((key, value))
    header = fits.Header(cards)
    data = raw.tobytes()
    data += b"\0" * (-len(data) % 2880)
    path = "%s/%s.fits" % (outdir, image["name"])
    with open(path, "wb") as out:
        out.write(header.tostring().encode("ascii") + data)
    with fits.open(path, do_not_scale_image_data=True) as hdus:
        hdus.verify("exception")
        unscaled = hdus[0].data
        if not np.array_equal(unscaled.astype(np.float64), raw.astype(np.float64), equal_nan=True):
            raise SystemExit("astropy read back other raw samples for " + image["name"])
        unscaled.astype("<f8").tofile("%s/%s.raw" % (outdir, image["name"]))
        header = hdus[0].header
        by_header = unscaled.astype(np.float64) * header.get("BSCALE", 1.0) + header.get("BZERO", 0.0)
    try:
        with fits.open(path) as hdus:
            scaled = hdus[0].data.astype("<f8")
    except TypeError:
        # astropy takes BZERO -128 on bytes for signed bytes and fails to scale them; the
        # standard's scaling of its unscaled samples stands in.
        scaled = by_header
    scaled.astype("<f8").tofile("%s/%s.phys" % (outdir, image["name"]))


def write_multi(outdir):
    primary = fits.PrimaryHDU(np.arange(12, dtype=">i2").reshape(3, 4))
    primary.header["OBJECT"] = "first"
    image = fits.ImageHDU(np.linspace(0, 1, 20, dtype=">f4").reshape(4, 5), name="SCI")
    heap = fits.BinTableHDU.from_columns(
        [fits.Column(name="VAR", format="PJ()", array=np.array([[1, 2, 3], [4], list(range(1500))], dtype=object))],
        name="TABLE")
    last = fits.ImageHDU(np.arange(6, dtype=">i4").reshape(2, 3) * 1000, name="LAST")
    fits.HDUList([primary, image, heap, last]).writeto("%s/multi.fits" % outdir, overwrite=True)


def describe(path):
    hdus_out = []
    with fits.open(path, do_not_scale_image_data=True) as hdus:
        hdus.verify("exception")
        for hdu in hdus:
            cards = [[c.keyword, repr(c.value), c.comment] for c in hdu.header.cards]
            raw = hdu._get_raw_data(hdu._data_size, "ubyte", hdu._data_offset) if hdu._data_size else None
            digest = hashlib.sha256(b"" if raw is None else raw.tobytes()).hexdigest()
            hdus_out.append({"cards": cards, "data_sha256": digest})
    print(json.dumps(hdus_out))


def images(path):
    hdus_out = []
    with fits.open(path, do_not_scale_image_data=True) as hdus:
        hdus.verify("exception")
        for hdu in hdus:
            cards = [card.image for card in hdu.header.cards]
            raw = hdu._get_raw_data(hdu._data_size, "ubyte", hdu._data_offset) if hdu._data_size else None
            digest = hashlib.sha256(b"" if raw is None else raw.tobytes()).hexdigest()
            hdus_out.append({"cards": cards, "data_sha256": digest})
    print(json.dumps(hdus_out))


def dump(path, prefix):
    with fits.open(path) as hdus:
        count = len(hdus)
        plane = hdus[0].data
        while plane.ndim > 2:
            plane = plane[0]
        plane.astype("<f8").tofile(prefix + ".phys")
        cards = []
        for card in hdus[0].header.cards:
            value = card.value
            number = value if isinstance(value, (int, float)) and not isinstance(value, bool) else None
            cards.append([card.keyword, number])
    with fits.open(path, do_not_scale_image_data=True) as hdus:
        plane = hdus[0].data
        while plane.ndim > 2:
            plane = plane[0]
        plane.astype("<f8").tofile(prefix + ".raw")
    print(json.dumps({"hdus": count, "cards": cards}))


def start(date_key, time_key, paths):
    from astropy.time import Time

    for path in paths:
        header = fits.getheader(path)
        print(repr(Time(header[date_key] + "T" + header[time_key], scale="utc").unix))


def main():
    command = sys.argv[1]
    if command == "make":
        with open(sys.argv[2]) as f:
            for image in json.load(f):
                write_image(image, sys.argv[3])
    elif command == "multi":
        write_multi(sys.argv[2])
    elif command == "describe":
        describe(sys.argv[2])
    elif command == "images":
        images(sys.argv[2])
    elif command == "dump":
        dump(sys.argv[2], sys.argv[3])
    elif command == "start":
        start(sys.argv[2], sys.argv[3], sys.argv[4:])
    else:
        raise SystemExit("unknown command " + command)


if __name__ == "__main__":
    main()
