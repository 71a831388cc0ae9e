#!/usr/bin/env python3
"""Draws the shop's bundle images (back arrow, picture placeholder, badges, service icons, result
the payment checks, the order rows' arrow) as small PNGs. The icons with glyphs or words (the
flash-sale, purchase-limit and service marks, the result symbols, the discover tab's shop icons,
the account hub's row icons) are drawn at build time by resources/art/drawart.cpp.

Run from the repository root: resources/tools/draw-shop-images.py. The images are committed; run
again only to change them. Each is a flat shape in the app's colours at @2x size.
"""
import math
import os

import pngfile

OUT = os.path.join(os.path.dirname(__file__), "..", "images")

GREEN, GREY, LIGHT = (57, 180, 74), (190, 190, 190), (238, 238, 238)
CLEAR = (0, 0, 0, 0)


def disc(colour, inner=None):
    def pixel(x, y, w, h):
        r = min(w, h) / 2
        d = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)
        if d > r:
            return CLEAR
        if inner and d < r * 0.45:
            return inner + (255,)
        return colour + (255,)
    return pixel


def chevron(colour):
    """A left-pointing arrow: two strokes meeting at the left middle."""
    def pixel(x, y, w, h):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        upper = abs((v - 0.5) + (u - 0.3) * 1.2) < 0.07 and 0.25 < u < 0.7 and v <= 0.52
        lower = abs((v - 0.5) - (u - 0.3) * 1.2) < 0.07 and 0.25 < u < 0.7 and v >= 0.48
        return colour + (255,) if upper or lower else CLEAR
    return pixel


def mirrored(draw):
    """The drawing flipped left to right (a right-pointing chevron from the left one)."""
    return lambda x, y, w, h: draw(w - 1 - x, y, w, h)


def photo(x, y, w, h):
    """The picture placeholder: a light frame with a grey hill."""
    u, v = (x + 0.5) / w, (y + 0.5) / h
    if v > 0.75 - 0.25 * math.sin(u * math.pi):
        return GREY + (255,)
    if math.hypot(u - 0.7, v - 0.3) < 0.08:
        return GREY + (255,)
    return LIGHT + (255,)


# name: (width, height, drawing), in pixels (@2x).
IMAGES = {
    "nav_btn_back": (44, 44, chevron((255, 255, 255))),
    "empty_photo": (200, 200, photo),
    "shop_default_img": (640, 260, photo),
    "pay_checked": (40, 40, disc(GREEN, (255, 255, 255))),
    "pay_unchecked": (40, 40, disc(GREY, (255, 255, 255))),
    "order_more": (16, 28, mirrored(chevron(GREY))),
}

for name, (width, height, draw) in IMAGES.items():
    pngfile.write(os.path.join(OUT, name + "@2x.png"), width, height,
                  lambda x, y, d=draw, w=width, h=height: d(x, y, w, h))
