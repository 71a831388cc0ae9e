#!/usr/bin/env python3
"""Draws the feedback screens' bundle images (the add-photo slot, reply marks, the shake hint, the
colour check mark) as small flat PNGs at @2x size. The text button's faces are drawn at build time by
resources/art/drawart.cpp.

Run from the repository root: resources/tools/draw-feedback-images.py. The images are committed;
run again only to change them.
"""
import os

import pngfile

OUT = os.path.join(os.path.dirname(__file__), "..", "images")
GREY = (200, 200, 200, 255)
CLEAR = (0, 0, 0, 0)


def png(name, size, pixel):
    width, height = size
    pngfile.write(os.path.join(OUT, name + "@2x.png"), width, height, lambda x, y: pixel(x, y, width, height))


def plus(colour):
    def pixel(x, y, w, h):
        cx, cy, arm, half = w // 2, h // 2, w // 4, max(1, w // 40)
        if (abs(x - cx) <= half and abs(y - cy) <= arm) or (abs(y - cy) <= half and abs(x - cx) <= arm):
            return colour
        return CLEAR
    return pixel


def disc(colour):
    def pixel(x, y, w, h):
        r = min(w, h) / 2
        return colour if (x + 0.5 - w / 2) ** 2 + (y + 0.5 - h / 2) ** 2 <= r * r else CLEAR
    return pixel


def check(colour):
    def pixel(x, y, w, h):
        u, v = x / w, y / h
        on = (0.2 <= u <= 0.45 and abs(v - (0.5 + (u - 0.2))) < 0.08) or \
             (0.45 <= u <= 0.8 and abs(v - (0.75 - (u - 0.45) * 1.3)) < 0.08)
        return colour if on else CLEAR
    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    png("feedback_add_img", (150, 150), plus(GREY))
    png("reply_true", (40, 40), disc((0, 205, 108, 255)))
    png("reply_false", (40, 40), disc((153, 153, 153, 255)))
    png("shake_tips", (300, 300), disc((255, 255, 255, 230)))
    png("colorgou", (60, 60), check((255, 255, 255, 255)))


if __name__ == "__main__":
    main()
