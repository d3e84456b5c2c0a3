#!/usr/bin/env python3
"""Turns a 24/32-bit xwd dump (standard input) into a PNG file; with x and y
after the file name it also prints that pixel as "r g b"."""
import struct
import sys
import zlib


def main(out_path, probe=None):
    data = sys.stdin.buffer.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, ncolors = fields[14], fields[15], fields[16], fields[19]
    step = bits_per_pixel // 8
    if bits_per_pixel not in (24, 32):
        sys.exit("xwd2png: %d bits a pixel is not handled" % bits_per_pixel)
    pixels = data[header_size + ncolors * 12:]

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    visual_class = fields[13]
    # DirectColor: each channel value indexes the colour map.
    cmap = [struct.unpack(">IHHHBB", data[header_size + i * 12: header_size + i * 12 + 12])
            for i in range(ncolors)]
    direct = visual_class == 5 and ncolors >= 256
    lut_r = [c[1] >> 8 for c in cmap] if direct else list(range(256))
    lut_g = [c[2] >> 8 for c in cmap] if direct else list(range(256))
    lut_b = [c[3] >> 8 for c in cmap] if direct else list(range(256))
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        line = pixels[y * bytes_per_line: y * bytes_per_line + width * step]
        for x in range(width):
            raw = line[x * step: x * step + step]
            p = int.from_bytes(raw, "little" if byte_order == 0 else "big")
            rows += bytes((lut_r[((p & red_mask) >> rs) & 255], lut_g[((p & green_mask) >> gs) & 255],
                           lut_b[((p & blue_mask) >> bs) & 255]))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
    with open(out_path, "wb") as f:
        f.write(png)
    if probe:
        x, y = probe
        at = y * (width * 3 + 1) + 1 + x * 3
        print(rows[at], rows[at + 1], rows[at + 2])


if __name__ == "__main__":
    main(sys.argv[1], (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) > 3 else None)
