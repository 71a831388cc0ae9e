#!/usr/bin/env python3
"""Draws the pictures of the shared views into resources/images (run from anywhere).

Each picture is a small @2x icon: a filled disc on a transparent field, in the channel's colour,
or in light grey for the "not installed" variants of the share panel.
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")
GREY = (204, 204, 204)
ICONS = {
    "message_icon": ((57, 180, 74), 60),
    "share_weixin": ((68, 176, 53), 100),
    "share_noweixin": (GREY, 100),
    "share_pyq": ((120, 200, 60), 100),
    "share_nopyq": (GREY, 100),
    "share_qq": ((30, 150, 230), 100),
    "share_noqq": (GREY, 100),
    "share_qqzeon": ((250, 190, 30), 100),
    "share_noqqzeon": (GREY, 100),
    "share_wb": ((230, 60, 50), 100),
    "city_selected": ((57, 180, 74), 36),
    "nodata_img": ((180, 180, 180), 200),
}


def encode(size, rgb):
    centre, radius = (size - 1) / 2.0, size / 2.0 - 1
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            inside = (x - centre) ** 2 + (y - centre) ** 2 <= radius * radius
            rows.extend(rgb + ((255,) if inside else (0,)))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (rgb, size) in ICONS.items():
        with open(os.path.join(OUT, name + "@2x.png"), "wb") as f:
            f.write(encode(size, rgb))


if __name__ == "__main__":
    main()
