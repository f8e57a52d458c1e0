"""The driving HUD: the instruments (speedometer, headlight and indicator icons; a prefab of their
own, which the crane yard shows too), the engine and crane power buttons, the trailer pictures, the
coupling guide and recovery lines and the key help lines."""
import json
import math
import os

from files import AS_COMPUTED
from shapes import image, node, rect, text

FOLDER = "prefabs/ui"


def place(pos, size, anchor=(0, 0), pivot=(0.5, 0.5)):
    """This HUD's rects always name their anchor and write it first."""
    return rect(pos, size, pivot, anchor, anchors_first=True)


def fill():
    return rect(fill=True, anchors_first=True)


def font(bold):
    return "DejaVuSans-Bold" if bold else "DejaVuSans"


def label(s, size=16, color="#FFFFFF", bold=True, name="Label"):
    return node(name, comps=[fill(), text(s, size, color, "MiddleCenter", font=font(bold))])


def button(name, s, pos, method, color, anchor=(1, 1), size=(140, 44)):
    return node(name, comps=[place(pos, size, anchor), image(color, "Rounded"),
                             {"type": "Button", "target": "/Controls",
                              "onPress": "ONOFFTruckCrane." + method}],
                children=[label(s)])


def caption(name, s, pos, size, fs, anchor=(0, 0), color="#FFFFFF", align="MiddleCenter", bold=False,
            pivot=(0.5, 0.5)):
    return node(name, comps=[place(pos, size, anchor, pivot), text(s, fs, color, align, font=font(bold))])


# Speedometer: the needle turns 117.7 -> -83.3 degrees for 0 -> 29 m/s (counter-clockwise positive).
R = 92


def needle_angle(v):
    return 117.7 + (-83.3 - 117.7) * min(max(v / 29.0, 0), 1)


def speedometer():
    ticks = []
    for kmh in range(0, 101, 10):
        a = needle_angle(kmh / 3.6)
        rad = math.radians(a)
        # the needle points up at 0 degrees; counter-clockwise turns it left
        dx, dy = -math.sin(rad), math.cos(rad)
        major = kmh % 20 == 0
        ticks.append(node("Tick%d" % kmh, rot=[0, 0, a], comps=[
            place([dx * (R - 10), dy * (R - 10)], [3 if major else 2, 14 if major else 8], (0.5, 0.5)),
            image("#FFFFFF" if major else "#B8C0CC", raycast=False)]))
        if major:
            ticks.append(caption("Num%d" % kmh, str(kmh), [dx * (R - 30), dy * (R - 30)], [40, 20], 14,
                                 (0.5, 0.5), "#E8ECF2"))
    # In the bottom right corner, clear of the road ahead (the crane panel sits there only while
    # the crane works, and then the instruments are hidden).
    return node("Speedometer", comps=[place([-124, 124], [220, 220], (1, 0)),
                                      image("#1A2029E6", "Ellipse", raycast=False)], children=[
        node("Rim", comps=[fill(), image("#8A96A8", "Ellipse", 3, raycast=False)]),
        node("MidMark", comps=[place([0, 0], [200, 200], (0.5, 0.5)),
                               image("#FFB40030", "Ellipse", 6, raycast=False, fillMethod="Radial",
                                     fillAmount=0.0)]),
        *ticks,
        caption("Unit", "km/h", [0, -40], [80, 20], 14, (0.5, 0.5), "#B8C0CC"),
        node("Needle", rot=[0, 0, 117.7], comps=[place([0, 0], [6, R - 14], (0.5, 0.5), (0.5, 0.0)),
                                                 image("#FF3B30", "Rounded", raycast=False, cornerRadius=3),
                                                 {"type": "UISpeedTractor"}]),
        node("Hub", comps=[place([0, 0], [20, 20], (0.5, 0.5)), image("#DDE3EA", "Ellipse", raycast=False)]),
    ])


def icon(name, pos, sprite, color="#FFFFFF32"):
    # Icons show faint until the power controller lights them.
    return node(name, comps=[place(pos, [52, 52], (1, 0)),
                             image(color, sprite="prefabs/vehicles/%s.png" % sprite, raycast=False)])


def hidden_picture(name, pos, size, anchor, sprite):
    """A picture the power controller shows when needed (written enabled-first, without a colour)."""
    return node(name, comps=[place(pos, size, anchor), {"type": "Image", "enabled": False, "sprite": sprite,
                                                        "raycastTarget": False}])


HINTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "config", "key_hints.json")


def hint_lines(kind):
    """The key hints of `kind` ("driving", "crane"), one string per line on screen, from the file
    the README's lists are checked against."""
    with open(HINTS, encoding="utf-8") as f:
        lines = json.load(f)[kind]
    return ["  ".join(f"{h['keys']} {h['hint']}" for h in line) for line in lines]


def help_plate(kind):
    """The key hints of `kind` on a plate at the top left."""
    lines = hint_lines(kind)
    return node("Help", comps=[place([8, -64], [760, 10 + 20 * len(lines)], (0, 1), (0, 1)),
                               image("#141A22B8", "Rounded", raycast=False)], children=[
        caption("Line%d" % i, s, [10, -5 - 20 * i], [740, 20], 13, (0, 1), "#FFFFFF", "MiddleLeft",
                pivot=(0, 1))
        for i, s in enumerate(lines)])


def message(name, pos, size, anchor):
    """A line the game shows when needed, on its own plate (hidden until then)."""
    return node(name, active=False, comps=[place(pos, size, anchor), image("#141A22D0", "Rounded", raycast=False)],
                children=[node("Text", comps=[fill(), {**text("", 16, "#FFFFFF", "MiddleCenter", font=font(True)),
                                                        "shadow": "#000000B0"}])])


def instruments():
    """The speedometer and the lamp icons, bottom right: shown while a carrier is driven."""
    return {"root": node("Instruments", comps=[fill()], children=[
        speedometer(),
        node("IconPlate", comps=[place([-272, 122], [64, 140], (1, 0)),
                                 image("#1A2029B0", "Rounded", raycast=False)]),
        icon("HeadlightIcon", [-272, 156], "icon_headlight"),
        icon("IndicatorIcon", [-272, 88], "icon_indicator")])}


def driving_hud():
    root = node("DrivingHud", comps=[fill()], children=[
        {"name": "Instruments", "prefab": "prefabs/ui/instruments.json"},
        node("Engines", comps=[fill()], children=[
            button("TruckEngine", "Kamyon Motor", [-80, -30], "StartTruck", "#2B3440"),
            button("CraneEngine", "Vin\u00e7 Motor", [-80, -80], "StartCrane", "#2B3440"),
            button("CraneOn", "Vin\u00e7 A\u00e7", [-228, -30], "vincaktif", "#1E6E9E"),
            button("CraneOff", "Vin\u00e7 Kapat", [-228, -80], "vinckapali", "#5A6470"),
            button("Trailer2Button", "Kasa", [-376, -30], "OnTrailer2", "#6B4E1F"),
            button("TrailerImageButton", "Kasa Resmi", [-376, -80], "OnImageOnTraile", "#6B4E1F"),
        ]),
        hidden_picture("Trailer2Image", [-336, -160], [150, 84], (1, 1),
                       "prefabs/vehicles/trailer2_view.png"),
        node("IconFrame", comps=[place([-336, -160], [162, 96], (1, 1)), {
            "type": "Image", "enabled": False, "color": "#F2C230", "shape": "Rounded", "border": 4,
            "raycastTarget": False}]),
        hidden_picture("HitchIcon", [0, 150], [72, 72], (0.5, 0), "prefabs/vehicles/icon_hitch.png"),
        # While the hitch is near: the gap, the side offset and the angle to the kingpin.
        message("CouplingGuide", [0, 110], [460, 34], (0.5, 0)),
        message("RecoveryMessage", [0, -150], [520, 40], (0.5, 1)),
        help_plate("driving"),
    ])
    return {"root": root}


def write(out):
    out.json("driving_hud.json", driving_hud(), **AS_COMPUTED)
    out.json("instruments.json", instruments())
