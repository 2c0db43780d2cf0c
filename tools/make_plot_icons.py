#!/usr/bin/env python3
"""Draws the satellite plot's three icons (satellite, home, Sun) as 16 x 16 PNGs on a magenta
background, which the program makes transparent. Run once from the project folder:
    /usr/bin/python3 tools/make_plot_icons.py resources/img   (needs python3-pil)
"""
import sys

from PIL import Image, ImageDraw

MAGENTA = (255, 0, 255)


def icon():
    image = Image.new("RGB", (16, 16), MAGENTA)
    return image, ImageDraw.Draw(image)


def satellite():
    image, d = icon()
    d.rectangle([0, 6, 4, 9], fill=(70, 110, 200), outline=(20, 40, 90))
    d.rectangle([11, 6, 15, 9], fill=(70, 110, 200), outline=(20, 40, 90))
    d.line([4, 7, 11, 7], fill=(200, 200, 200))
    d.rectangle([6, 5, 9, 10], fill=(230, 230, 230), outline=(90, 90, 90))
    return image


def home():
    image, d = icon()
    d.polygon([(8, 1), (1, 8), (15, 8)], fill=(200, 40, 40), outline=(90, 10, 10))
    d.rectangle([3, 8, 13, 14], fill=(240, 230, 200), outline=(90, 70, 40))
    d.rectangle([7, 10, 9, 14], fill=(120, 80, 40))
    return image


def sun():
    image, d = icon()
    for a, b in (((8, 0), (8, 15)), ((0, 8), (15, 8)), ((2, 2), (13, 13)), ((2, 13), (13, 2))):
        d.line([a, b], fill=(255, 170, 0))
    d.ellipse([3, 3, 12, 12], fill=(255, 220, 40), outline=(230, 140, 0))
    return image


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "resources/img"
    satellite().save(f"{folder}/artsat_artsat1.png")
    home().save(f"{folder}/artsat_home1.png")
    sun().save(f"{folder}/artsat_sol.png")
