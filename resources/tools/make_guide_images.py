#!/usr/bin/env python3
"""Draws the first-run guide's pictures into resources/images (run from anywhere).

Each page is a plain colour field with a lighter band and a page marker of N dots, so the three
pages can be told apart on screen. "introduction_img%d@2x.png" is 640 x 1136 pixels,
"introduction_img960_%d@2x.png" 640 x 960 pixels.
"""
import os

import pngfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "images")
COLOURS = [(57, 180, 74), (38, 140, 200), (240, 150, 40)]


def page(index, width, height):
    base = COLOURS[index]
    light = tuple(min(255, c + 60) for c in base)
    band = (height * 2 // 5, height * 3 // 5)
    dots = [(width // 2 + (d - index) * 60, height * 4 // 5) for d in range(index + 1)]

    def pixel(x, y):
        for cx, cy in dots:
            if (x - cx) ** 2 + (y - cy) ** 2 <= 20 ** 2:
                return (255, 255, 255)
        return light if band[0] <= y < band[1] else base

    return pngfile.encode(width, height, pixel, channels=3)


def main():
    os.makedirs(OUT, exist_ok=True)
    for i in range(3):
        for name, height in (("introduction_img%d@2x.png" % i, 1136), ("introduction_img960_%d@2x.png" % i, 960)):
            with open(os.path.join(OUT, name), "wb") as f:
                f.write(page(i, 640, height))


if __name__ == "__main__":
    main()
