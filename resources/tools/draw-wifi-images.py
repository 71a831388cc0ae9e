#!/usr/bin/env python3
"""Draws the Wi-Fi tab's bundle images (button, ring, ripple, dividers, clock, banners, pop-up
pictures, first-run overlay) into resources/images as @2x PNGs.

Run from anywhere: resources/tools/draw-wifi-images.py. The images are committed; run again only to
change them. Each is a flat shape in the tab's colours.
"""
import math
import os

import pngfile

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")
GREEN, LIGHT_GREEN, WHITE, GREY = (57, 180, 74), (119, 203, 135), (255, 255, 255), (200, 200, 200)
CLEAR = (0, 0, 0, 0)


def rgba(colour, alpha=255):
    return tuple(colour) + (alpha,)


def ring_at(x, y, size, inner, outer):
    r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
    return inner <= r <= outer


def button(face, mark):
    """A round button: a disc of `face` with a Wi-Fi mark (three arcs and a dot) in `mark`."""
    def pixel(x, y, size):
        cx, cy = size / 2, size / 2
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        if d > size / 2:
            return CLEAR
        # The mark's arcs open upwards around a point below the centre.
        ax, ay = cx, cy + size * 0.18
        a = math.hypot(x + 0.5 - ax, y + 0.5 - ay)
        up = (y + 0.5) < ay and abs(x + 0.5 - ax) < (ay - y - 0.5) * 1.1
        for radius in (0.12, 0.24, 0.36):
            if up and abs(a - size * radius) < size * 0.03:
                return rgba(mark)
        if a < size * 0.045:
            return rgba(mark)
        return rgba(face)
    return pixel


def ring(colour):
    def pixel(x, y, size):
        if not ring_at(x, y, size, 0.9, 1.0):
            return CLEAR
        angle = math.atan2(y + 0.5 - size / 2, x + 0.5 - size / 2)
        # A bright arc over a faint circle shows the turning.
        return rgba(colour, 255 if -math.pi / 2 < angle < 0.4 else 90)
    return pixel


def ripple(colour):
    def pixel(x, y, size):
        return rgba(colour, 110) if ring_at(x, y, size, 0.0, 1.0) else CLEAR
    return pixel


def clock(colour):
    def pixel(x, y, size):
        u, v = x + 0.5 - size / 2, y + 0.5 - size / 2
        d = math.hypot(u, v) / (size / 2)
        if 0.8 <= d <= 1.0:
            return rgba(colour)
        if (abs(u) < size * 0.05 and -size * 0.3 < v <= 0) or (abs(v) < size * 0.05 and 0 <= u < size * 0.22):
            return rgba(colour)
        return CLEAR
    return pixel


def cross(colour):
    def pixel(x, y, size):
        u, v = x + 0.5 - size / 2, y + 0.5 - size / 2
        if max(abs(u), abs(v)) > size * 0.3:
            return CLEAR
        return rgba(colour) if abs(u - v) < size * 0.06 or abs(u + v) < size * 0.06 else CLEAR
    return pixel


def flat(colour, alpha=255):
    return lambda x, y, w, h: rgba(colour, alpha)


def banner(base, stripe):
    return lambda x, y, w, h: rgba(stripe if (x // 40 + y // 40) % 2 == 0 else base)


def split(colour):
    return lambda x, y, w, h: rgba(colour if y < h - 2 else (230, 230, 230))


def pill(colour, filled):
    def pixel(x, y, w, h):
        r = h / 2
        cx = min(max(x + 0.5, r), w - r)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - r)
        if d > r:
            return CLEAR
        if filled or d > r - 3:
            return rgba(colour)
        return rgba(WHITE)
    return pixel


def overlay(x, y, w, h):
    """The first-run overlay: a dimmed screen with a lit circle where the Wi-Fi button is."""
    d = math.hypot(x + 0.5 - w / 2, y + 0.5 - h * 0.33)
    if d < w * 0.22:
        return rgba(WHITE, 40)
    if abs(d - w * 0.24) < 3:
        return rgba(WHITE)
    return rgba((0, 0, 0), 170)


SQUARES = {
    "wifi_btn_normal": (260, button(WHITE, GREEN)),
    "wifi_btn_highlight": (260, button((235, 235, 235), GREEN)),
    "wifi_btn_c_normal": (260, button(WHITE, GREEN)),
    "wifi_btn_c_close": (260, button((230, 242, 232), LIGHT_GREEN)),
    "wifi_ring": (340, ring(WHITE)),
    "wifi_pervasion": (300, ripple(LIGHT_GREEN)),
    "clock_off": (56, clock(GREY)),
    "clock_on": (56, clock(GREEN)),
    "popup_close": (72, cross((150, 150, 150))),
    "wifi_connected": (80, button(GREEN, WHITE)),
    "wifi_disconnected": (96, button(GREY, WHITE)),
}

RECTS = {
    "wifi_split_w": (750, 16, split((248, 248, 248))),
    "wifi_split_g": (750, 16, split(GREEN)),
    "wifi_top": (750, 186, banner((210, 236, 214), (226, 243, 229))),
    "wifi_bottom": (750, 186, banner((214, 226, 240), (229, 237, 246))),
    "continue_ad_default": (600, 300, banner((200, 232, 206), (222, 242, 226))),
    "continue_btn_on": (208, 72, pill(GREEN, True)),
    "continue_btn_off": (208, 72, pill(LIGHT_GREEN, False)),
    "first_start_3": (640, 1136, overlay),
}

for name, (size, draw) in SQUARES.items():
    pngfile.write(os.path.join(OUT, name + "@2x.png"), size, size, lambda x, y, d=draw, s=size: d(x, y, s))
for name, (width, height, draw) in RECTS.items():
    pngfile.write(os.path.join(OUT, name + "@2x.png"), width, height,
                  lambda x, y, d=draw, w=width, h=height: d(x, y, w, h))
