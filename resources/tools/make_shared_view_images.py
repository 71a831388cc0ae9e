#!/usr/bin/env python3
"""Draws the pictures of the shared views into resources/images (run from anywhere).

Each picture is a small @2x icon: a filled disc on a transparent field, in the channel's colour,
or in light grey for the "not installed" variants of the share panel.
"""
import os

import pngfile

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

    def pixel(x, y):
        inside = (x - centre) ** 2 + (y - centre) ** 2 <= radius * radius
        return rgb + ((255,) if inside else (0,))

    return pngfile.encode(size, size, pixel)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (rgb, size) in ICONS.items():
        with open(os.path.join(OUT, name + "@2x.png"), "wb") as f:
            f.write(encode(size, rgb))


if __name__ == "__main__":
    main()
