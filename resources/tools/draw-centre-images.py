#!/usr/bin/env python3
"""Draws the personal centre's bundle images (placeholders, check marks) as small PNGs. The
discover tab's icons, the profession icons, the shake hint's phone, the close mark and the about
logo are drawn at build time by resources/art/drawart.cpp.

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


def radio(colour, dot):
    """A radio choice: a ring of `colour`, with a dot of it inside when `dot` (the chosen one)."""
    def pixel(x, y, size):
        r = size / 2
        d = math.hypot(x + 0.5 - r, y + 0.5 - r)
        if r * 0.8 <= d <= r or (dot and d <= r * 0.45):
            return colour + (255,)
        if d < r * 0.8:
            return (255, 255, 255, 255)
        return (0, 0, 0, 0)
    return pixel


def tick(colour):
    def pixel(x, y, size):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        on = (abs(v - (u + 0.35)) < 0.09 and 0.1 < u < 0.42) or (abs(v - (1.2 - u)) < 0.09 and 0.38 < u < 0.92)
        return colour + (255,) if on else (0, 0, 0, 0)
    return pixel


BLUE, GREEN, GREY = (0, 122, 204), (57, 180, 74), (190, 190, 190)

IMAGES = {
    "default_head_img": (140, disc(GREY, (230, 230, 230))),
    "default_head_img2": (200, disc(GREY, (230, 230, 230))),
    "selected_gou": (32, tick(BLUE)),
    "sex_selected": (48, radio(GREEN, True)),
    "sex_unselected": (48, radio(GREY, False)),
}
for name, (size, draw) in IMAGES.items():
    pngfile.write(os.path.join(OUT, name + "@2x.png"), size, size, lambda x, y, d=draw, s=size: d(x, y, s))
