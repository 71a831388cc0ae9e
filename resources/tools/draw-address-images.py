#!/usr/bin/env python3
"""Draws the delivery-address list's default mark as a small PNG (the editor's check images
"check_true" and "check_false" come from draw-refund-images.py).

Run from the repository root: resources/tools/draw-address-images.py. The images are committed; run
again only to change them. Each is a flat shape in the app's colours at @2x size.
"""
import os

import pngfile

OUT = os.path.join(os.path.dirname(__file__), "..", "images")

GREEN = (57, 180, 74)
WHITE = (255, 255, 255, 255)


def tick(u, v):
    """Whether (u, v) of the unit square lies on a check mark's two strokes."""
    short = abs((v - 0.55) - (u - 0.3)) < 0.07 and 0.25 < u < 0.45 and 0.45 < v < 0.75
    long = abs((v - 0.7) + (u - 0.45) * 1.4) < 0.07 and 0.42 < u < 0.76 and 0.25 < v < 0.75
    return short or long


def badge(x, y, w, h):
    """The default address's mark: a green rounded tag with a white tick."""
    u, v = (x + 0.5) / w, (y + 0.5) / h
    return WHITE if tick(u, v) else GREEN + (255,)


IMAGES = {
    "address_default": (44, 44, badge),
}

for name, (width, height, draw) in IMAGES.items():
    pngfile.write(os.path.join(OUT, name + "@2x.png"), width, height,
                  lambda x, y, d=draw, w=width, h=height: d(x, y, w, h))
