#!/usr/bin/env python3
"""Draws the first-run guide's pictures into resources/images (run from anywhere).

Each page is a plain colour field with a lighter band and a page marker of N dots, so the three
pages can be told apart on screen. "introduction_img%d@2x.png" is 640 x 1136 pixels,
"introduction_img960_%d@2x.png" 640 x 960 pixels.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "images")
COLOURS = [(57, 180, 74), (38, 140, 200), (240, 150, 40)]


def png(width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter: none
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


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

    return png(width, height, pixel)


def main():
    os.makedirs(OUT, exist_ok=True)
    for i in range(3):
        for name, height in (("introduction_img%d@2x.png" % i, 1136), ("introduction_img960_%d@2x.png" % i, 960)):
            with open(os.path.join(OUT, name), "wb") as f:
                f.write(page(i, 640, height))


if __name__ == "__main__":
    main()
