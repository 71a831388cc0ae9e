#!/usr/bin/env python3
"""Draws the pictures of the news tab into resources/images (run from anywhere). The first-run
guide's pages, which carry words, are drawn at build time by resources/art/drawart.cpp.

- default_load_img: the grey picture mark a carousel page shows until its image has loaded
  (62 x 40 points).
- btn_bg: the rim over a channel button of channel management (68 x 34 points, a pill outline).
- new_img: the badge at the top right of a new channel's button (22 x 22 points, a red disc with
  a white dot).
"""
import os

import pngfile

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")


def load_mark(x, y):
    w, h = 124, 80
    frame = 6 <= x < w - 6 and 6 <= y < h - 6
    border = frame and not (10 <= x < w - 10 and 10 <= y < h - 10)
    # A hill and a sun inside the frame.
    hill = frame and y > h - 10 - (x - 10) * 0.45 and x < 80
    sun = (x - 88) ** 2 + (y - 28) ** 2 <= 64
    if border or hill or sun:
        return (200, 200, 200, 255)
    return (0, 0, 0, 0)


def guide(top, bottom):
    def pixel(x, y):
        inside = 20 <= x < 730 and top <= y < bottom
        edge = inside and not (26 <= x < 724 and top + 6 <= y < bottom - 6)
        if edge:
            return (255, 255, 255, 230)
        if inside:
            return (0, 0, 0, 0)
        return (0, 0, 0, 150)

    return pixel


def pill_rim(x, y):
    w, h = 136, 68
    r = h / 2
    cx = min(max(x + 0.5, r), w - r)
    d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - r) ** 2) ** 0.5
    if r - 2 <= d <= r:
        return (210, 210, 210, 255)
    return (0, 0, 0, 0)


def new_badge(x, y):
    d = ((x + 0.5 - 22) ** 2 + (y + 0.5 - 22) ** 2) ** 0.5
    if d <= 6:
        return (255, 255, 255, 255)
    if d <= 20:
        return (244, 73, 82, 255)
    return (0, 0, 0, 0)


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "default_load_img@2x.png": (124, 80, load_mark),
        "btn_bg@2x.png": (136, 68, pill_rim),
        "new_img@2x.png": (44, 44, new_badge),
    }
    for name, (w, h, pixel) in pictures.items():
        pngfile.write(os.path.join(OUT, name), w, h, pixel)


if __name__ == "__main__":
    main()
