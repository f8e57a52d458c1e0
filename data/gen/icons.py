"""The game's icon at the sizes desktops ask for: a yellow crane boom and hook on a dark blue
rounded square, drawn with coverage so it stays crisp at 16 px."""
import math

from files import supersampled

FOLDER = "icons"
SIZES = [16, 32, 48, 64, 128, 256]

NAVY = (22, 38, 64)
YELLOW = (244, 180, 20)
STEEL = (210, 216, 224)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def shade(x, y):
    """Colour (r, g, b, coverage) at (x, y) in 0..1, y down; clear outside the rounded square."""
    r = 0.18
    cx, cy = min(max(x, r), 1 - r), min(max(y, r), 1 - r)
    if math.hypot(x - cx, y - cy) > r:
        return (0, 0, 0, 0)
    # Boom from the slewing base up to the right, its cylinder, the rope and the hook.
    if segment_distance(x, y, 0.22, 0.78, 0.80, 0.22) < 0.055:
        return YELLOW + (1,)
    if segment_distance(x, y, 0.30, 0.80, 0.48, 0.55) < 0.03:
        return STEEL + (1,)
    if 0.14 < x < 0.44 and 0.76 < y < 0.88:
        return YELLOW + (1,)
    if abs(x - 0.78) < 0.012 and 0.24 < y < 0.58:
        return STEEL + (1,)
    if abs(math.hypot(x - 0.78, y - 0.64) - 0.06) < 0.018 and not (x < 0.78 and y < 0.64):
        return STEEL + (1,)
    return NAVY + (1,)


def write(out):
    for n in SIZES:
        def scaled(x, y, n=n):
            return shade(x / n, y / n)
        out.png(f"liftyard-{n}.png", n, n, supersampled(n, n, scaled, ss=6 if n < 64 else 4))
