"""The truck crane: carrier, outriggers, superstructure, telescopic boom, hook and cables, and the
pictures its panel shows. Lengths in metres, angles in degrees, the carrier's +Z forward."""
import math

from crane_panel import DIAL, LUFF_TRACK, TELESCOPE_TRACK
from files import pixels
import shapes
from shapes import box, collider, cylinder, material, node

FOLDER = "prefabs/crane"

YELLOW, GREY, DARK, TYRE, STEEL, CHROME, GLASS = ("yellow_paint", "boom_grey", "rubber",
    "tyre_black", "steel", "chrome", "glass")
RED, HAZARD, LAMP, AMBER, TAIL, CABLE = ("red_paint", "hazard_stripes", "lamp_crane",
    "indicator_amber", "tail_red", "cable")


# ---------------------------------------------------------------- truck crane --------------

WHEEL_R = 0.55
WHEELS = [("FL", -1.05, 4.0), ("FR", 1.05, 4.0), ("RL1", -1.05, -2.6), ("RR1", 1.05, -2.6),
          ("RL2", -1.05, -4.0), ("RR2", 1.05, -4.0)]
HARD_Y = 0.78


def wheel_collider(name, x, z):
    return node("WC_" + name, [x, HARD_Y, z], comps=[
        shapes.wheel_collider(WHEEL_R, 120, 0.35, 420000, 42000, 0.5, 1.2, 1.4)])


def wheel_visual(name, x, z):
    out = 1 if x > 0 else -1
    return node("W_" + name, [x, HARD_Y - 0.08, z], [0, 0, 90], children=[
        cylinder("Tyre", [0, 0, 0], 2 * WHEEL_R, 0.5, TYRE, "Y"),
        cylinder("Rim", [0, 0.02 * out * -1, 0], 0.66, 0.52, STEEL, "Y"),
        cylinder("Hub", [0, 0, 0], 0.26, 0.56, CHROME, "Y"),
    ])


CORNERS = {  # name: (side sign, z)
    "FL": (-1, 2.75), "FR": (1, 2.75), "BL": (-1, -4.85), "BR": (1, -4.85)}
BEAM_Y = 1.05
RETRACTED_X, EXTENDED_X = 1.32, 3.4
JACK_DOWN = 0.98  # how far the jack pushes its foot below its stowed place


def outrigger(corner):
    s, z = CORNERS[corner]
    foot_mat = DARK
    jack = node("Rack" + corner, [0, 0, 0], comps=[{
        "type": "BoxCollider", "size": [0.62, 0.12, 0.62], "center": [0, -0.56, 0], "friction": 0.9}],
        children=[
            cylinder("Rod", [0, 0.06, 0], 0.2, 1.12, CHROME, "Y"),
            cylinder("Foot", [0, -0.56, 0], 0.62, 0.1, foot_mat, "Y"),
        ])
    beam = node("Support" + corner, [s * RETRACTED_X, BEAM_Y, z], children=[
        box("Beam", [-s * 1.15, 0, 0], [2.3, 0.32, 0.34], YELLOW),
        box("BeamStripe", [-s * 0.05, 0, 0.175], [0.1, 0.3, 0.02], HAZARD),
        cylinder("JackHousing", [0, 0.1, 0], 0.3, 1.1, YELLOW, "Y"),
        cylinder("JackCap", [0, 0.68, 0], 0.34, 0.06, DARK, "Y"),
        jack,
    ])
    return beam


def outrigger_fields(corner):
    s, z = CORNERS[corner]
    return {
        f"rack{corner}": f"Outriggers/Support{corner}/Rack{corner}",
        f"uPRack{corner}": [0, -JACK_DOWN, 0],
        f"downRack{corner}": [0, 0, 0],
        f"support{corner}": f"Outriggers/Support{corner}",
        f"forSupport{corner}": [s * EXTENDED_X, BEAM_Y, z],
        f"backSupport{corner}": [s * RETRACTED_X, BEAM_Y, z],
    }


SECTIONS = [  # width, height, extension
    (0.74, 0.84, 6.4), (0.63, 0.73, 6.3), (0.52, 0.62, 6.0), (0.42, 0.52, 5.6)]
SEC_LEN, SEC_Z0 = 9.6, 0.15


def boom():
    head = node("BoomHead", [0, 0.05, SEC_LEN + 0.4], comps=[
        {"type": "RigidBody", "mass": 80, "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": [0.46, 0.5, 0.5], "center": [0, 0.05, 0.3]}],
        children=[
            box("HeadFrame", [0, 0.05, 0.2], [0.5, 0.62, 0.6], RED),
            cylinder("SheaveTop", [0, 0.32, 0.5], 0.5, 0.3, STEEL, "X"),
            cylinder("SheaveLow", [0, -0.12, 0.55], 0.56, 0.36, DARK, "X"),
            box("HeadPlateL", [-0.23, 0.05, 0.45], [0.04, 0.7, 0.62], RED),
            box("HeadPlateR", [0.23, 0.05, 0.45], [0.04, 0.7, 0.62], RED),
            node("PointCableHead", [0, 0.55, 0.45]),
            node("PointHook1A", [-0.15, -0.35, 0.55]), node("PointHook1B", [-0.05, -0.35, 0.55]),
            node("PointHook1C", [0.05, -0.35, 0.55]), node("PointHook1D", [0.15, -0.35, 0.55]),
            node("HookStow", [0, -0.95, 0.55]),
            node("DopCable", [0, 0, 0], children=[
                cylinder("RestSlingL", [-0.24, -0.42, 0.55], 0.03, 0.3, CABLE, "Y"),
                cylinder("RestSlingR", [0.24, -0.42, 0.55], 0.03, 0.3, CABLE, "Y"),
                box("RestBar", [0, -0.28, 0.55], [0.56, 0.05, 0.08], STEEL)]),
            hook(),
        ])
    inner = head
    for i in reversed(range(4)):
        w, h, ext = SECTIONS[i]
        kids = [box("Shell", [0, 0, SEC_LEN / 2 + 0.4], [w, h, SEC_LEN], GREY),
                box("Lip", [0, 0, SEC_LEN + 0.38], [w + 0.02, h + 0.02, 0.06], YELLOW)]
        kids.append(inner)
        inner = node(f"Section{i + 1}", [0, 0, SEC_Z0], children=kids)
    return node("BoomPivot", [0.25, 1.85, -1.6], children=[
        box("BaseSection", [0, 0, 4.8], [0.85, 0.95, 10.2], GREY),
        box("BaseLip", [0, 0, 9.88], [0.87, 0.97, 0.06], YELLOW),
        box("HeelPlate", [0, -0.1, -0.05], [0.95, 0.75, 0.5], YELLOW),
        cylinder("PivotPin", [0, 0, 0], 0.22, 1.25, CHROME, "X"),
        cylinder("WinchDrum", [0, 0.72, 0.15], 0.5, 0.72, DARK, "X"),
        box("WinchFrame", [0, 0.55, 0.15], [0.8, 0.12, 0.5], YELLOW),
        node("PointCableWinch", [0, 0.62, 0.42]),
        node("PisB", [0, -0.48, 3.4], children=[
            cylinder("RodMesh", [0, 0, 1.3], 0.19, 2.6, CHROME, "Z"),
            box("RodEye", [0, 0, -0.05], [0.28, 0.22, 0.22], STEEL)]),
        inner,
    ])


def hook():
    return node("Hook", [0, -0.95, 0.55], tag="Hook", comps=[
        {"type": "RigidBody", "mass": HOOK_MASS, "isKinematic": True, "angularDrag": 0.8},
        {"type": "BoxCollider", "size": [0.5, 1.4, 0.4], "center": [0, -0.25, 0], "friction": 0.8},
        {"type": "HookCrane", "craneControllerScript": "."}],
        children=[
            box("Block", [0, 0.08, 0], [0.5, 0.74, 0.3], YELLOW),
            box("CheekL", [-0.26, 0.08, 0], [0.03, 0.6, 0.26], DARK),
            box("CheekR", [0.26, 0.08, 0], [0.03, 0.6, 0.26], DARK),
            cylinder("Sheaves", [0, 0.28, 0], 0.42, 0.46, STEEL, "X"),
            box("BlockStripe", [0, -0.14, 0.155], [0.5, 0.12, 0.01], HAZARD),
            cylinder("Shank", [0, -0.45, 0], 0.1, 0.3, STEEL, "Y"),
            box("HookBack", [0, -0.72, -0.09], [0.09, 0.36, 0.09], STEEL),
            box("HookBottom", [0, -0.9, 0.03], [0.09, 0.09, 0.3], STEEL),
            box("HookTip", [0, -0.8, 0.16], [0.09, 0.2, 0.09], STEEL),
            node("PointHook2A", [-0.15, 0.46, 0]), node("PointHook2B", [-0.05, 0.46, 0]),
            node("PointHook2C", [0.05, 0.46, 0]), node("PointHook2D", [0.15, 0.46, 0]),
        ])


def superstructure():
    return node("Superstructure", [0, 1.62, -1.3], children=[
        cylinder("Turntable", [0, 0.12, 0], 2.3, 0.24, DARK, "Y"),
        cylinder("SlewRing", [0, 0.26, 0], 2.1, 0.06, STEEL, "Y"),
        box("Platform", [0, 0.54, -0.55], [2.5, 0.5, 4.3], YELLOW),
        box("PlatformStripe", [0, 0.54, -2.71], [2.5, 0.3, 0.02], HAZARD),
        box("Counterweight", [0, 1.12, -2.35], [2.5, 0.66, 0.78], DARK),
        box("CounterweightTop", [0, 1.47, -2.35], [2.4, 0.06, 0.7], YELLOW),
        box("EngineHood", [0.78, 1.12, -0.75], [0.9, 0.66, 1.6], YELLOW),
        box("Grille", [1.235, 1.12, -0.75], [0.02, 0.4, 1.2], DARK),
        box("BracketL", [-0.27, 1.45, -1.6], [0.12, 0.95, 0.9], YELLOW),
        box("BracketR", [0.77, 1.45, -1.6], [0.12, 0.95, 0.9], YELLOW),
        node("OperatorCab", [-0.86, 1.5, 0.65], children=[
            box("CabShell", [0, 0, 0], [0.82, 1.42, 1.6], YELLOW),
            box("CabRoof", [0, 0.72, -0.05], [0.86, 0.05, 1.7], DARK),
            box("FrontGlass", [0, 0.12, 0.805], [0.72, 0.95, 0.02], "cab_glass"),
            box("SideGlass", [0.415, 0.15, 0.15], [0.02, 0.8, 1.1], "cab_glass"),
            box("SideGlassL", [-0.415, 0.15, 0.15], [0.02, 0.8, 1.1], "cab_glass"),
            # the operator's eye: the yards' cabin camera looks out from here along the boom
            node("CabinCamera", [0.05, 0.35, 0.45], [5, 6, 0]),
        ]),
        node("PisA", [0.25, 0.8, -0.1], children=[
            cylinder("BarrelMesh", [0, 0, 0.95], 0.34, 1.9, YELLOW, "Z"),
            box("BarrelFoot", [0, 0, -0.05], [0.34, 0.3, 0.3], STEEL)]),
        collider("PlatformCollider", [0, 0, 0], [2.5, 0.7, 4.3], [0, 0.6, -0.55]),
        boom(),
    ])


def carrier_visual():
    kids = [
        box("Frame", [0, 1.15, 0], [1.9, 0.5, 10.4], DARK),
        box("Deck", [0, 1.5, -0.3], [2.5, 0.18, 9.6], YELLOW),
        box("SideSkirtL", [-1.2, 1.25, -0.3], [0.1, 0.38, 9.6], YELLOW),
        box("SideSkirtR", [1.2, 1.25, -0.3], [0.1, 0.38, 9.6], YELLOW),
        box("FrontBumper", [0, 0.95, 5.25], [2.5, 0.36, 0.22], DARK),
        box("FrontStripe", [0, 0.95, 5.365], [2.4, 0.2, 0.01], HAZARD),
        box("RearBumper", [0, 0.95, -5.25], [2.5, 0.36, 0.22], DARK),
        box("RearStripe", [0, 0.95, -5.365], [2.4, 0.2, 0.01], HAZARD),
        box("Cab", [0, 2.2, 4.35], [2.5, 1.3, 1.65], YELLOW),
        box("CabNose", [0, 1.5, 5.05], [2.5, 0.5, 0.3], YELLOW),
        box("CabRoof", [0, 2.87, 4.3], [2.4, 0.06, 1.6], DARK),
        box("Windscreen", [0, 2.35, 5.18], [2.2, 0.8, 0.02], GLASS),
        box("CabWindowL", [-1.255, 2.4, 4.5], [0.02, 0.6, 1.0], GLASS),
        box("CabWindowR", [1.255, 2.4, 4.5], [0.02, 0.6, 1.0], GLASS),
        box("Grille", [0, 1.6, 5.21], [1.2, 0.3, 0.02], DARK),
        box("MirrorL", [-1.42, 2.45, 5.0], [0.06, 0.35, 0.18], DARK),
        box("MirrorR", [1.42, 2.45, 5.0], [0.06, 0.35, 0.18], DARK),
        box("BeaconBar", [-0.85, 2.95, 4.3], [0.5, 0.1, 0.18], AMBER),
        box("HeadlampL", [-0.95, 1.05, 5.37], [0.32, 0.16, 0.03], LAMP),
        box("HeadlampR", [0.95, 1.05, 5.37], [0.32, 0.16, 0.03], LAMP),
        box("TailL", [-0.95, 1.0, -5.37], [0.3, 0.12, 0.03], TAIL),
        box("TailR", [0.95, 1.0, -5.37], [0.3, 0.12, 0.03], TAIL),
        box("ToolBoxL", [-1.05, 1.1, 0.9], [0.4, 0.45, 1.6], DARK),
        box("ToolBoxR", [1.05, 1.1, 0.9], [0.4, 0.45, 1.6], DARK),
    ]
    for c, (s, z) in CORNERS.items():
        kids.append(box("OutriggerBox" + c, [s * 0.68, BEAM_Y, z], [1.3, 0.42, 0.42], YELLOW))
    for n, x, z in WHEELS:  # mudguards
        kids.append(box("Fender" + n, [x, 1.42, z], [0.6, 0.06, 1.35], DARK))
    return node("Body", children=kids)


def lamps():
    def spot(name, x):
        return node(name, [x, 1.05, 5.4], [8, 0, 0], comps=[{
            "type": "Light", "enabled": False, "kind": "Spot", "color": [1, 0.95, 0.82, 1],
            "intensity": 2.5, "range": 35, "spotAngle": 55}])

    def blink(name, x, z):
        return node(name, [x, 1.2, z], comps=[{
            "type": "Light", "enabled": False, "kind": "Point", "color": [1, 0.6, 0.1, 1],
            "intensity": 1.5, "range": 4}],
            children=[box("Lens", [0, 0, 0], [0.14, 0.1, 0.06], AMBER)])
    return node("Lamps", children=[
        spot("HeadlightL", -0.95), spot("HeadlightR", 0.95),
        blink("IndicatorFL", -1.22, 5.35), blink("IndicatorFR", 1.22, 5.35),
        blink("IndicatorBL", -1.22, -5.35), blink("IndicatorBR", 1.22, -5.35)])


CARRIER_MASS = 24000  # kg, with its superstructure and boom
HOOK_MASS = 300       # kg of the hook block
CHART_RADII = [3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36]  # m


def chart(half_base, share, most):
    """What the crane may lift at each chart radius, kg: `share` of the load that would tip it
    over the edge `half_base` from the slew axis (the carrier's mass over its centre line), less
    the hook's own weight, never more than `most`. The carrier stands on its outrigger feet
    (3.7 m out) or on its tyres (1.3 m)."""
    out = []
    for r in CHART_RADII:
        tipping = CARRIER_MASS * half_base / max(r - half_base, 0.1)
        out.append(int(round(min(most, share * tipping - HOOK_MASS) / 50.0)) * 50)
    return out


def load_display_fields(head):
    # The outriggers' chart keeps a quarter in hand; the tyres' a wider margin, as the tyres
    # give under load and a swinging load adds to its pull.
    return [
        {"type": "LoadMomentIndicator", "craneControllerScript": ".", "boomHead": head,
         "chartRadius": CHART_RADII, "chartOnOutriggers": chart(3.7, 0.75, 20000),
         "chartOnTyres": chart(1.3, 0.4, 6000)},
        {"type": "BoomReaction", "craneControllerScript": ".", "carrier": ".", "boomHead": head,
         "display": "."},
    ]


def truck_crane():
    fields = {
        "type": "CraneController",
        "rotationCrane": "Superstructure", "speedRotationCrane": 9,
        "arrow0": "Superstructure/BoomPivot", "minValueArrow0": -76, "maxValueArrow0": 0,
        "speedArrow0": 6,
        "pisA": "Superstructure/PisA", "pisB": "Superstructure/BoomPivot/PisB",
        "speedArrowFor": 0.9,
        "onHook_Bool": True,
        "limitHook": 0, "speedHoock": 1.6,
        "speedRack": 0.3, "speedSupport": 0.5,
        "onOffCrane_Bool": False,
    }
    sec = "Superstructure/BoomPivot"
    paths = []
    for i in range(4):
        sec += f"/Section{i + 1}"
        paths.append(sec)
        fields[f"forArrow_{i}"] = [0, 0, SEC_Z0]
        fields[f"backArrow_{i}"] = [0, 0, round(SEC_Z0 + SECTIONS[i][2], 3)]
    fields["arrowFor"] = paths
    head = paths[-1] + "/BoomHead"
    fields.update({
        "arrowToHook": head, "dopCable": head + "/DopCable", "hook": head + "/Hook",
        "onHookPoint": head + "/HookStow", "hookCraneScript": head + "/Hook",
        "cableArrow1": "Cables/BoomCable", "cableHook1": "Cables/HookCable1",
        "cableHook2": "Cables/HookCable2", "cableHook3": "Cables/HookCable3",
        "cableHook4": "Cables/HookCable4",
        "pointCable_1A": "Superstructure/BoomPivot/PointCableWinch",
        "pointCable_2A": head + "/PointCableHead",
    })
    for letter in "ABCD":
        fields[f"pointHook1{letter}"] = f"{head}/PointHook1{letter}"
        fields[f"pointHook2{letter}"] = f"{head}/Hook/PointHook2{letter}"
    # Key order as the controller declares its fields (the outrigger sets come per corner).
    for c in CORNERS:
        fields.update(outrigger_fields(c))

    def line(name, width):
        return node(name, comps=[{"type": "LineRenderer", "material": material(CABLE), "startWidth": width,
                                  "endWidth": width, "useWorldSpace": True}])
    cables = node("Cables", children=[line("BoomCable", 0.035)] +
                  [line(f"HookCable{i}", 0.03) for i in range(1, 5)])
    front = [f"WheelColliders/WC_{n}" for n, _, _ in WHEELS[:2]]
    back = [f"WheelColliders/WC_{n}" for n, _, _ in WHEELS[2:]]
    car = {
        "type": "CarControllerCrane", "enabled": False,
        "rg": ".", "WColForward": front, "WColBack": back,
        "wheelsF": [f"Wheels/W_{n}" for n, _, _ in WHEELS[:2]],
        "wheelsB": [f"Wheels/W_{n}" for n, _, _ in WHEELS[2:]],
        "wheelOffset": 0.1, "wheelRadius": WHEEL_R, "maxSteer": 32, "maxAccel": 5200,
        "maxBrake": 16000, "braking_on_the_go": 4500, "COM": "COM", "startPitch": 1,
        "minPitch": 1, "maxPitch": 1.6, "audioSourceCar": ".", "SoundSus": "Sounds",
        "horn": "audio/horn.wav",
        # 70 km/h forward, 15 backward
        "topSpeed": 19.4, "reverseTopSpeed": 4.2, "governorBand": 1,
    }
    root = node("TruckCrane", comps=[
        {"type": "RigidBody", "mass": CARRIER_MASS, "drag": 0.05, "angularDrag": 0.6,
         "automaticCenterOfMass": False, "centerOfMass": [0, 1.0, -0.2]},
        {"type": "AudioSource", "clip": "audio/engine_idle.wav", "loop": True, "volume": 0.8,
         "spatialBlend": 1, "minDistance": 6, "maxDistance": 120},
        car, fields, {"type": "RoadLoad", "dragArea": 9.0, "rollingResistance": 0.015}]
        + load_display_fields(head),
        children=[
            node("COM", [0, 1.0, -0.2]),
            node("craneCam", [0, 3.0, 0]),
            node("Sounds", [0, 1.5, 4.5], comps=[{"type": "AudioSource", "spatialBlend": 1,
                                                  "minDistance": 6, "maxDistance": 150}]),
            carrier_visual(),
            collider("ChassisCollider", [0, 0, 0], [2.5, 0.72, 10.5], [0, 1.26, 0]),
            collider("CabCollider", [0, 0, 0], [2.5, 1.35, 1.7], [0, 2.25, 4.35]),
            node("WheelColliders", children=[wheel_collider(n, x, z) for n, x, z in WHEELS]),
            node("Wheels", children=[wheel_visual(n, x, z) for n, x, z in WHEELS]),
            node("Outriggers", children=[outrigger(c) for c in CORNERS]),
            lamps(),
            superstructure(),
            cables,
        ])
    return {"root": root}


# ---------------------------------------------------------------- pictures -------------------


def panel_art(x, y):
    """The panel's artwork, 320 × 128, drawn so the indicators run on their fixed tracks.
    Pixel (x, y) sits at canvas (4 + x, 4 + y)."""
    cx, cy = x + 4.5, y + 4.5  # canvas position of the pixel centre
    track = (150, 162, 175, 255)
    # rounded dark plate
    rx = min(x, 319 - x); ry = min(y, 127 - y)
    if rx < 12 and ry < 12 and math.hypot(12 - rx, 12 - ry) > 12:
        return (0, 0, 0, 0)
    border = rx < 2 or ry < 2 or (rx < 12 and ry < 12 and math.hypot(12 - rx, 12 - ry) > 10)
    plate = (70, 80, 92, 235) if border else (27, 33, 41, 215)
    # slew dial: ring, quarter ticks and the carrier in the middle
    dx, dy = cx - DIAL[0], cy - DIAL[1]
    d = math.hypot(dx, dy)
    if 38.5 <= d <= 41.5: return track
    ang = math.degrees(math.atan2(dy, dx)) % 90
    if 32 <= d <= 38 and (ang < 3 or ang > 87): return track
    if abs(dx) <= 9 and abs(dy) <= 20: return (86, 97, 108, 255)
    # telescope track with end stops and quarter ticks
    x0, x1, ty = TELESCOPE_TRACK
    if x0 <= cx <= x1 and abs(cy - ty) <= 2: return track
    for k in range(5):
        tx = x0 + k * (x1 - x0) / 4
        h = 9 if k in (0, 4) else 5
        if abs(cx - tx) <= 1 and abs(cy - ty) <= h: return track
    # luff track with end stops
    tx, y0, y1 = LUFF_TRACK
    if abs(cx - tx) <= 2 and y0 <= cy <= y1: return track
    for k in range(5):
        ty = y0 + k * (y1 - y0) / 4
        w = 9 if k in (0, 4) else 5
        if abs(cy - ty) <= 1 and abs(cx - tx) <= w: return track
    # a small boom glyph beside the luff track
    if 284 <= cx <= 316 and abs((cy - 96) - (cx - 284) * 0.6) <= 1.5 and cy < 118: return track
    return plate


def crane_icon(x, y):
    if y < 6 and 8 < x < 56: return (40, 40, 40, 255)           # carrier
    if 6 <= y < 14 and 12 < x < 40: return (255, 255, 255, 255)  # superstructure
    # boom line from (24,14) to (56,52)
    t = (x - 24) / 32
    if 0 <= t <= 1 and abs(y - (14 + 38 * t)) < 3: return (255, 255, 255, 255)
    if 54 <= x <= 57 and 20 < y < 50: return (255, 255, 255, 200)  # rope
    return (0, 0, 0, 0)


def outrigger_icon(x, y):
    if 20 < y < 30 and 6 < x < 58: return (255, 255, 255, 255)
    if (6 < x < 12 or 52 < x < 58) and 6 < y <= 20: return (255, 255, 255, 255)
    if (2 < x < 16 or 48 < x < 62) and 2 < y <= 6: return (255, 255, 255, 255)
    return (0, 0, 0, 0)


PLACED_HEAD = "/TruckCrane/Superstructure/BoomPivot/Section1/Section2/Section3/Section4/BoomHead"


def cabin_camera():
    """The cabin view of the crane placed as /TruckCrane: from the operator's seat, turning with
    the superstructure so that it looks out along the boom; the mouse looks round from there."""
    return node("CabinCamera", [0, 8, -10], comps=[
        {"type": "Camera", "enabled": False, "fieldOfView": 62, "nearClip": 0.05, "farClip": 700,
         "depth": 1},
        {"type": "CamCabine", "keyControllerScript": "/Controls",
         # a small negative radius keeps the camera just ahead of the eye point
         "cabina": "/TruckCrane/Superstructure/OperatorCab/CabinCamera", "distance": -0.25, "y": 8,
         "yMinLi": -30, "yMaxLi": 60, "turnWithCabin": True}])


def hook_camera():
    """The view from the boom head straight down onto the hook, over the other cameras while on."""
    return node("HookCamera", [0, 20, 0], comps=[
        {"type": "Camera", "enabled": False, "fieldOfView": 45, "nearClip": 0.1, "farClip": 400,
         "depth": 3},
        {"type": "HookCamera", "boomHead": PLACED_HEAD, "hook": PLACED_HEAD + "/Hook", "below": 0.2,
         "ahead": 1.3}])


def placed(pos, **car):
    """The crane placed as /TruckCrane, worked by /Controls and shown on /CranePanel, its load
    display on /LoadDisplay (see watch_loads); `car` sets fields of its carrier's drive."""
    shown = {f: f"/LoadDisplay/{name}" for f, name in (
        ("radiusText", "Radius"), ("boomText", "Boom"), ("heightText", "Height"), ("loadText", "Load"),
        ("capacityText", "Capacity"), ("momentText", "Moment"), ("gauge", "Gauge/Fill"))}
    return {"name": "TruckCrane", "prefab": "prefabs/crane/truck_crane.json", "position": pos,
            "overrides": {"": {"components": {
                "CraneController": {"keyControllerScript": "/Controls",
                                    "oNOFFTruckCraneScripr": "/Controls",
                                    "InfoPanelCraneScript": "/CranePanel",
                                    "carControllerCraneScript": "/TruckCrane"},
                "CarControllerCrane": {"keyControllerScript": "/Controls", **car},
                "LoadMomentIndicator": {"loads": [], **shown}}}}}


def watch_loads(doc):
    """Points the placed crane's load display, and its recovery, at the loads the finished scene
    holds (scenes built on a yard take loads away and add their own); returns the scene."""
    loads = [f"/{o['name']}/Load" for o in doc["objects"]
             if o.get("prefab", "").startswith("prefabs/loads/")]
    for o in doc["objects"]:
        if o.get("name") != "TruckCrane" or "overrides" not in o:
            continue
        o["overrides"][""]["components"]["LoadMomentIndicator"]["loads"] = loads
        for c in o.get("components", []):
            if c["type"] == "VehicleRecovery": c["hookLoads"] = loads
    return doc


def write(out):
    out.json("truck_crane.json", truck_crane())
    out.png("icon_crane.png", 64, 64, pixels(64, 64, crane_icon))
    out.png("icon_outrigger.png", 64, 64, pixels(64, 64, outrigger_icon))
    out.png("panel_art.png", 320, 128, pixels(320, 128, panel_art))
