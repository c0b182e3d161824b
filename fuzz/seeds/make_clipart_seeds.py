#!/usr/bin/env python3
"""Writes the seeds of clipart_fuzz: small clipart catalogues as the gallery writes them
(categories, clips with their thumbnails as BMP files, names in UTF-8). Run it from anywhere:

    python3 fuzz/seeds/make_clipart_seeds.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def bmp(width, height, colour):
    """A 24-bit bitmap file filled with one colour (blue, green, red)."""
    row = bytes(colour) * width
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    return header + info + pixels


def text(value):
    if not value:
        return struct.pack("<i", 0)
    data = value.encode("utf-8") + b"\0"
    return struct.pack("<i", len(data)) + data


def block(data):
    return struct.pack("<i", len(data)) + data


def record(key, description="", thumbnail=b"", categories=()):
    names = b"".join(name.encode("utf-8") + b"\r\n" for name in categories)
    return text(key) + text(description) + block(thumbnail) + block(names)


def category(name):
    return record("Category", name)


def catalogue(records):
    return struct.pack("<i", len(records)) + b"".join(records)


SEEDS = {
    "empty.gal": catalogue([]),
    "two-clips.gal": catalogue([
        category("Signs"),
        record("clipart/Signs/tick.svg", "", bmp(4, 4, (0, 160, 0)), ["Signs"]),
        category("Tools"),
        record("/home/ann/Pictures/hammer.png", "", bmp(3, 2, (40, 40, 200)), ["Tools", "Signs"]),
    ]),
    "names.gal": catalogue([
        category("Ideen und Pläne"),
        category("Émotions"),
        record("/srv/bilder/über.webp", "kept as read", b"", ["Ideen und Pläne", "Émotions"]),
        record("clipart/People and Roles/team.svg", "", bmp(2, 2, (255, 255, 255)), []),
    ]),
    "thumbnail.gal": catalogue([
        category("Thinking Symbols"),
        record("clipart/Thinking Symbols/light-bulb.svg", "", bmp(80, 80, (120, 220, 250)),
               ["Thinking Symbols"]),
    ]),
}


def main():
    folder = os.path.join(HERE, "clipart_fuzz")
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
