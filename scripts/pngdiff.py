#!/usr/bin/env python3
"""Compares two screenshots pixel by pixel and says how far apart they are.

    scripts/pngdiff.py native/main.png emulated/main.png [--tolerance 4] [--max-share 0.01] [--diff out.png]

Prints the share of pixels that differ, the largest difference of one channel
and the box that holds every difference; with --diff, writes an image that is
black where the two agree and shows the difference elsewhere. A pixel whose
channels all lie within --tolerance levels counts as the same (blending on
another processor may round a level or two apart). Exits 1 when the sizes
differ or more than --max-share of the pixels differ (by default any).
Reads the 8-bit RGB and RGBA pictures, not interlaced, that the game writes;
only the standard library is needed.
"""
import argparse
import struct
import sys
import zlib

CHANNELS = {2: 3, 6: 4}  # PNG colour type -> bytes per pixel


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    at, idat, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA pictures without interlacing")
    bpp = CHANNELS[colour]
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, previous, bpp)
        rows.append(line)
        previous = line
    return width, height, bpp, rows


def unfilter(kind, line, up, bpp):
    if kind == 0:
        return
    if kind == 2:
        for i in range(len(line)):
            line[i] = (line[i] + up[i]) & 0xFF
        return
    for i in range(len(line)):
        left = line[i - bpp] if i >= bpp else 0
        if kind == 1:
            line[i] = (line[i] + left) & 0xFF
        elif kind == 3:
            line[i] = (line[i] + ((left + up[i]) >> 1)) & 0xFF
        elif kind == 4:
            corner = up[i - bpp] if i >= bpp else 0
            p = left + up[i] - corner
            pa, pb, pc = abs(p - left), abs(p - up[i]), abs(p - corner)
            guess = left if pa <= pb and pa <= pc else up[i] if pb <= pc else corner
            line[i] = (line[i] + guess) & 0xFF
        else:
            raise ValueError(f"unknown PNG filter {kind}")


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + bytes(row) for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("first")
    parser.add_argument("second")
    parser.add_argument("--diff", help="write the difference picture here")
    parser.add_argument("--tolerance", type=int, default=0, help="channel levels that count as the same")
    parser.add_argument("--max-share", type=float, default=0.0, help="share of pixels allowed to differ")
    args = parser.parse_args()

    w1, h1, bpp1, first = read_png(args.first)
    w2, h2, bpp2, second = read_png(args.second)
    if (w1, h1) != (w2, h2):
        print(f"sizes differ: {w1}x{h1} and {w2}x{h2}")
        return 1
    rgb = min(bpp1, bpp2, 3)
    differing, largest, box = 0, 0, None
    diff_rows = []
    for y in range(h1):
        a, b, out = first[y], second[y], bytearray(w1 * 3)
        if a != b:
            for x in range(w1):
                pa, pb = a[x * bpp1:x * bpp1 + bpp1], b[x * bpp2:x * bpp2 + bpp2]
                if pa == pb:
                    continue
                deltas = [abs(pa[c] - pb[c]) for c in range(min(bpp1, bpp2))]
                peak = max(deltas)
                largest = max(largest, peak)
                if peak <= args.tolerance:
                    continue
                differing += 1
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x),
                                                        max(box[3], y))
                # Stretched so that a difference of a few levels still shows.
                out[x * 3:x * 3 + 3] = bytes(min(255, 64 + 8 * deltas[c]) for c in range(rgb))
        diff_rows.append(out)
    total = w1 * h1
    share = differing / total
    where = f", within ({box[0]},{box[1]})-({box[2]},{box[3]})" if box else ""
    within = f" by more than {args.tolerance} levels" if args.tolerance else ""
    print(f"{w1}x{h1}: {differing} of {total} pixels differ{within} ({share:.4%}), "
          f"largest channel difference {largest}{where}")
    if args.diff:
        write_png(args.diff, w1, h1, diff_rows)
    return 0 if share <= args.max_share else 1


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (OSError, ValueError, zlib.error) as error:
        print(f"pngdiff: {error}", file=sys.stderr)
        sys.exit(2)
