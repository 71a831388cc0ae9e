#!/usr/bin/env python3
"""Draws the hotspot adverts' own pictures into resources/images (run from anywhere).

- default_launch: the full-screen picture shown when no advert creative is at hand (750 x 1334,
  the operator's green with a white Wi-Fi mark in the middle).
- detail_img: the small arrow of the adverts' "learn more" box (26 x 26 points).
"""
import math
import os

import pngfile

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")
GREEN = (57, 180, 74)
WHITE = (255, 255, 255)


def launch(width, height):
    cx, cy = width / 2.0, height * 0.45

    def pixel(x, y):
        dx, dy = x - cx, cy - y
        r = math.hypot(dx, dy)
        if r < 22:
            return WHITE
        # Three arcs opening upwards, 90 degrees wide.
        if dy > 0 and abs(dx) < dy:
            for radius in (80, 140, 200):
                if abs(r - radius) < 14:
                    return WHITE
        top = 230 - int(40 * y / height)
        return (GREEN[0], min(255, GREEN[1] + (230 - top) // 4), GREEN[2])

    return pngfile.encode(width, height, pixel, channels=3)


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
    for name, data in (("default_launch@2x.png", launch(750, 1334)), ("detail_img@2x.png", detail(52))):
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
