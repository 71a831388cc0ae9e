#!/usr/bin/env python3
"""Draws the hotspot adverts' own pictures into resources/images (run from anywhere). The fallback
launch picture "default_launch" is drawn at build time by resources/art/drawart.cpp.

- detail_img: the small arrow of the adverts' "learn more" box (26 x 26 points).
"""
import os

import pngfile

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")
WHITE = (255, 255, 255)


def detail(size):
    c = (size - 1) / 2.0

    def pixel(x, y):
        inside = (x - c) ** 2 + (y - c) ** 2 <= (size / 2.0 - 1) ** 2
        if not inside:
            return (0, 0, 0, 0)
        # A white chevron pointing right.
        u, v = x - c, y - c
        on = abs(abs(v) - (c * 0.45 - u * 0.9)) < size * 0.07 and -c * 0.3 < u < c * 0.45
        return WHITE + (255,) if on else (255, 255, 255, 90)

    return pngfile.encode(size, size, pixel)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in (("detail_img@2x.png", detail(52)),):
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
