#!/usr/bin/env python3
"""Draws the sample photos the simulator puts in a fresh phone's album (sim/photos/*.png).

    python3 resources/tools/draw-sample-photos.py sim/photos
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402

W, H = 320, 240


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def park(x, y):
    # A blue sky over a green lawn, a sun and a tree.
    if (x - 250) ** 2 + (y - 50) ** 2 < 22 ** 2:
        return (255, 214, 90)
    if 70 <= x <= 80 and 120 <= y <= 170:
        return (110, 72, 40)
    if (x - 75) ** 2 + (y - 110) ** 2 < 32 ** 2:
        return (46, 125, 50)
    if y < 160:
        return mix((90, 160, 230), (200, 228, 250), y / 160)
    return mix((110, 190, 80), (60, 140, 50), (y - 160) / 80)


def platform_view(x, y):
    # A station platform: a train with its coloured band beside a grey floor.
    if y < 30:
        return (40, 40, 48)
    if y < 150:
        if 95 <= y <= 110:
            return (57, 180, 74)
        window = (x // 40) % 2 == 0 and 50 <= y <= 85 and x % 40 > 6
        return (150, 200, 230) if window else (215, 218, 222)
    if y < 158:
        return (250, 210, 40) if (x // 12) % 2 == 0 else (30, 30, 30)
    return mix((150, 150, 155), (100, 100, 108), (y - 158) / 82)


def sunset(x, y):
    # The sun going down over water, its reflection broken by waves.
    horizon = 140
    if y < horizon:
        if (x - 160) ** 2 + (y - horizon) ** 2 < 40 ** 2:
            return (255, 190, 80)
        return mix((250, 120, 60), (120, 60, 120), 1 - y / horizon)
    wave = math.sin(x / 9.0 + y / 3.0)
    if abs(x - 160) < 40 - (y - horizon) * 0.2 and wave > 0:
        return (250, 170, 90)
    return mix((60, 60, 120), (20, 30, 70), (y - horizon) / (H - horizon))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "sim/photos"
    os.makedirs(out, exist_ok=True)
    for name, pixel in (("park", park), ("platform", platform_view), ("sunset", sunset)):
        pngfile.write(os.path.join(out, name + ".png"), W, H, pixel, channels=3)


if __name__ == "__main__":
    main()
