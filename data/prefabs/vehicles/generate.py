#!/usr/bin/env python3
"""Writes the truck and trailer prefabs, their HUD pictures, the driving HUD and the free yard
scene "serbest" (data/prefabs/vehicles/*, data/prefabs/ui/driving_hud.json, data/scenes/serbest.json).
Run it from anywhere after changing a number here; the JSON files are its output."""
import importlib.util
import json, math, os, struct, zlib

VEH = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(VEH, "..", ".."))

# ---- node helpers ----
def node(name, pos=None, rot=None, scale=None, comps=None, children=None, active=None, tag=None):
    n = {"name": name}
    if tag: n["tag"] = tag
    if active is not None: n["active"] = active
    if pos is not None: n["position"] = pos
    if rot is not None: n["rotation"] = rot
    if scale is not None: n["scale"] = scale
    if comps: n["components"] = comps
    if children: n["children"] = children
    return n

def mesh(name, pos, scale, mat, shape="box", rot=None, shadows=True):
    c = {"type": "MeshRenderer", "mesh": shape, "material": "materials/%s.json" % mat}
    if not shadows: c["castShadows"] = False
    return node(name, pos, rot, scale, [c])

def box(name, pos, size, center=None, enabled=True, friction=None):
    c = {"type": "BoxCollider", "size": size}
    if center: c["center"] = center
    if not enabled: c["enabled"] = False
    if friction is not None: c["friction"] = friction
    return node(name, pos, comps=[c])



# ---- truck ----
def build_truck():

    # ---------------- truck (tractor unit) ----------------
    R = 0.5          # wheel radius
    HP = 0.58        # hard point height (local): the wheel centre rests near 0.5
    FZ, RZ1, RZ2 = 2.35, -1.25, -2.55
    WX = 1.0

    def wheelcol(name, x, z, front):
        return node(name, [x, HP, z], comps=[{
            "type": "WheelCollider", "radius": R, "mass": 80, "suspensionDistance": 0.3,
            "suspensionSpring.spring": 160000, "suspensionSpring.damper": 14000,
            "suspensionSpring.targetPosition": 0.5,
            "forwardFriction.extremumSlip": 0.3, "forwardFriction.extremumValue": 1.0,
            "forwardFriction.asymptoteSlip": 0.8, "forwardFriction.asymptoteValue": 0.6,
            "forwardFriction.stiffness": 1.2,
            "sidewaysFriction.extremumSlip": 0.25, "sidewaysFriction.extremumValue": 1.0,
            "sidewaysFriction.asymptoteSlip": 0.6, "sidewaysFriction.asymptoteValue": 0.7,
            "sidewaysFriction.stiffness": 1.0, "wheelDampingRate": 1.0}])

    def wheelvis(name, x, z, dual=False):
        # The drive turns this node by (spin, steer, 90): its cylinder's axis ends up along X.
        ch = [mesh("Tyre", [0, 0, 0], [2 * R, 0.62 if dual else 0.34, 2 * R], "tyre_black", "cylinder"),
              mesh("Rim", [0, 0.0, 0], [0.55, 0.66 if dual else 0.37, 0.55], "chrome", "cylinder"),
              mesh("Bolt", [0, 0, 0.22], [0.08, 0.68 if dual else 0.39, 0.08], "steel", "cylinder")]
        return node(name, [x, 0.5, z], children=ch)

    front = [("FL", -WX, FZ), ("FR", WX, FZ)]
    rear = [("RL1", -WX, RZ1), ("RR1", WX, RZ1), ("RL2", -WX, RZ2), ("RR2", WX, RZ2)]

    def lamp(name, pos, kind, color, intensity, rng, angle=None, rot=None):
        c = {"type": "Light", "enabled": False, "kind": kind, "color": color, "intensity": intensity, "range": rng}
        if angle: c["spotAngle"] = angle
        return node(name, pos, rot, comps=[c])

    cab_children = [
        mesh("Shell", [0, 2.15, 0.55], [2.4, 1.9, 1.9], "red_paint"),
        mesh("Roof", [0, 3.15, 0.45], [2.3, 0.12, 1.7], "white_paint"),
        mesh("Visor", [0, 3.0, 1.55], [2.2, 0.18, 0.25], "red_paint"),
        mesh("Windscreen", [0, 2.55, 1.51], [2.1, 0.85, 0.04], "glass", shadows=False),
        mesh("Grille", [0, 1.55, 1.52], [1.5, 0.6, 0.05], "steel"),
        mesh("Bumper", [0, 1.05, 1.6], [2.45, 0.3, 0.2], "steel"),
        mesh("Plate", [0, 1.05, 1.71], [0.5, 0.12, 0.02], "white_paint", shadows=False),
        mesh("LampL", [-0.85, 1.32, 1.53], [0.42, 0.2, 0.05], "lamp_truck", shadows=False),
        mesh("LampR", [0.85, 1.32, 1.53], [0.42, 0.2, 0.05], "lamp_truck", shadows=False),
        mesh("IndLampFL", [-1.15, 1.32, 1.53], [0.12, 0.18, 0.05], "indicator_amber", shadows=False),
        mesh("IndLampFR", [1.15, 1.32, 1.53], [0.12, 0.18, 0.05], "indicator_amber", shadows=False),
        mesh("Step", [0, 1.0, 0.2], [2.5, 0.06, 0.5], "steel"),
        mesh("Exhaust", [1.25, 2.6, -0.45], [0.14, 1.6, 0.14], "chrome", "cylinder"),
        lamp("HeadlightL", [-0.85, 1.32, 1.6], "Spot", [1, 0.95, 0.8, 1], 3, 35, 55, [6, 0, 0]),
        lamp("HeadlightR", [0.85, 1.32, 1.6], "Spot", [1, 0.95, 0.8, 1], 3, 35, 55, [6, 0, 0]),
        lamp("IndicatorFL", [-1.15, 1.32, 1.62], "Point", [1, 0.6, 0.1, 1], 3, 3),
        lamp("IndicatorFR", [1.15, 1.32, 1.62], "Point", [1, 0.6, 0.1, 1], 3, 3),
        # Doors hinge at their front edge and swing out; the windows are vent panes hinged on the door.
        node("DoorLeft", [-1.22, 1.25, 1.25], children=[
            mesh("Panel", [0, 0.55, -0.5], [0.06, 1.1, 1.0], "red_paint"),
            mesh("Handle", [-0.05, 0.75, -0.85], [0.03, 0.05, 0.18], "chrome"),
            node("WindowLeft", [0, 1.1, 0], children=[
                mesh("Glass", [0, 0.32, -0.45], [0.04, 0.62, 0.9], "glass", shadows=False)])]),
        node("DoorRight", [1.22, 1.25, 1.25], children=[
            mesh("Panel", [0, 0.55, -0.5], [0.06, 1.1, 1.0], "red_paint"),
            mesh("Handle", [0.05, 0.75, -0.85], [0.03, 0.05, 0.18], "chrome"),
            node("WindowRight", [0, 1.1, 0], children=[
                mesh("Glass", [0, 0.32, -0.45], [0.04, 0.62, 0.9], "glass", shadows=False)])]),
        node("Seat", [0, 0, 0], children=[mesh("Back", [-0.5, 2.0, 0.0], [0.6, 0.8, 0.12], "rubber")]),
    ]

    truck_children = [
        node("COM", [0, 0.45, 0.3]),
        node("truckCam", [0, 2.0, 0.0]),
        node("CabinView", [-0.5, 2.45, 2.6]),
        node("PointTruck", [0, 1.4, -1.9]),
        # Colliders of the body.
        box("ChassisCol", [0, 0.98, -0.3], [1.1, 0.3, 6.6]),
        box("CabCol", [0, 2.1, 2.85], [2.4, 2.2, 1.95]),
        box("TankCol", [0, 1.05, 0.8], [2.3, 0.5, 1.2]),
        box("com1", [0, 1.22, -1.9], [1.5, 0.12, 1.5], enabled=False),
        # Looks.
        mesh("FrameL", [-0.42, 0.98, -0.3], [0.16, 0.3, 6.6], "steel"),
        mesh("FrameR", [0.42, 0.98, -0.3], [0.16, 0.3, 6.6], "steel"),
        mesh("Tank", [-1.0, 1.05, 0.8], [0.5, 1.2, 0.5], "chrome", "cylinder", [90, 0, 0]),
        mesh("Battery", [1.0, 1.05, 0.8], [0.5, 0.5, 1.0], "steel"),
        mesh("FifthWheel", [0, 1.2, -1.9], [1.4, 0.1, 1.4], "steel", "cylinder"),
        mesh("FifthWheelMark", [0, 1.26, -1.5], [0.3, 0.02, 0.6], "hazard_stripes", shadows=False),
        mesh("FenderL", [-1.0, 1.12, -1.9], [0.5, 0.06, 2.3], "steel"),
        mesh("FenderR", [1.0, 1.12, -1.9], [0.5, 0.06, 2.3], "steel"),
        mesh("FenderFL", [-1.0, 1.12, FZ], [0.42, 0.06, 1.2], "red_paint"),
        mesh("FenderFR", [1.0, 1.12, FZ], [0.42, 0.06, 1.2], "red_paint"),
        mesh("RearBar", [0, 0.85, -3.55], [2.3, 0.15, 0.15], "hazard_stripes"),
        mesh("TailL", [-1.0, 0.98, -3.63], [0.3, 0.14, 0.03], "tail_red", shadows=False),
        mesh("TailR", [1.0, 0.98, -3.63], [0.3, 0.14, 0.03], "tail_red", shadows=False),
        mesh("IndLampRL", [-1.15, 0.98, -3.63], [0.1, 0.14, 0.03], "indicator_amber", shadows=False),
        mesh("IndLampRR", [1.15, 0.98, -3.63], [0.1, 0.14, 0.03], "indicator_amber", shadows=False),
        lamp("IndicatorRL", [-1.15, 0.98, -3.72], "Point", [1, 0.6, 0.1, 1], 3, 3),
        lamp("IndicatorRR", [1.15, 0.98, -3.72], "Point", [1, 0.6, 0.1, 1], 3, 3),
        node("Cab", [0, 0, 2.3], comps=[{"type": "AudioSource", "spatialBlend": 1, "minDistance": 3, "maxDistance": 60},
            {"type": "Cabin", "Door_Left": "Cab/DoorLeft", "keyLeftDoor": "Comma", "angelFB_LeftDoor": 70,
             "Door_Right": "Cab/DoorRight", "keyRightDoor": "Period", "angelFB_RightDoor": -70,
             "Window_Left": "Cab/DoorLeft/WindowLeft", "keyLeftWindow": "Minus", "angelFB_LeftWindow": 35,
             "Window_Right": "Cab/DoorRight/WindowRight", "keyRightWindow": "Equals", "angelFB_RightWindow": -35,
             "doorS": "audio/door.wav"}], children=cab_children),
        node("EngineSound", [0, 1.3, 2.6], comps=[{"type": "AudioSource", "clip": "audio/engine_idle.wav",
            "loop": True, "volume": 0.7, "spatialBlend": 1, "minDistance": 4, "maxDistance": 90}]),
        node("SoundSus", [0, 1.0, -1.0], comps=[{"type": "AudioSource", "spatialBlend": 1, "minDistance": 4, "maxDistance": 80}]),
    ]
    truck_children += [wheelcol("WheelCol" + n, x, z, True) for n, x, z in front]
    truck_children += [wheelcol("WheelCol" + n, x, z, False) for n, x, z in rear]
    truck_children += [wheelvis("Wheel" + n, x, z) for n, x, z in front]
    truck_children += [wheelvis("Wheel" + n, x * 1.0, z, True) for n, x, z in rear]

    truck = node("Truck", comps=[
        {"type": "RigidBody", "mass": 7000, "drag": 0.02, "angularDrag": 0.8,
         "automaticCenterOfMass": False, "centerOfMass": [0, 0.75, 0.3]},
        {"type": "CarControllerTruck", "enabled": False,
         "rg": ".", "WColForward": ["WheelColFL", "WheelColFR"],
         "WColBack": ["WheelColRL1", "WheelColRR1", "WheelColRL2", "WheelColRR2"],
         "wheelsF": ["WheelFL", "WheelFR"], "wheelsB": ["WheelRL1", "WheelRR1", "WheelRL2", "WheelRR2"],
         "wheelOffset": 0.1, "wheelRadius": R, "maxSteer": 30, "maxAccel": 1450, "maxBrake": 2500,
         "braking_on_the_go": 1400, "COM": "COM", "startPitch": 1, "minPitch": 0.9, "maxPitch": 1.6,
         "audioSourceCar": "EngineSound", "maxWheelCol": 0.05, "minWheelCol": -0.2, "speedWheelCol": 0.15,
         "suspension": "audio/suspension_motor.wav", "suspensionStop": "audio/suspension_stop.wav",
         "SoundSus": "SoundSus", "horn": "audio/horn.wav"}],
        children=truck_children)

    json.dump({"root": truck}, open(os.path.join(VEH, 'truck.json'), 'w'), indent=1)
    print("truck ok")


# ---- trailer ----
def build_trailer():

    R = 0.5
    HP = 0.6
    AX = [-7.6, -8.9]
    WX = 1.0
    DECK_Y = 1.55     # deck centre height (0.2 thick: 1.45..1.65)
    FRONT, BACK = 1.2, -10.0
    L = FRONT - BACK
    CZ = (FRONT + BACK) / 2

    def wheelcol(name, x, z):
        return node(name, [x, HP, z], comps=[{
            "type": "WheelCollider", "radius": R, "mass": 70, "suspensionDistance": 0.3,
            "suspensionSpring.spring": 140000, "suspensionSpring.damper": 12000,
            "suspensionSpring.targetPosition": 0.5,
            "forwardFriction.stiffness": 1.0, "sidewaysFriction.stiffness": 1.0, "wheelDampingRate": 0.5}])

    def wheelvis(name, x, z):
        # The trailer turns this node as its collider's node plus the spin about X: the tyre's
        # cylinder lies along X inside it.
        return node(name, [x, 0.5, z], children=[
            mesh("Tyre", [0, 0, 0], [2 * R, 0.62, 2 * R], "tyre_black", "cylinder", [0, 0, 90]),
            mesh("Rim", [0, 0, 0], [0.55, 0.66, 0.55], "chrome", "cylinder", [0, 0, 90]),
            mesh("Bolt", [0, 0.22, 0], [0.08, 0.68, 0.08], "steel", "cylinder", [0, 0, 90])])

    wheels = [("L1", -WX, AX[0]), ("R1", WX, AX[0]), ("L2", -WX, AX[1]), ("R2", WX, AX[1])]

    stakes = []
    for i, z in enumerate([0.6, -1.8, -4.2, -6.6, -9.4]):
        for side, x in (("L", -1.2), ("R", 1.2)):
            stakes.append(mesh("Stake%s%d" % (side, i), [x, DECK_Y + 0.45, z], [0.08, 0.8, 0.08], "yellow_paint"))
    dop1 = node("dop1", children=stakes + [
        box("RailColL", [-1.2, DECK_Y + 0.3, CZ], [0.1, 0.4, L]),
        box("RailColR", [1.2, DECK_Y + 0.3, CZ], [0.1, 0.4, L]),
        mesh("RailL", [-1.2, DECK_Y + 0.3, CZ], [0.08, 0.12, L], "yellow_paint"),
        mesh("RailR", [1.2, DECK_Y + 0.3, CZ], [0.08, 0.12, L], "yellow_paint")])
    dop2 = node("dop2", children=[
        box("HeadboardCol", [0, DECK_Y + 0.8, FRONT - 0.1], [2.5, 1.4, 0.15]),
        mesh("Headboard", [0, DECK_Y + 0.8, FRONT - 0.1], [2.5, 1.4, 0.12], "steel"),
        mesh("HeadboardStripe", [0, DECK_Y + 1.3, FRONT - 0.17], [2.4, 0.2, 0.02], "hazard_stripes", shadows=False)])

    top = DECK_Y + 0.1
    def flap(name, pos, panel_pos, size, mat="blue_paint"):
        return node(name, pos, children=[
            mesh("Panel", panel_pos, size, mat),
            box("Col", panel_pos, size),
            mesh("Stripe", [panel_pos[0], panel_pos[1] + 0.35, panel_pos[2]],
                 [size[0] + 0.01, 0.08, size[2] + 0.01], "white_paint", shadows=False)])

    trailer2 = node("trailer2", active=False, comps=[
        {"type": "Trailer2", "cover0": "trailer2/CoverLeft", "cover1": "trailer2/CoverRight",
         "cover2": "trailer2/CoverBack", "angelFB_coverLeft": -95, "angelFB_coverRight": -95,
         "angelFB_coverBack": -95}], children=[
        mesh("FrontWall", [0, top + 0.7, FRONT - 0.1], [2.5, 1.4, 0.12], "blue_paint"),
        box("FrontWallCol", [0, top + 0.7, FRONT - 0.1], [2.5, 1.4, 0.15]),
        flap("CoverLeft", [-1.25, top, CZ - 0.05], [0.03, 0.5, 0], [0.06, 1.0, L - 0.3]),
        flap("CoverRight", [1.25, top, CZ - 0.05], [-0.03, 0.5, 0], [0.06, 1.0, L - 0.3]),
        flap("CoverBack", [0, top, BACK], [0, 0.5, 0.03], [2.44, 1.0, 0.06])])

    legs = []
    for side, x in (("L", -0.9), ("R", 0.9)):
        legs += [mesh("Leg" + side, [x, 0.75, 0], [0.14, 1.4, 0.14], "steel"),
                 mesh("Foot" + side, [x, 0.04, 0], [0.35, 0.06, 0.35], "steel"),
                 box("LegCol" + side, [x, 0.72, 0], [0.14, 1.44, 0.14])]
    legs.append(mesh("Brace", [0, 0.9, 0], [1.8, 0.08, 0.08], "steel"))

    children = [
        node("COM", [0, 1.1, -5.2]),
        node("PointTrailer", [0, 1.4, 0]),
        mesh("Kingpin", [0, 1.38, 0], [0.12, 0.12, 0.12], "chrome", "cylinder"),
        box("DeckCol", [0, DECK_Y, CZ], [2.5, 0.2, L]),
        # The beams start behind the truck's rear so the tractor slides under the front of the deck.
        box("BeamCol", [0, 1.3, -5.75], [1.0, 0.3, 7.5]),
        mesh("Deck", [0, DECK_Y, CZ], [2.5, 0.2, L], "wood_crate"),
        mesh("SideL", [-1.24, DECK_Y, CZ], [0.04, 0.22, L], "yellow_paint"),
        mesh("SideR", [1.24, DECK_Y, CZ], [0.04, 0.22, L], "yellow_paint"),
        mesh("BeamL", [-0.45, 1.3, -5.75], [0.16, 0.3, 7.5], "steel"),
        mesh("BeamR", [0.45, 1.3, -5.75], [0.16, 0.3, 7.5], "steel"),
        mesh("Underrun", [0, 0.85, BACK + 0.1], [2.3, 0.15, 0.12], "hazard_stripes"),
        mesh("TailL", [-1.0, 1.3, BACK - 0.02], [0.35, 0.15, 0.03], "tail_red", shadows=False),
        mesh("TailR", [1.0, 1.3, BACK - 0.02], [0.35, 0.15, 0.03], "tail_red", shadows=False),
        mesh("MudguardL", [-1.0, 1.2, (AX[0] + AX[1]) / 2], [0.45, 0.05, 2.5], "steel"),
        mesh("MudguardR", [1.0, 1.2, (AX[0] + AX[1]) / 2], [0.45, 0.05, 2.5], "steel"),
        node("Stand", [0, 0, -2.2], children=legs),
        dop1, dop2, trailer2,
    ]
    children += [wheelcol("WheelCol" + n, x, z) for n, x, z in wheels]
    children += [wheelvis("Wheel" + n, x, z) for n, x, z in wheels]

    root = node("Trailer", comps=[
        {"type": "RigidBody", "mass": 3500, "drag": 0.02, "angularDrag": 0.5,
         "automaticCenterOfMass": False, "centerOfMass": [0, 1.1, -5.2]},
        {"type": "AudioSource", "spatialBlend": 1, "minDistance": 3, "maxDistance": 60},
        {"type": "ConfigurableJoint", "anchor": [0, 1.4, 0], "xMotion": "Locked", "yMotion": "Locked",
         "zMotion": "Locked", "angularXMotion": "Free", "angularYMotion": "Free", "angularZMotion": "Locked"},
        {"type": "Trailer", "wTransform": ["Wheel" + n for n, _, _ in wheels],
         "wCol": ["WheelCol" + n for n, _, _ in wheels], "centerOfMass": "COM",
         "pointTrailer": "PointTrailer", "trailerJoint": ".", "standTrailer": "Stand",
         "standTrailer_UP": [0, 0.2, -2.2], "standTrailer_DOWN": [0, 0, -2.2],
         "soundTrailer": ".", "soundTrailer_Clip": "audio/coupling.wav"}], children=children)
    json.dump({"root": root}, open(os.path.join(VEH, 'trailer.json'), 'w'), indent=1)
    print("trailer ok")


# ---- sprites ----
def build_sprites():

    def write_png(path, w, h, px):
        raw = b''.join(b'\x00' + bytes(px[y * w * 4:(y + 1) * w * 4]) for y in range(h))
        def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) + \
              chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
        open(path, 'wb').write(png)

    def render(w, h, shade, ss=4):
        # shade(x, y) -> (r, g, b, a) for a point in [0,w]x[0,h] (y down); supersampled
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
                n = ss * ss
                a = acc[3] / n
                i = (y * w + x) * 4
                if a > 0:
                    px[i:i + 4] = bytes([int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]), int(a * 255)])
        return px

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

    write_png(os.path.join(VEH, 'icon_hitch.png'), 96, 96, render(96, 96, hitch))
    write_png(os.path.join(VEH, 'trailer2_view.png'), 192, 108, render(192, 108, trailer2))
    print('sprites ok')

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

    write_png(os.path.join(VEH, 'icon_headlight.png'), 96, 96, render(96, 96, headlight))
    write_png(os.path.join(VEH, 'icon_indicator.png'), 96, 96, render(96, 96, indicator))
    print('icons ok')


# ---- hud ----
def build_hud():

    def rect(pos, size, anchor=(0, 0), pivot=(0.5, 0.5)):
        return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                "position": list(pos), "size": list(size)}

    def fill():
        return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "position": [0, 0], "size": [0, 0]}

    def label(text, size=16, color="#FFFFFF", bold=True, name="Label"):
        return node(name, comps=[fill(), {"type": "Text", "text": text, "fontSize": size, "color": color,
            "alignment": "MiddleCenter", "font": "DejaVuSans-Bold" if bold else "DejaVuSans"}])

    def button(name, text, pos, method, color, anchor=(1, 1), size=(140, 44)):
        return node(name, comps=[rect(pos, size, anchor), {"type": "Image", "color": color, "shape": "Rounded"},
            {"type": "Button", "target": "/Controls", "onPress": "ONOFFTruckCrane." + method}],
            children=[label(text)])

    def text(name, s, pos, size, fs, anchor=(0, 0), color="#FFFFFF", align="MiddleCenter", bold=False, pivot=(0.5, 0.5)):
        return node(name, comps=[rect(pos, size, anchor, pivot), {"type": "Text", "text": s, "fontSize": fs, "color": color,
            "alignment": align, "font": "DejaVuSans-Bold" if bold else "DejaVuSans"}])

    # Speedometer: the needle turns 117.7 -> -83.3 degrees for 0 -> 29 m/s (counter-clockwise positive).
    R = 92
    def needle_angle(v): return 117.7 + (-83.3 - 117.7) * min(max(v / 29.0, 0), 1)
    ticks = []
    for kmh in range(0, 101, 10):
        v = kmh / 3.6
        a = needle_angle(v)
        rad = math.radians(a)
        # the needle points up at 0 degrees; counter-clockwise turns it left
        dx, dy = -math.sin(rad), math.cos(rad)
        major = kmh % 20 == 0
        ticks.append(node("Tick%d" % kmh, rot=[0, 0, a], comps=[
            rect([dx * (R - 10), dy * (R - 10)], [3 if major else 2, 14 if major else 8], (0.5, 0.5)),
            {"type": "Image", "color": "#FFFFFF" if major else "#B8C0CC", "raycastTarget": False}]))
        if major:
            ticks.append(text("Num%d" % kmh, str(kmh), [dx * (R - 30), dy * (R - 30)], [40, 20], 14, (0.5, 0.5), "#E8ECF2"))
    speedo = node("Speedometer", comps=[rect([-395, 122], [220, 220], (1, 0)),
        {"type": "Image", "color": "#1A2029E6", "shape": "Ellipse", "raycastTarget": False}], children=[
        node("Rim", comps=[fill(), {"type": "Image", "color": "#8A96A8", "shape": "Ellipse", "border": 3, "raycastTarget": False}]),
        node("MidMark", comps=[rect([0, 0], [200, 200], (0.5, 0.5)), {"type": "Image", "color": "#FFB40030",
            "shape": "Ellipse", "border": 6, "fillMethod": "Radial", "fillAmount": 0.0, "raycastTarget": False}]),
        *ticks,
        text("Unit", "km/h", [0, -40], [80, 20], 14, (0.5, 0.5), "#B8C0CC"),
        node("Needle", rot=[0, 0, 117.7], comps=[rect([0, 0], [6, R - 14], (0.5, 0.5), (0.5, 0.0)),
            {"type": "Image", "color": "#FF3B30", "shape": "Rounded", "cornerRadius": 3, "raycastTarget": False},
            {"type": "UISpeedTractor"}]),
        node("Hub", comps=[rect([0, 0], [20, 20], (0.5, 0.5)), {"type": "Image", "color": "#DDE3EA", "shape": "Ellipse", "raycastTarget": False}]),
    ])

    def icon(name, pos, sprite, color="#FFFFFF32"):
        # Icons show faint until the power controller lights them.
        return node(name, comps=[rect(pos, [52, 52], (1, 0)), {"type": "Image", "color": color,
            "sprite": "prefabs/vehicles/%s.png" % sprite, "raycastTarget": False}])

    root = node("DrivingHud", comps=[fill()], children=[
        speedo,
        node("IconPlate", comps=[rect([-552, 122], [64, 140], (1, 0)), {"type": "Image", "color": "#1A2029B0", "shape": "Rounded", "raycastTarget": False}]),
        icon("HeadlightIcon", [-552, 156], "icon_headlight"),
        icon("IndicatorIcon", [-552, 88], "icon_indicator"),
        node("Engines", comps=[fill()], children=[
            button("TruckEngine", "Kamyon Motor", [-80, -30], "StartTruck", "#2B3440"),
            button("CraneEngine", "Vin\u00e7 Motor", [-80, -80], "StartCrane", "#2B3440"),
            button("CraneOn", "Vin\u00e7 A\u00e7", [-228, -30], "vincaktif", "#1E6E9E"),
            button("CraneOff", "Vin\u00e7 Kapat", [-228, -80], "vinckapali", "#5A6470"),
            button("Trailer2Button", "Kasa", [-376, -30], "OnTrailer2", "#6B4E1F"),
            button("TrailerImageButton", "Kasa Resmi", [-376, -80], "OnImageOnTraile", "#6B4E1F"),
        ]),
        node("Trailer2Image", comps=[rect([-336, -160], [150, 84], (1, 1)), {"type": "Image", "enabled": False,
            "sprite": "prefabs/vehicles/trailer2_view.png", "raycastTarget": False}]),
        node("IconFrame", comps=[rect([-336, -160], [162, 96], (1, 1)), {"type": "Image", "enabled": False, "color": "#F2C230", "shape": "Rounded", "border": 4, "raycastTarget": False}]),
        node("HitchIcon", comps=[rect([0, 150], [72, 72], (0.5, 0)), {"type": "Image", "enabled": False,
            "sprite": "prefabs/vehicles/icon_hitch.png", "raycastTarget": False}]),
        text("Help", "W/S gaz-geri  A/D direksiyon  Space el freni  B korna  F far  T sinyal  Y/G s\u00fcspansiyon",
             [14, -72], [800, 18], 13, (0, 1), "#F4F6F8", "MiddleLeft", pivot=(0, 1)),
        text("Help2", "9 dorse  0 kapaklar  , . kap\u0131lar  - = camlar  C kabin kameras\u0131  Tab vin\u00e7  V fare",
             [14, -92], [800, 18], 13, (0, 1), "#F4F6F8", "MiddleLeft", pivot=(0, 1)),
    ])
    json.dump({"root": root}, open(os.path.join(DATA, 'prefabs/ui/driving_hud.json'), 'w'), indent=1, ensure_ascii=False)
    print("hud ok")


# ---- scene ----
def build_scene():

    def plane(name, pos, sx, sz, mat):
        return node(name, pos, scale=[sx, 1, sz], comps=[{"type": "MeshRenderer", "mesh": "plane",
            "material": "materials/%s.json" % mat, "castShadows": False}])

    def solid(name, pos, size, mat, rot=None, shape="box"):
        # A static obstacle: the look and a box collider of the same size.
        return node(name, pos, rot, children=[
            mesh("Look", [0, 0, 0], size, mat, shape),
            box("Col", [0, 0, 0], size)])

    ground = node("Ground", children=[
        plane("Grass", [0, 0, 0], 260, 260, "grass"),
        node("GroundCollider", comps=[{"type": "BoxCollider", "size": [260, 1, 260], "center": [0, -0.5, 0], "friction": 0.9}]),
        plane("MainRoad", [0, 0.01, 10], 12, 180, "asphalt"),
        plane("CrossRoad", [10, 0.011, 60], 140, 10, "asphalt"),
        plane("YardApron", [-22, 0.012, 2], 26, 40, "concrete"),
        plane("LoadingArea", [-26, 0.014, 4], 10, 18, "dirt"),
        plane("ParkingPad", [22, 0.012, -24], 22, 16, "concrete"),
    ] + [mesh("Dash%d" % i, [0, 0.02, -70 + i * 8], [0.18, 0.01, 3.5], "white_paint", shadows=False) for i in range(22)]
      + [mesh("LoadingEdge%s" % s, [-26 + dx, 0.025, 4 + dz], sz, "hazard_stripes", shadows=False)
         for s, dx, dz, sz in (("N", 0, 9, [10, 0.02, 0.3]), ("S", 0, -9, [10, 0.02, 0.3]),
                               ("W", -5, 0, [0.3, 0.02, 18]), ("E", 5, 0, [0.3, 0.02, 18]))])

    obstacles = [
        solid("BarrierA", [7.5, 0.45, 26], [0.6, 0.9, 6], "concrete"),
        solid("BarrierB", [7.5, 0.45, -34], [0.6, 0.9, 6], "concrete"),
        solid("BarrierC", [-7.5, 0.45, -36], [0.6, 0.9, 6], "hazard_stripes"),
        solid("ContainerA", [24, 1.3, 14], [2.5, 2.6, 12], "blue_paint"),
        solid("ContainerB", [24, 3.9, 14], [2.5, 2.6, 12], "red_paint"),
        solid("ContainerC", [28, 1.3, 14], [2.5, 2.6, 12], "yellow_paint"),
        solid("Shed", [26, 2.5, -40], [12, 5, 8], "brick"),
        solid("ShedRoof", [26, 5.15, -40], [12.6, 0.3, 8.6], "steel"),
        solid("Pallets", [-36, 0.6, -12], [2.4, 1.2, 2.4], "wood_crate"),
        solid("PipeStack", [-38, 0.5, 20], [6, 1.0, 1.2], "steel", None, "box"),
        solid("Office", [-40, 1.6, 36], [8, 3.2, 5], "white_paint"),
    ]
    cones = []
    for i, (x, z) in enumerate([(5.5, -14), (5.5, -18), (5.5, -22), (-9, 16), (-9, 20), (-9, -8)]):
        cones.append(node("Cone%d" % i, [x, 0.35, z], children=[
            mesh("Look", [0, 0, 0], [0.4, 0.7, 0.4], "red_paint", "cylinder"),
            mesh("Band", [0, 0.1, 0], [0.42, 0.1, 0.42], "white_paint", "cylinder"),
            box("Col", [0, 0, 0], [0.4, 0.7, 0.4])]))
    lamps = []
    for i, z in enumerate([-50, -20, 10, 40]):
        lamps.append(node("Lamppost%d" % i, [8.5, 0, z], children=[
            mesh("Pole", [0, 3.5, 0], [0.2, 7, 0.2], "steel", "cylinder"),
            mesh("Head", [-0.8, 7.0, 0], [1.8, 0.15, 0.4], "steel"),
            box("Col", [0, 3.5, 0], [0.25, 7, 0.25])]))

    scenery = node("Scenery", children=obstacles + cones + lamps)

    HOOK = "/TruckCrane/Superstructure/BoomPivot/Section1/Section2/Section3/Section4/BoomHead/Hook"
    def load(name, prefab, pos, rot=0, detach=(96, -40)):
        return {"name": name, "prefab": prefab, "overrides": {
            "Load": {"position": pos, "rotation": [0, rot, 0], "components": {"Props": {
                "keyControllerScript": "/Controls", "hookCraneR": HOOK}}},
            "Controls/Detach": {"components": {"UiRect": {"position": list(detach)}}}}}

    loads = [
        load("Crate", "prefabs/loads/crate.json", [-24, 0.02, -1], 0),
        load("BrickPallet", "prefabs/loads/bricks.json", [-28, 0.02, 2], 0),
        load("SteelBeam", "prefabs/loads/steel_beam.json", [-26, 0.02, 8], 90),
        load("PipeBundle", "prefabs/loads/pipes.json", [-25, 0.02, 11], 90),
    ]

    TRUCK_POS = [0, 0.02, 4]
    TRAILER_POS = [0, 0.0, -8]

    truck = {"name": "Truck", "prefab": "prefabs/vehicles/truck.json", "position": TRUCK_POS,
             "overrides": {"": {"components": {"CarControllerTruck": {"keyControllerScript": "/Controls"}}}}}
    trailer = {"name": "Trailer", "prefab": "prefabs/vehicles/trailer.json", "position": TRAILER_POS,
               "overrides": {"": {"components": {"Trailer": {"keyControllerScript": "/Controls",
                   "oNOFFTruckCraneScript": "/Controls", "iconPoint": "/DrivingHud/HitchIcon",
                   "pointTruck": "/Truck/PointTruck", "truck": "/Truck"}}},
                   "trailer2": {"components": {"Trailer2": {"keyControllerScript": "/Controls"}}}}}
    crane = {"name": "TruckCrane", "prefab": "prefabs/crane/truck_crane.json", "position": [-14, 0.05, 2],
             "overrides": {"": {"components": {
                 "CraneController": {"keyControllerScript": "/Controls", "oNOFFTruckCraneScripr": "/Controls",
                                     "InfoPanelCraneScript": "/CranePanel", "carControllerCraneScript": "/TruckCrane"},
                 "CarControllerCrane": {"keyControllerScript": "/Controls", "maxAccel": 2800}}}},
             # The carrier's cab gets doors with vent windows that open like the truck's.
             "components": [{"type": "Cabin", "Door_Left": "/TruckCrane/CabDoorLeft", "keyLeftDoor": "Comma",
                 "angelFB_LeftDoor": 70, "Door_Right": "/TruckCrane/CabDoorRight", "keyRightDoor": "Period",
                 "angelFB_RightDoor": -70, "Window_Left": "/TruckCrane/CabDoorLeft/WindowLeft", "keyLeftWindow": "Minus",
                 "angelFB_LeftWindow": 35, "Window_Right": "/TruckCrane/CabDoorRight/WindowRight",
                 "keyRightWindow": "Equals", "angelFB_RightWindow": -35, "doorS": "audio/door.wav"}],
             "children": [node("craneCam", [0, 3.0, 0])] + [
                 node("CabDoor" + side, [x, 1.6, 5.05], children=[
                     mesh("Panel", [0, 0.35, -0.5], [0.05, 0.7, 1.0], "yellow_paint"),
                     mesh("Handle", [0.03 if x > 0 else -0.03, 0.45, -0.85], [0.03, 0.05, 0.16], "chrome"),
                     node("Window" + side, [0, 0.7, 0], children=[
                         mesh("Glass", [0, 0.25, -0.45], [0.04, 0.48, 0.9], "glass", shadows=False)])])
                 for side, x in (("Left", -1.28), ("Right", 1.28))]}

    # Every button of the crane panel works the crane: the crane's own generator knows the bindings.
    crane_source = importlib.util.spec_from_file_location("crane_generate", os.path.join(DATA, "prefabs/crane/generate.py"))
    crane_gen = importlib.util.module_from_spec(crane_source)
    crane_source.loader.exec_module(crane_gen)
    panel = {"name": "CranePanel", "prefab": "prefabs/ui/crane_panel.json",
             "overrides": crane_gen.panel_button_bindings("/TruckCrane")}

    cameras = [
        node("MainCamera", [0, 8, -10], comps=[
            {"type": "Camera", "fieldOfView": 55, "nearClip": 0.2, "farClip": 700, "depth": 1},
            {"type": "AudioSource", "loop": True},
            {"type": "CameraOrbitCar", "keyControllerScript": "/Controls", "truckCam": "/Truck/truckCam",
             "craneCam": "/TruckCrane/craneCam", "distance": 20, "x": 35, "y": 20}]),
        node("CabinCamera", [0, 8, -10], comps=[
            {"type": "Camera", "enabled": False, "fieldOfView": 62, "nearClip": 0.05, "farClip": 700, "depth": 1},
            {"type": "CamCabine", "keyControllerScript": "/Controls", "cameraOrbitCarScript": "/MainCamera",
             # The pivot is the operator's eye point; a small negative radius keeps the camera just
             # ahead of it, looking out through the windscreen as the player looks around.
             "cabina": "/TruckCrane/Superstructure/OperatorCab/CabinCamera", "distance": -0.25, "y": 8,
             "yMinLi": -30, "yMaxLi": 60}]),
    ]

    T = "/Truck/"
    C = "/TruckCrane/Lamps/"
    controls = node("Controls", comps=[{"type": "KeyController"}, {"type": "ONOFFTruckCrane",
        "keyControllerScript": "/Controls",
        "startEngine": "audio/engine_start.wav", "stopEngine": "audio/engine_stop.wav",
        "cameraCranTruck": "/MainCamera", "camCabine": "/CabinCamera", "cameraOrbitCarScript": "/MainCamera",
        "materialTruck": "materials/lamp_truck.json",
        "headlights_Truck": [T + "Cab/HeadlightL", T + "Cab/HeadlightR"],
        "turnIndicatorTruck": [T + "Cab/IndicatorFL", T + "Cab/IndicatorFR", T + "IndicatorRL", T + "IndicatorRR"],
        "carControllerTruck": "/Truck", "sound_Truck": T + "EngineSound", "com1": T + "com1",
        "dop1": "/Trailer/dop1", "dop2": "/Trailer/dop2", "trailer2": "/Trailer/trailer2", "trailerTruck": "/Trailer",
        "trailer2Image": "/DrivingHud/Trailer2Image", "iconFrame": "/DrivingHud/IconFrame",
        "materialCrane": "materials/lamp_crane.json",
        "headlights_Crane": [C + "HeadlightL", C + "HeadlightR"],
        "turnIndicatorCrane": [C + "IndicatorFL", C + "IndicatorFR", C + "IndicatorBL", C + "IndicatorBR"],
        "carControllerCrane": "/TruckCrane", "sound_Crane": "/TruckCrane", "craneControllerScript": "/TruckCrane",
        "headlightsImage": "/DrivingHud/HeadlightIcon", "turnIndicatorImage": "/DrivingHud/IndicatorIcon",
        "turnIndicatorSound": "audio/indicator_tick.wav", "craneController": "/TruckCrane",
        "InfoPanelCraneScript": "/CranePanel"}])

    scene = {
        "settings": {
            "physics": {"fixedStep": 0.02, "solverIterations": 20},
            "render": {"fogStart": 120, "fogEnd": 420},
        },
        "objects": [
            node("Sun", [0, 30, 0], [50, -35, 0], comps=[{"type": "Light", "kind": "Directional",
                "color": [1, 0.96, 0.88, 1], "intensity": 1.15, "shadows": True}]),
            controls, ground, scenery, truck, trailer, crane] + loads + cameras + [
            {"name": "DrivingHud", "prefab": "prefabs/ui/driving_hud.json"},
            panel,
        ],
    }
    json.dump(scene, open(os.path.join(DATA, 'scenes/serbest.json'), 'w'), indent=1, ensure_ascii=False)
    print("scene ok")


if __name__ == "__main__":
    build_truck()
    build_trailer()
    build_sprites()
    build_hud()
    build_scene()
