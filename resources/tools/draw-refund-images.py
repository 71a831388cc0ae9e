#!/usr/bin/env python3
"""Draws the after-sale screens' bundle images (the reason chooser's ticks, the empty photo slot,
the refund timeline's marker of the newest state) as small PNGs.

Run from the repository root: resources/tools/draw-refund-images.py. The images are committed; run
again only to change them. Each is a flat shape in the app's colours at @2x size.
"""
import math
import os

import pngfile

OUT = os.path.join(os.path.dirname(__file__), "..", "images")

GREEN, GREY, LIGHT = (57, 180, 74), (190, 190, 190), (238, 238, 238)
CLEAR = (0, 0, 0, 0)


def ring(colour, filled):
    """A circle outline, with a filled centre when `filled`."""
    def pixel(x, y, w, h):
        r = min(w, h) / 2
        d = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)
        if d > r:
            return CLEAR
        if d > r * 0.82 or (filled and d < r * 0.5):
            return colour + (255,)
        return CLEAR
    return pixel


def plus(x, y, w, h):
    """The empty photo slot: a light square with a grey cross."""
    u, v = (x + 0.5) / w, (y + 0.5) / h
    if (abs(u - 0.5) < 0.03 and 0.3 < v < 0.7) or (abs(v - 0.5) < 0.03 and 0.3 < u < 0.7):
        return GREY + (255,)
    if u < 0.02 or u > 0.98 or v < 0.02 or v > 0.98:
        return GREY + (255,)
    return LIGHT + (255,)


# name: (width, height, drawing), in pixels (@2x).
IMAGES = {
    "check_true": (36, 36, ring(GREEN, True)),
    "check_false": (36, 36, ring(GREY, False)),
    "add_image": (140, 140, plus),
    "refund_point_now": (32, 32, ring(GREEN, True)),
}

for name, (width, height, draw) in IMAGES.items():
    pngfile.write(os.path.join(OUT, name + "@2x.png"), width, height,
                  lambda x, y, d=draw, w=width, h=height: d(x, y, w, h))
