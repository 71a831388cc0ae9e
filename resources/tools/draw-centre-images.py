#!/usr/bin/env python3
"""Draws the personal centre's bundle images (placeholders, check marks, profession icons) as small
PNGs. The discover tab's icons, the close mark and the about logo are drawn at build time by
resources/art/drawart.cpp.

Run from the repository root: resources/tools/draw-centre-images.py. The images are committed;
run again only to change them. Each is a flat shape in the app's colours at @2x size.
"""
import math
import os

import pngfile

OUT = os.path.join(os.path.dirname(__file__), "..", "images")


def disc(colour, inner=None):
    def pixel(x, y, size):
        r = size / 2
        d = math.hypot(x + 0.5 - r, y + 0.5 - r)
        if d > r:
            return (0, 0, 0, 0)
        if inner and d < r * 0.45:
            return inner + (255,)
        return colour + (255,)
    return pixel


def square(colour, radius=0.2):
    def pixel(x, y, size):
        corner = size * radius
        cx = min(max(x + 0.5, corner), size - corner)
        cy = min(max(y + 0.5, corner), size - corner)
        return colour + (255,) if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= corner else (0, 0, 0, 0)
    return pixel


def tick(colour):
    def pixel(x, y, size):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        on = (abs(v - (u + 0.35)) < 0.09 and 0.1 < u < 0.42) or (abs(v - (1.2 - u)) < 0.09 and 0.38 < u < 0.92)
        return colour + (255,) if on else (0, 0, 0, 0)
    return pixel


BLUE, RED, GREY, ORANGE, GREEN = (0, 122, 204), (255, 59, 48), (190, 190, 190), (255, 149, 0), (52, 199, 89)

IMAGES = {
    "default_head_img": (140, disc(GREY, (230, 230, 230))),
    "default_head_img2": (200, disc(GREY, (230, 230, 230))),
    "shake_phone": (200, square(BLUE, 0.15)),
    "selected_gou": (32, tick(BLUE)),
    "sex_selected": (48, disc(BLUE, (255, 255, 255))),
    "sex_unselected": (48, disc(GREY)),
}
# The profession icons, one colour per position.
for i, name in enumerate(["it", "zz", "yl", "jr", "sy", "wh", "ys", "fl", "jy", "xz", "mt", "kj", "xs", "qt"]):
    hue = (40 + 15 * i, 160 - 8 * i, 200 - 10 * i)
    IMAGES[name] = (48, disc(hue))

for name, (size, draw) in IMAGES.items():
    pngfile.write(os.path.join(OUT, name + "@2x.png"), size, size, lambda x, y, d=draw, s=size: d(x, y, s))
