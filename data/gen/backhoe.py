"""The backhoe loader (about 6 m long, 8 t): chassis, cab, four wheels on their colliders, the
front loader (lift arms, levelling link, bucket with an opening jaw, jack legs), the rear
excavator arm (stabiliser legs, side-shift carriage, swing, boom, dipper with its extension,
bucket and thumb), every hydraulic strut pair, and its on-screen control panel.

Frames: the machine's +Z is the loader's end, the rear arm reaches toward -Z; a joint turning
about X by a positive angle swings a part that points forward downward and one that points
backward upward."""
import math

import shapes
from shapes import box, collider, cylinder, hold_button, image, node, text, ui

FOLDER = "prefabs/backhoe"

YELLOW, DARK, STEEL, CHROME, GLASS, TYRE, HAZARD = ("yellow_paint", "rubber", "steel", "chrome",
                                                    "glass", "tyre_black", "hazard_stripes")

R = 0.6            # wheel radius (equal wheels front and rear)
HP = 0.72          # hard point height: the wheel centre rests near the radius
FZ, RZ, WX = 1.15, -1.1, 0.98
WHEELS = [("FL", -WX, FZ), ("FR", WX, FZ), ("RL", -WX, RZ), ("RR", WX, RZ)]


def deg(a):
    return round(math.degrees(a), 3)


def along(name, a, b, thick, mat):
    """A box from point a to point b (in the parent's frame), `thick` = (x size, cross size)."""
    dx, dy, dz = (b[i] - a[i] for i in range(3))
    length = math.sqrt(dy * dy + dz * dz)
    mid = [(a[i] + b[i]) / 2 for i in range(3)]
    # Turning the box's Z (its length) about X onto the direction (0, dy, dz).
    return box(name, [round(v, 4) for v in mid], [thick[0], thick[1], round(length, 4)], mat,
               [deg(math.atan2(-dy, dz)), 0, 0])


def strut(name, pos, length, dia, mat):
    """One end of a hydraulic strut: the after-frame alignment aims its +Z at the other end."""
    return node(name, pos, children=[cylinder("Tube", [0, 0, length / 2], dia, length, mat, "Z")])


def wheel_collider(name, x, z):
    return node("WC_" + name, [x, HP, z], comps=[
        shapes.wheel_collider(R, 90, 0.22, 300000, 26000, 0.5, 1.3, 1.4)])


def wheel_visual(name, x, z):
    return node("W_" + name, [x, R, z], children=[
        cylinder("Tyre", [0, 0, 0], 2 * R, 0.46, TYRE),
        cylinder("Tread", [0, 0, 0], 2 * R - 0.06, 0.5, DARK),
        cylinder("Rim", [0, 0, 0], 0.72, 0.48, YELLOW),
        cylinder("Hub", [0, 0, 0], 0.24, 0.54, STEEL)])


# ---------------------------------------------------------------- chassis and cab ----------

def cab():
    posts = [box(f"Post{i}", [x, 2.0, z], [0.08, 1.75, 0.08], DARK)
             for i, (x, z) in enumerate([(-0.82, 0.35), (0.82, 0.35), (-0.82, -1.25), (0.82, -1.25)])]
    return node("Cab", children=posts + [
        box("Floor", [0, 1.12, -0.45], [1.72, 0.1, 1.7], DARK),
        box("Roof", [0, 2.92, -0.45], [1.86, 0.12, 1.9], YELLOW),
        box("RoofLip", [0, 2.84, 0.48], [1.8, 0.06, 0.1], DARK),
        box("Windscreen", [0, 2.05, 0.36], [1.56, 1.6, 0.03], GLASS, shadows=False),
        box("RearScreen", [0, 2.2, -1.26], [1.56, 1.3, 0.03], GLASS, shadows=False),
        box("SideL", [-0.83, 2.05, -0.45], [0.03, 1.6, 1.52], GLASS, shadows=False),
        box("SideR", [0.83, 2.05, -0.45], [0.03, 1.6, 1.52], GLASS, shadows=False),
        box("Seat", [0, 1.45, -0.55], [0.5, 0.12, 0.5], DARK),
        box("SeatBack", [0, 1.75, -0.8], [0.5, 0.55, 0.1], DARK),
        box("Dash", [0, 1.4, 0.15], [0.8, 0.5, 0.25], DARK),
        cylinder("Wheel", [0, 1.75, 0.0], 0.36, 0.04, DARK, rot=[60, 0, 0]),
        box("RearDesk", [0, 1.4, -1.05], [0.9, 0.45, 0.3], DARK),
        box("Beacon", [0.6, 3.02, -1.1], [0.14, 0.1, 0.14], "indicator_amber", shadows=False),
    ])


def chassis():
    return [
        node("COM", [0, 0.95, 0.1]),
        node("CamPivot", [0, 1.8, 0]),
        collider("ChassisCol", [0, 1.0, 0.1], [1.2, 0.7, 4.1]),
        collider("HoodCol", [0, 1.35, 1.4], [1.0, 0.8, 1.3]),
        collider("CabCol", [0, 2.0, -0.45], [1.8, 1.8, 1.9]),
        box("Frame", [0, 0.9, 0.1], [1.0, 0.45, 4.0], DARK),
        box("Hood", [0, 1.42, 1.35], [0.98, 0.78, 1.45], YELLOW),
        box("HoodTop", [0, 1.84, 1.3], [0.9, 0.06, 1.3], YELLOW),
        box("Grille", [0, 1.35, 2.08], [0.8, 0.55, 0.04], DARK),
        box("Counterweight", [0, 0.95, 2.15], [1.3, 0.45, 0.3], YELLOW),
        box("HeadlampL", [-0.35, 1.8, 2.02], [0.2, 0.12, 0.04], "lamp", shadows=False),
        box("HeadlampR", [0.35, 1.8, 2.02], [0.2, 0.12, 0.04], "lamp", shadows=False),
        cylinder("Exhaust", [0.32, 2.3, 1.0], 0.12, 1.0, CHROME),
        box("Tank", [-0.7, 1.05, -0.3], [0.35, 0.55, 1.1], YELLOW),
        box("Toolbox", [0.7, 1.05, -0.3], [0.35, 0.55, 1.1], YELLOW),
        box("Step", [-0.95, 0.75, -0.3], [0.3, 0.06, 0.5], STEEL),
        box("FenderFL", [-WX, 1.3, FZ], [0.52, 0.06, 1.25], YELLOW),
        box("FenderFR", [WX, 1.3, FZ], [0.52, 0.06, 1.25], YELLOW),
        box("FenderRL", [-WX, 1.38, RZ], [0.54, 0.06, 1.3], YELLOW),
        box("FenderRR", [WX, 1.38, RZ], [0.54, 0.06, 1.3], YELLOW),
        box("RearFrame", [0, 1.05, -1.9], [2.5, 0.5, 0.45], YELLOW),
        box("RearStripe", [0, 1.05, -2.13], [2.5, 0.12, 0.02], HAZARD, shadows=False),
        box("ShiftRail", [0, 1.2, -2.2], [2.0, 0.55, 0.12], STEEL),
        cab(),
        node("EngineSound", [0, 1.4, 1.4], comps=[{
            "type": "AudioSource", "clip": "audio/engine_idle.wav", "loop": True, "volume": 0.7,
            "spatialBlend": 1, "minDistance": 4, "maxDistance": 90}]),
    ]


# ---------------------------------------------------------------- front loader -------------

ARM_PIVOT = [0, 2.05, 0.55]
ARM_PIN = [0, -1.32, 2.55]         # bucket pin in the arms' frame
ARM_X = 1.06


def loader_bucket():
    # The bucket's back and top stay on the pin; the jaw (floor, lip and sides) opens forward.
    jaw = node("Jaw", [0, 0.5, -0.12], children=[
        box("Floor", [0, -1.02, 0.35], [2.3, 0.07, 0.78], YELLOW),
        box("Lip", [0, -1.02, 0.78], [2.34, 0.05, 0.12], STEEL),
        box("SideL", [-1.13, -0.65, 0.3], [0.05, 0.8, 0.85], YELLOW),
        box("SideR", [1.13, -0.65, 0.3], [0.05, 0.8, 0.85], YELLOW),
        collider("FloorCol", [0, -1.0, 0.3], [2.3, 0.06, 0.8]),
        # The cutting edge slopes down to the ground, so the bucket slides under what it meets.
        node("Edge", [0, -1.03, 0.8], [12, 0, 0], comps=[
            {"type": "BoxCollider", "size": [2.3, 0.02, 0.3], "friction": 0.3}]),
        collider("SideLCol", [-1.13, -0.65, 0.3], [0.08, 0.8, 0.85]),
        collider("SideRCol", [1.13, -0.65, 0.3], [0.08, 0.8, 0.85]),
        strut("JawRod", [0, -0.25, 0.0], 0.35, 0.07, CHROME),
    ])
    return node("Bucket", ARM_PIN, children=[
        box("Back", [0, 0.0, -0.12], [2.3, 1.0, 0.07], YELLOW),
        box("Top", [0, 0.48, 0.05], [2.3, 0.06, 0.35], YELLOW),
        box("Ears", [0, 0.2, -0.22], [0.5, 0.4, 0.12], DARK),
        collider("BackCol", [0, 0.0, -0.12], [2.3, 1.0, 0.1]),
        strut("JawCyl", [0, 0.35, -0.05], 0.35, 0.11, YELLOW),
        strut("TiltRod", [0, 0.45, -0.25], 0.55, 0.07, CHROME),
        jaw,
    ])


def loader_arms():
    arms = []
    for side, x in (("L", -ARM_X), ("R", ARM_X)):
        s = -1 if x < 0 else 1
        arms += [
            along("Arm" + side, [x, 0, 0], [x, ARM_PIN[1], ARM_PIN[2]], (0.16, 0.32), YELLOW),
            box("Boss" + side, [x, ARM_PIN[1], ARM_PIN[2]], [0.18, 0.2, 0.2], DARK),
            strut("LiftRod" + side, [x - s * 0.02, -0.95, 1.35], 0.9, 0.08, CHROME),
        ]
    return node("Arms", ARM_PIVOT, children=arms + [
        box("CrossTube", [0, -0.7, 1.4], [2.1, 0.22, 0.22], YELLOW),
        box("Pivots", [0, 0, 0], [2.3, 0.16, 0.16], DARK),
        strut("TiltCyl", [0, -0.35, 1.45], 0.55, 0.12, YELLOW),
        # The levelling link keeps its attitude while the arms swing.
        node("Lever", [0, -0.55, 1.1], children=[
            box("Bar", [0, 0.25, 0], [0.12, 0.6, 0.1], DARK),
            strut("LinkEnd", [0, 0.5, 0], 0.9, 0.05, STEEL)]),
        loader_bucket(),
    ])


def jack(side, x):
    # The front jack legs slide straight down out of their housings.
    return node("Jack" + side, children=[
        box("Housing" + side, [x, 1.05, 2.05], [0.22, 0.6, 0.22], YELLOW),
        node("Leg" + side, [x, 1.05, 2.05], children=[
            box("Column", [0, -0.3, 0], [0.14, 0.8, 0.14], CHROME),
            box("Pad", [0, -0.72, 0], [0.36, 0.06, 0.36], DARK),
            collider("PadCol", [0, -0.72, 0], [0.36, 0.08, 0.36])])])


def loader():
    return node("Loader", comps=[
        {"type": "AudioSource", "clip": "audio/hydraulic.wav", "loop": True, "playOnAwake": True,
         "volume": 0.35, "spatialBlend": 1, "minDistance": 3, "maxDistance": 60},
    ], children=[
        strut("LiftCylL", [-ARM_X + 0.02, 1.05, 0.95], 0.9, 0.14, YELLOW),
        strut("LiftCylR", [ARM_X - 0.02, 1.05, 0.95], 0.9, 0.14, YELLOW),
        strut("LinkBase", [0, 2.3, 0.75], 0.9, 0.08, STEEL),
        loader_arms(),
        jack("L", -0.5),
        jack("R", 0.5),
    ])


# ---------------------------------------------------------------- rear arm -----------------

BOOM_TIP = [0, 1.35, -2.45]
DIP = (0.0, -0.967, -0.255)        # dipper direction (unit), hanging down and a little out


def at(t, extra=(0, 0, 0)):
    return [round(DIP[i] * t + extra[i], 4) for i in range(3)]


def rear_bucket():
    return node("Bucket", at(2.25), children=[
        box("Back", [0, -0.32, -0.18], [0.62, 0.7, 0.06], YELLOW, rot=[-12, 0, 0]),
        box("Floor", [0, -0.68, 0.1], [0.62, 0.06, 0.55], YELLOW),
        box("SideL", [-0.31, -0.38, 0.02], [0.05, 0.7, 0.6], YELLOW),
        box("SideR", [0.31, -0.38, 0.02], [0.05, 0.7, 0.6], YELLOW),
        box("Teeth", [0, -0.68, 0.42], [0.6, 0.05, 0.1], STEEL),
        box("Lug", [0, 0.05, 0], [0.2, 0.2, 0.25], DARK),
        collider("BackCol", [0, -0.32, -0.18], [0.62, 0.7, 0.08]),
        collider("FloorCol", [0, -0.68, 0.12], [0.62, 0.08, 0.6]),
        collider("SideLCol", [-0.31, -0.38, 0.02], [0.06, 0.7, 0.6]),
        collider("SideRCol", [0.31, -0.38, 0.02], [0.06, 0.7, 0.6]),
        strut("BucketRod", [0, 0.12, -0.2], 0.6, 0.07, CHROME),
        strut("LinkB", [0, 0.1, 0.12], 0.5, 0.05, DARK),
    ])


def thumb():
    # Folded up along the dipper at 0; opening swings it down to pinch against the bucket.
    tip = at(-0.85)
    return node("Thumb", at(1.85, (0, 0, 0.2)), children=[
        along("Tine", [0, 0, 0], tip, (0.5, 0.08), DARK),
        box("Claw", [0, tip[1], tip[2] + 0.08], [0.5, 0.2, 0.06], STEEL),
        node("TineCol", [round(v / 2, 4) for v in tip], [deg(math.atan2(-tip[1], tip[2])), 0, 0],
             comps=[{"type": "BoxCollider", "size": [0.5, 0.1, 0.85]}]),
        strut("ThumbRod", [round(v * 0.45, 4) for v in tip], 0.45, 0.06, CHROME),
    ])


def dipper():
    ext = node("Extension", children=[
        along("Inner", at(0.95), at(2.2), (0.2, 0.24), YELLOW),
        strut("BucketCyl", at(1.1, (0, 0, -0.2)), 0.6, 0.12, YELLOW),
        strut("LinkA", at(1.9, (0, 0, 0.12)), 0.5, 0.05, DARK),
        strut("ThumbCyl", at(1.3, (0, 0, 0.16)), 0.45, 0.1, YELLOW),
        rear_bucket(),
        thumb(),
    ])
    return node("Dipper", BOOM_TIP, [-30, 0, 0], children=[
        along("Outer", at(-0.35), at(1.9), (0.28, 0.34), YELLOW),
        box("Knuckle", [0, 0, 0], [0.34, 0.3, 0.3], DARK),
        strut("DipperRod", [0, 0.4, 0.12], 0.7, 0.08, CHROME),
        strut("HoseB", at(0.6, (0, 0, -0.2)), 0.5, 0.04, DARK),
        ext,
    ])


def boom():
    # Parked with the boom raised and the dipper tucked in, the bucket clear of the ground.
    return node("Boom", [0, 0.1, -0.25], [18, 0, 0], children=[
        along("Heel", [0, 0, 0], [0, 1.1, -1.1], (0.3, 0.42), YELLOW),
        along("Reach", [0, 1.1, -1.1], BOOM_TIP, (0.3, 0.4), YELLOW),
        strut("BoomRod", [0, 0.35, -1.2], 0.9, 0.09, CHROME),
        strut("DipperCyl", [0, 1.45, -0.95], 0.75, 0.13, YELLOW),
        strut("HoseA", [0, 1.2, -1.7], 0.5, 0.04, DARK),
        dipper(),
    ])


def stabiliser(side, x):
    return node("Stab" + side, children=[
        box("Housing", [x, 1.2, -1.95], [0.3, 0.9, 0.32], YELLOW),
        node("Leg", [x, 1.5, -1.95], children=[
            box("Column", [0, -0.5, 0], [0.2, 1.0, 0.22], CHROME),
            box("Pad", [0, -1.02, 0], [0.55, 0.08, 0.45], DARK),
            collider("PadCol", [0, -1.02, 0], [0.55, 0.1, 0.45], friction=1.0)])])


def rear():
    swing = node("Swing", [0, 0, -0.22], children=[
        box("Kingpost", [0, 0.1, -0.1], [0.5, 0.75, 0.4], YELLOW),
        strut("SwingRodL", [-0.22, -0.2, -0.05], 0.3, 0.06, CHROME),
        strut("SwingRodR", [0.22, -0.2, -0.05], 0.3, 0.06, CHROME),
        strut("BoomCyl", [0, -0.2, -0.25], 0.9, 0.14, YELLOW),
        boom(),
    ])
    carriage = node("Carriage", [0, 1.2, -2.3], children=[
        box("Plate", [0, 0, 0], [0.9, 0.8, 0.16], DARK),
        strut("SwingCylL", [-0.42, -0.2, 0.0], 0.3, 0.1, YELLOW),
        strut("SwingCylR", [0.42, -0.2, 0.0], 0.3, 0.1, YELLOW),
        swing,
    ])
    return node("Rear", children=[stabiliser("L", -1.15), stabiliser("R", 1.15), carriage])


# ---------------------------------------------------------------- behaviours ---------------

LOADER = "Loader/Arms"
BUCKET = LOADER + "/Bucket"
SWING = "Rear/Carriage/Swing"
BOOM = SWING + "/Boom"
DIPPER = BOOM + "/Dipper"
EXT = DIPPER + "/Extension"

# Default keys: every mechanism a selector and two direction keys, none shared, none of the
# driving keys (W A S D, arrows, left Shift), R, Q, E, V or C.
KEYS = {
    "arms": ("F", "Digit5", "Digit6"),      # selector, lower, raise
    "bucket": ("G", "Digit7", "Digit8"),    # selector, dump, curl
    "jaw": ("H", "Digit9", "Digit0"),       # selector, close, open
    "jackL": ("F3", "Insert", "Delete"),    # selector, down, up
    "jackR": ("F4", "Home", "End"),
    "stabL": ("F1", "Digit1", "Digit2"),    # selector, down, up
    "stabR": ("F2", "Digit3", "Digit4"),
    "shift": ("M", "LeftBracket", "RightBracket"),  # selector, left, right
    "swing": ("B", "Y", "T"),               # selector, left, right
    "boom": ("Z", "I", "K"),                # selector, up, down
    "dipper": ("X", "O", "L"),              # selector, out, in
    "rbucket": ("N", "U", "J"),             # selector, open, curl
    "extend": ("P", "Semicolon", "Quote"),  # selector, out, in
    "thumb": ("LeftControl", "Comma", "Period"),  # selector, open, close
}


def triplet(group, suffix="", names=("KeyAB", "KeyFOR", "KeyBAK")):
    sel, fwd, bak = KEYS[group]
    return {names[1] + suffix: fwd, names[0] + suffix: sel, names[2] + suffix: bak}


def front_arrow():
    return {"type": "FrontArrow", **triplet("arms", "1"), **triplet("bucket", "2"),
            "Det": LOADER + "/Lever", "arm": LOADER, "plate": BUCKET,
            "armRot": [0, 0, 0], "plateRot": [0, 0, 0], "DetSpeed": 18, "armSpeed": 18,
            "plateSpeed": 35, "minArmAngle": -48, "maxArmAngle": 3, "minDetAngle": -60,
            "maxDetAngle": 60, "minPlateAngle": -45, "maxPlateAngle": 55,
            "Pis1T": "Loader/LiftCylL", "Pis2T": LOADER + "/LiftRodL",
            "Pis1J": "Loader/LiftCylR", "Pis2J": LOADER + "/LiftRodR",
            "Pis1K": LOADER + "/TiltCyl", "Pis2K": BUCKET + "/TiltRod",
            "Pis1H": "Loader/LinkBase", "Pis2H": LOADER + "/Lever/LinkEnd",
            "Pis1C": BUCKET + "/JawCyl", "Pis2C": BUCKET + "/Jaw/JawRod"}


def front_bucket():
    return {"type": "FrontBucket", "Pis1T": BUCKET + "/JawCyl", "Pis2T": BUCKET + "/Jaw/JawRod",
            **triplet("jaw"), "speed": 40, "minValue": -55, "maxValue": 0, "target": BUCKET + "/Jaw",
            "myRotAxis": "XAxis", "soundT": "."}


def front_lift():
    leg = lambda s, dy: [-0.5 if s == "L" else 0.5, 1.05 + dy, 2.05]
    return {"type": "FrontLift", "targetA_L": "Loader/JackL/LegL", "targetB_R": "Loader/JackR/LegR",
            "speed": 0.3, **triplet("jackL", "_L"), "forwardPos_L": leg("L", -0.55),
            "rearPos_L": leg("L", 0), **triplet("jackR", "_R"), "forwardPos_R": leg("R", -0.55),
            "rearPos_R": leg("R", 0), "soundG": "."}


def ticks():
    return {"type": "Ticks", "Piston1A": EXT + "/ThumbCyl", "Piston2A": EXT + "/Thumb/ThumbRod",
            **triplet("thumb"), "speed": 35, "minValue": 0, "maxValue": 140,
            "target_Ticks": EXT + "/Thumb", "myRotAxis": "XAxis", "soundR": "."}


def joint(n, group, path, speed, lo, hi, axis="XAxis"):
    return {f"Arrow{n}": path, **triplet(group, f"_Arrow{n}"), f"speedRear_Arrow{n}": speed,
            f"minValue_Arrow{n}": lo, f"maxValue_Arrow{n}": hi, f"myRotAxis_Arrow{n}": axis}


def rear_arron():
    stab = lambda x, y: [x, y, -1.95]
    return {"type": "RearArron", "targetA_L": "Rear/StabL/Leg", "targetB_R": "Rear/StabR/Leg",
            "speed": 0.35, **triplet("stabL", "_L"), "forwardPos_L": stab(-1.15, 0.82),
            "rearPos_L": stab(-1.15, 1.5), **triplet("stabR", "_R"), "forwardPos_R": stab(1.15, 0.82),
            "rearPos_R": stab(1.15, 1.5),
            "arrow0": "Rear/Carriage", **triplet("shift", "_Arrow"),
            "forwardPos_Arrow": [-0.55, 1.2, -2.3], "rearPos_Arrow": [0.55, 1.2, -2.3],
            "speedRear_Arron": 0.25,
            **joint(1, "swing", SWING, 22, -80, 80, "YAxis"),
            **joint(2, "boom", BOOM, 16, -38, 30),
            **joint(3, "dipper", DIPPER, 20, -55, 65),
            **joint(4, "rbucket", EXT + "/Bucket", 35, -110, 40),
            "arrow5": EXT, **triplet("extend", "_Arrow5"), "forwardPos_Arrow5": at(0.75),
            "rearPos_Arrow5": [0, 0, 0], "speedRear_Arron5": 0.3,
            "Piston1F": "Rear/Carriage/SwingCylL", "Piston2F": SWING + "/SwingRodL",
            "Piston1G": "Rear/Carriage/SwingCylR", "Piston2G": SWING + "/SwingRodR",
            "Piston1B": SWING + "/BoomCyl", "Piston2B": BOOM + "/BoomRod",
            "Piston1D": BOOM + "/DipperCyl", "Piston2D": DIPPER + "/DipperRod",
            "Piston1C": EXT + "/BucketCyl", "Piston2C": EXT + "/Bucket/BucketRod",
            "Det1D": BOOM + "/HoseA", "Det2D": DIPPER + "/HoseB",
            "Det1C": EXT + "/LinkA", "Det2C": EXT + "/Bucket/LinkB"}


def drive():
    return {"type": "CarControllerEX", "rg": ".",
            "WColForward": ["WC_FL", "WC_FR"], "WColBack": ["WC_RL", "WC_RR"],
            "wheelsF": ["W_FL", "W_FR"], "wheelsB": ["W_RL", "W_RR"],
            "wheelOffset": 0.1, "wheelRadius": R, "maxSteer": 32, "maxAccel": 5200, "maxBrake": 9000,
            "braking_on_the_go": 2400, "COM": "COM", "startPitch": 1, "minPitch": 0.85,
            "maxPitch": 1.5, "audioSourceCar": "EngineSound"}


def backhoe():
    wheels = ([wheel_collider(n, x, z) for n, x, z in WHEELS] +
              [wheel_visual(n, x, z) for n, x, z in WHEELS])
    front = loader()
    front["components"].append(front_arrow())
    root = node("Backhoe", comps=[
        {"type": "RigidBody", "mass": 8000, "drag": 0.03, "angularDrag": 0.8,
         "automaticCenterOfMass": False, "centerOfMass": [0, 0.95, 0.1]},
        # The rear arm's drone, shared by the jaw, the jack legs and the thumb.
        {"type": "AudioSource", "clip": "audio/hydraulic.wav", "loop": True, "playOnAwake": True,
         "volume": 0.35, "spatialBlend": 1, "minDistance": 3, "maxDistance": 60},
        drive(), rear_arron(), front_bucket(), front_lift(), ticks()],
        children=[front] + chassis() + wheels + [rear()])
    return {"root": root}


# ---------------------------------------------------------------- control panel ------------

REAR_ROWS = [  # row, label, (button, press, release, text), (button, press, release, text)
    ("Stabilisers", "Ayaklar", ("StabDown", "arkakaldirbuton", "arkakaldirbutondur", "▼"),
                ("StabUp", "arkaindirbuton", "arkaindirdurbuton", "▲")),
    ("SideShift", "Kaydır", ("ShiftLeft", "arkakepcesabirsol", "arkakepcesabirsoldur", "◄"),
               ("ShiftRight", "arkakepcesabitsag", "arkakepcesabitsagdur", "►")),
    ("Swing", "Dönüş", ("SwingLeft", "kepcebirac", "kepcebiracdur", "◄"),
              ("SwingRight", "kepcekapats", "kepcekapatdur", "►")),
    ("Boom", "Bom", ("BoomUp", "bombirileriac", "bombirileriacdur", "▲"),
            ("BoomDown", "bombirgeriac", "bombirgeriacdur", "▼")),
    ("BoomFine", "Bom (ince)", ("BoomUp2", "bomkokac", "bombacdur", "▲"),
                   ("BoomDown2", "bomkokkapat", "bombkokkapatdur", "▼")),
    ("Dipper", "Kol", ("DipperOut", "bomikiileriac", "bomikiileriacdur", "◄"),
            ("DipperIn", "bomikigeriac", "bomikigeriacdur", "►")),
    ("Bucket", "Kepçe", ("BucketOpen", "arkabomacs", "arkabomacdur", "Aç"),
              ("BucketCurl", "arkabomkapat", "arkabomkapatdur", "Kapa")),
]
# The loader's bucket buttons are bound crosswise by name: each is labelled by what it does.
FRONT_ROWS = [
    ("Arms", "Ön kol", ("ArmsUp", "butononkovaindir", "butononkovaindirdur", "▲"),
               ("ArmsDown", "butononkovakaldir", "butononkovakaldirdur", "▼")),
    ("Bucket", "Ön kova", ("BucketCurl", "kaldirbuton", "kaldirbutondur", "Topla"),
                ("BucketDump", "indirbuton", "indirbutondur", "Boşalt")),
]


def button_rows(rows, x, anchor, title, y0=96):
    kids = [ui("Title", [x + 40, y0 + len(rows) * 58 + 6], [220, 24],
               [text(title, 16, "#FFD24A", "MiddleCenter", font="DejaVuSans-Bold")], anchor=anchor)]
    for i, (row, label, left, right) in enumerate(reversed(rows)):
        y = y0 + i * 58
        kids.append(ui(row, [x, y], [230, 54], anchor=anchor,
                       children=[
            ui("RowLabel", [-84, 0], [96, 20], [text(label, 14, "#DDE3EA", "MiddleRight")],
               anchor=(0.5, 0.5)),
            hold_button(left[0], [6, 0], left[3], anchor=(0.5, 0.5)),
            hold_button(right[0], [76, 0], right[3], anchor=(0.5, 0.5))]))
    return kids


def panel():
    back = lambda name, pos, size, anchor: ui(name, pos, size, [image("#10161CB0", "Rounded",
                                                                     raycast=False)], anchor=anchor)
    rear_rows = button_rows(REAR_ROWS, -130, (1, 0), "Arka kol")
    front_rows = button_rows(FRONT_ROWS, 150, (0, 0), "Ön yükleyici")
    root = node("BackhoePanel", comps=[{"type": "UiRect", "pivot": [0, 0], "position": [0, 0],
                                        "size": [0, 0], "anchorMax": [1, 1]}], children=[
        back("RearBack", [-165, 304], [300, 470], (1, 0)),  # the front one's mirror image
        back("FrontBack", [165, 158], [300, 178], (0, 0)),
        node("Rear", comps=[{"type": "UiRect", "pivot": [0, 0], "position": [0, 0], "size": [0, 0],
                             "anchorMax": [1, 1]}], children=rear_rows),
        node("Front", comps=[{"type": "UiRect", "pivot": [0, 0], "position": [0, 0], "size": [0, 0],
                              "anchorMax": [1, 1]}], children=front_rows)])
    return {"root": root}


def panel_bindings(machine):
    """Overrides binding the panel's buttons to the backhoe placed at the node `machine`."""
    out = {}
    for group, rows, behaviour, target in (("Rear", REAR_ROWS, "RearArron", machine),
                                           ("Front", FRONT_ROWS, "FrontArrow", machine + "/Loader")):
        for row, _, left, right in rows:
            for button, press, release, _ in (left, right):
                out[f"{group}/{row}/{button}"] = {"components": {"Button": {
                    "target": target, "onPress": f"{behaviour}.{press}",
                    "onRelease": f"{behaviour}.{release}"}}}
    return out


def placed(name, pos, yaw=0):
    return {"name": name, "prefab": "prefabs/backhoe/backhoe.json", "position": list(pos),
            "rotation": [0, yaw, 0]}


def placed_panel(machine):
    return {"name": "BackhoePanel", "prefab": "prefabs/backhoe/backhoe_panel.json",
            "overrides": panel_bindings(machine)}


def write(out):
    out.json("backhoe.json", backhoe())
    out.json("backhoe_panel.json", panel())
