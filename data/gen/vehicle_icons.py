"""The pictures the driving HUD shows: the hitch, headlight and indicator icons and the side view
of the trailer's closed body. Drawn on a y-down canvas, four samples a side per pixel."""
import math

from files import supersampled

FOLDER = "prefabs/vehicles"


def rrect(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r); cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1


def hitch(x, y):
    # Green tile; a white fifth-wheel plate (a horseshoe) with the trailer's pin dropping into it.
    if not rrect(x, y, 0, 0, 96, 96, 16): return (0, 0, 0, 0)
    d = math.hypot(x - 48, y - 60)
    white = (255, 255, 255, 1)
    slot = abs(x - 48) < 7 and y < 60
    if 16 < d < 30 and not slot: return white
    if abs(x - 48) < 5 and 12 < y < 58: return white           # the pin
    if abs(y - 14) < 4 and abs(x - 48) < 18: return white      # the trailer's plate above it
    if 30 <= d < 33 and y > 60: return (30, 120, 55, 1)
    return (46, 168, 79, 1)


def trailer2(x, y):
    # Side view of the closed body on the trailer: blue box, white stripe, black wheels.
    W, H = 192, 108
    for cx in (128, 152):
        d = math.hypot(x - cx, y - 84)
        if d < 12: return (20, 20, 24, 1) if d > 5 else (180, 184, 190, 1)
    if 16 <= x <= 180 and 22 <= y <= 70:
        if 40 <= y <= 45: return (240, 240, 240, 1)
        if any(abs(x - sx) < 1.2 for sx in (70, 124)): return (30, 70, 120, 1)
        return (44, 111, 183, 1)
    if 10 <= x <= 184 and 70 < y <= 76: return (70, 74, 80, 1)
    if 12 <= x <= 30 and 76 < y <= 90 and abs(x - 20) < 2: return (70, 74, 80, 1)
    return (0, 0, 0, 0)


def headlight(x, y):
    # A lamp (half disc facing right) with three beams, white on transparent.
    w = (255, 255, 255, 1)
    if x < 46 and (x - 40) ** 2 + (y - 48) ** 2 < 22 ** 2 and x > 22: return w
    for by in (30, 48, 66):
        if 52 < x < 86 and abs(y - by - (x - 52) * (by - 48) / 60) < 4: return w
    return (0, 0, 0, 0)


def indicator(x, y):
    # Two arrows pointing left and right.
    w = (255, 255, 255, 1)
    if 34 <= x <= 62 and abs(y - 48) < 6: return w
    if x < 34 and abs(y - 48) < (x - 8) * 0.9 and x > 8: return w
    if x > 62 and abs(y - 48) < (88 - x) * 0.9 and x < 88: return w
    return (0, 0, 0, 0)


def write(out):
    for name, w, h, shade in (("icon_hitch.png", 96, 96, hitch), ("trailer2_view.png", 192, 108, trailer2),
                              ("icon_headlight.png", 96, 96, headlight),
                              ("icon_indicator.png", 96, 96, indicator)):
        out.png(name, w, h, supersampled(w, h, shade))
