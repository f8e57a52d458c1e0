"""Writing the generated data: JSON in the house format and RGBA PNG pictures, each family into
its own folder."""
import json
import os
import struct
import zlib


def rounded(value, digits):
    """`value` with every float rounded to `digits` decimals (ints and flags stay as they are)."""
    if isinstance(value, float):
        return round(value, digits)
    if isinstance(value, list):
        return [rounded(v, digits) for v in value]
    if isinstance(value, dict):
        return {k: rounded(v, digits) for k, v in value.items()}
    return value


def json_text(doc, digits=4, newline=True):
    """One-space indents, UTF-8 text as it is (Turkish letters unescaped), floats to `digits`
    decimals (None keeps them as computed) and a final newline."""
    if digits is not None:
        doc = rounded(doc, digits)
    return json.dumps(doc, ensure_ascii=False, indent=1) + ("\n" if newline else "")


# How the truck, trailer, driving HUD and free yard files were first written: numbers exactly as
# computed and no final newline. Kept so those files stay byte for byte what the game ships.
AS_COMPUTED = {"digits": None, "newline": False}


def png_bytes(w, h, rgba):
    """An 8-bit RGBA PNG of `rgba` (rows top to bottom, 4 bytes a pixel)."""
    raw = b"".join(b"\x00" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def pixels(w, h, pixel):
    """Pixels of `pixel(x, y)` -> (r, g, b, a) bytes, with y counted up from the bottom row."""
    return b"".join(bytes(pixel(x, h - 1 - y)) for y in range(h) for x in range(w))


def supersampled(w, h, shade, ss=4):
    """Pixels of `shade(x, y)` -> (r, g, b, a with a in 0..1) for points of [0, w] x [0, h], y down,
    averaged over ss x ss samples a pixel; colours are weighted by their coverage."""
    px = bytearray(w * h * 4)
    for y in range(h):
        for x in range(w):
            acc = [0, 0, 0, 0]
            for sy in range(ss):
                for sx in range(ss):
                    c = shade(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss)
                    a = c[3]
                    for i in range(3): acc[i] += c[i] * a
                    acc[3] += a
            a = acc[3] / (ss * ss)
            if a > 0:
                i = (y * w + x) * 4
                px[i:i + 4] = bytes([int(acc[0] / acc[3]), int(acc[1] / acc[3]),
                                     int(acc[2] / acc[3]), int(a * 255)])
    return bytes(px)


class Folder:
    """The one data folder a family writes into, under the output root."""

    def __init__(self, root, folder):
        self.path = os.path.join(root, folder)
        self.written = []  # every file written, in order

    def _file(self, name):
        if os.path.isabs(name) or ".." in name.split("/"):
            raise ValueError(f"{name}: a family writes only inside {self.path}")
        path = os.path.join(self.path, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.written.append(path)
        return path

    def json(self, name, doc, digits=4, newline=True):
        with open(self._file(name), "w", encoding="utf-8", newline="\n") as f:
            f.write(json_text(doc, digits, newline))

    def png(self, name, w, h, rgba):
        with open(self._file(name), "wb") as f:
            f.write(png_bytes(w, h, rgba))
