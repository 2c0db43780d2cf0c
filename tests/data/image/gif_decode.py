#!/usr/bin/python3
"""Decodes an animated GIF with Pillow, an implementation independent of the program's encoder.

Usage: gif_decode.py GIF OUTDIR
Prints one JSON object: the screen size, the loop count, and per frame its delay in milliseconds
and its size. Writes OUTDIR/frame_K.rgb, the frame as
shown (composited over the frames before it, as a viewer shows it) in raw R, G, B bytes, row by row.
With --single FRAME.gif (a file of one frame) it also prints the frame's own indices as they are
stored: the set of distinct indices and the transparent index.
"""
import json
import os
import sys

from PIL import Image


def main():
    if sys.argv[1] == "--single":
        im = Image.open(sys.argv[2])
        print(json.dumps({"indices": sorted(set(im.getdata())),
                          "transparency": im.info.get("transparency")}))
        return
    path, out = sys.argv[1], sys.argv[2]
    im = Image.open(path)
    result = {"width": im.size[0], "height": im.size[1], "loop": im.info.get("loop"), "frames": []}
    for k in range(im.n_frames):
        im.seek(k)
        result["frames"].append({"delay": im.info.get("duration"), "size": list(im.size)})
        with open(os.path.join(out, "frame_%d.rgb" % k), "wb") as f:
            f.write(im.convert("RGB").tobytes())
    print(json.dumps(result))


if __name__ == "__main__":
    main()
