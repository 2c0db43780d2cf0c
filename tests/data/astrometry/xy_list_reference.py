# Reads an XY source list with astropy and prints its table and size keywords as JSON.
import json
import sys

from astropy.io import fits

with fits.open(sys.argv[1]) as hdul:
    table = hdul[1]
    rows = [[float(r["X"]), float(r["Y"]), float(r["FLUX"]), float(r["BACKGROUND"])] for r in table.data]
    print(json.dumps({"extname": table.header["EXTNAME"], "imagew": table.header["IMAGEW"],
                      "imageh": table.header["IMAGEH"], "columns": table.columns.names, "rows": rows,
                      "hdus": len(hdul)}))
