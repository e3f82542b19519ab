#!/usr/bin/env python3
"""Writes the main window's animated strip (a looping GIF) with no imaging library.

Usage: make-mainform-strip.py OUT.gif
A row of lamps along a dark blue band; one bright lamp runs from left to right and back.
"""
import struct
import sys

W, H = 192, 32
LAMPS = 8
PALETTE = [
    (16, 40, 96),     # 0 band
    (40, 70, 140),    # 1 band highlight line
    (70, 90, 130),    # 2 lamp off
    (255, 210, 40),   # 3 lamp on
    (255, 240, 160),  # 4 lamp glow
    (120, 140, 180),  # 5 lamp rim
] + [(0, 0, 0)] * 10


def frame_pixels(lit):
    px = bytearray(W * H)
    for y in range(H):
        for x in range(W):
            px[y * W + x] = 1 if y in (0, H - 1) else 0
    step = W // LAMPS
    for i in range(LAMPS):
        cx, cy = i * step + step // 2, H // 2
        for y in range(cy - 7, cy + 8):
            for x in range(cx - 7, cx + 8):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= 36:
                    px[y * W + x] = (4 if d <= 9 else 3) if i == lit else 2
                elif d <= 49:
                    px[y * W + x] = 5
    return px


def lzw_uncompressed(pixels, min_size=4):
    # Literal codes only, with a clear code often enough that the code width never grows.
    clear, eoi = 1 << min_size, (1 << min_size) + 1
    width = min_size + 1
    out, acc, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    for i, p in enumerate(pixels):
        if i % 12 == 0:
            emit(clear)
        emit(p)
    emit(eoi)
    if nbits:
        out.append(acc & 0xFF)
    return out


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return out


def main(path):
    gif = bytearray(b"GIF89a")
    gif += struct.pack("<HHBBB", W, H, 0xF3, 0, 0)   # global table of 16 colours
    for r, g, b in PALETTE:
        gif += bytes((r, g, b))
    gif += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"   # loop for ever
    order = list(range(LAMPS)) + list(range(LAMPS - 2, 0, -1))
    for lit in order:
        gif += b"\x21\xF9\x04\x04" + struct.pack("<H", 8) + b"\x00\x00"   # 80 ms per frame
        gif += b"\x2C" + struct.pack("<HHHHB", 0, 0, W, H, 0)
        gif += bytes((4,)) + sub_blocks(lzw_uncompressed(frame_pixels(lit)))
    gif += b"\x3B"
    with open(path, "wb") as f:
        f.write(gif)


if __name__ == "__main__":
    main(sys.argv[1])
