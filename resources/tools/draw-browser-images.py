#!/usr/bin/env python3
"""Draws the in-app browser's bundle images: the "404" picture of the error view (a grey page
with a broken-link mark) and the built-in share picture "shareImg". The favourite button's stars
are drawn at build time by resources/art/drawart.cpp.

Run from anywhere; the images are committed, run again only to change them.
"""
import math
import os

import pngfile

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")
GREEN = (57, 180, 74)


def error_page(width, height):
    cx, cy, r = width / 2, height * 0.4, width * 0.16

    def pixel(x, y):
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        if abs(d - r) < width * 0.012:
            return (190, 190, 190)
        # A slash across the ring: the page is not there.
        if d < r and abs((x - cx) + (y - cy)) < width * 0.012:
            return (190, 190, 190)
        return (244, 244, 244)

    return pngfile.encode(width, height, pixel, channels=3)


def share_picture(size):
    def pixel(x, y):
        u, v = (x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5
        if math.hypot(u, v) < 0.3:
            return (255, 255, 255, 255)
        return GREEN + (255,)

    return pngfile.encode(size, size, pixel)


def main():
    os.makedirs(OUT, exist_ok=True)
    images = {
        "404@2x.png": error_page(750, 1206),
        "shareImg@2x.png": share_picture(120),
    }
    for name, data in images.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
