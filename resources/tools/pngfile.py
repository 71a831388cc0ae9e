"""Writes PNG files from a pixel function: 8 bits a channel, no filter, zlib level 9.

The drawing tools beside this file import it; with the same input it writes the same bytes.

    pngfile.write(path, 48, 48, lambda x, y: (57, 180, 74, 255))      # RGBA
    data = pngfile.encode(640, 960, lambda x, y: (57, 180, 74))       # RGB
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
COLOUR_TYPES = {3: 2, 4: 6}  # channels a pixel -> PNG colour type (RGB, RGBA)


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(width, height, pixel, channels=4):
    """The PNG bytes of a width x height image whose pixel (x, y) is pixel(x, y): a tuple of
    `channels` values 0-255 (3 for RGB, 4 for RGBA)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter: none
        for x in range(width):
            value = pixel(x, y)
            if len(value) != channels:
                raise ValueError("pixel (%d, %d) has %d channels, not %d" % (x, y, len(value), channels))
            rows.extend(value)
    header = struct.pack(">IIBBBBB", width, height, 8, COLOUR_TYPES[channels], 0, 0, 0)
    return (SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + _chunk(b"IEND", b""))


def write(path, width, height, pixel, channels=4):
    """Writes encode(width, height, pixel, channels) to `path`."""
    with open(path, "wb") as f:
        f.write(encode(width, height, pixel, channels))
