#!/usr/bin/env python3
"""Writes the truck crane, its panel, the loads, their icons and the crane yard as game data.

The JSON files it writes are the data the game loads; edit the numbers here and run
`python3 data/prefabs/crane/generate.py` to write them again (they stay hand-editable too).
Lengths in metres, angles in degrees, the carrier's +Z forward."""
import json, math, os, struct, zlib

DATA = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
M = lambda n: f"materials/{n}.json"
YELLOW, GREY, DARK, TYRE, STEEL, CHROME, GLASS = (M("yellow_paint"), M("boom_grey"), M("rubber"),
    M("tyre_black"), M("steel"), M("chrome"), M("glass"))
RED, HAZARD, LAMP, AMBER, TAIL, CABLE = (M("red_paint"), M("hazard_stripes"), M("lamp_crane"),
    M("indicator_amber"), M("tail_red"), M("cable"))


def r(v):
    return [round(x, 4) for x in v]


def node(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, active=None):
    n = {"name": name}
    if tag: n["tag"] = tag
    if active is not None: n["active"] = active
    if pos is not None: n["position"] = r(pos)
    if rot is not None: n["rotation"] = r(rot)
    if scale is not None: n["scale"] = r(scale)
    if comps: n["components"] = comps
    if children: n["children"] = children
    return n


def mesh(kind, mat, shadows=True):
    c = {"type": "MeshRenderer", "mesh": kind, "material": mat}
    if not shadows: c["castShadows"] = False
    return c


def box(name, pos, size, mat, rot=None):
    return node(name, pos, rot, size, [mesh("box", mat)])


def cyl(name, pos, dia, length, axis, mat, rot=None):
    """A cylinder of a diameter and a length along the node's X, Y or Z axis."""
    base = {"X": [0, 0, 90], "Y": None, "Z": [90, 0, 0]}[axis]
    return node(name, pos, rot or base, [dia, length, dia], [mesh("cylinder", mat)])


def sphere(name, pos, dia, mat):
    return node(name, pos, None, [dia, dia, dia], [mesh("sphere", mat)])


def boxcol(name, pos, size, center=(0, 0, 0), trigger=False, friction=None):
    c = {"type": "BoxCollider", "size": r(size), "center": r(center)}
    if trigger: c["isTrigger"] = True
    if friction is not None: c["friction"] = friction
    return node(name, pos, comps=[c])


# ---------------------------------------------------------------- truck crane --------------

WHEEL_R = 0.55
WHEELS = [("FL", -1.05, 4.0), ("FR", 1.05, 4.0), ("RL1", -1.05, -2.6), ("RR1", 1.05, -2.6),
          ("RL2", -1.05, -4.0), ("RR2", 1.05, -4.0)]
HARD_Y = 0.78


def wheel_collider(name, x, z):
    return node("WC_" + name, [x, HARD_Y, z], comps=[{
        "type": "WheelCollider", "radius": WHEEL_R, "mass": 120, "suspensionDistance": 0.35,
        "suspensionSpring.spring": 420000, "suspensionSpring.damper": 42000,
        "suspensionSpring.targetPosition": 0.5,
        "forwardFriction.stiffness": 1.2, "sidewaysFriction.stiffness": 1.4}])


def wheel_visual(name, x, z):
    out = 1 if x > 0 else -1
    return node("W_" + name, [x, HARD_Y - 0.08, z], [0, 0, 90], children=[
        cyl("Tyre", [0, 0, 0], 2 * WHEEL_R, 0.5, "Y", TYRE),
        cyl("Rim", [0, 0.02 * out * -1, 0], 0.66, 0.52, "Y", STEEL),
        cyl("Hub", [0, 0, 0], 0.26, 0.56, "Y", CHROME),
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
            cyl("Rod", [0, 0.06, 0], 0.2, 1.12, "Y", CHROME),
            cyl("Foot", [0, -0.56, 0], 0.62, 0.1, "Y", foot_mat),
        ])
    beam = node("Support" + corner, [s * RETRACTED_X, BEAM_Y, z], children=[
        box("Beam", [-s * 1.15, 0, 0], [2.3, 0.32, 0.34], YELLOW),
        box("BeamStripe", [-s * 0.05, 0, 0.175], [0.1, 0.3, 0.02], HAZARD),
        cyl("JackHousing", [0, 0.1, 0], 0.3, 1.1, "Y", YELLOW),
        cyl("JackCap", [0, 0.68, 0], 0.34, 0.06, "Y", DARK),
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
        f"forSupport{corner}": r([s * EXTENDED_X, BEAM_Y, z]),
        f"backSupport{corner}": r([s * RETRACTED_X, BEAM_Y, z]),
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
            cyl("SheaveTop", [0, 0.32, 0.5], 0.5, 0.3, "X", STEEL),
            cyl("SheaveLow", [0, -0.12, 0.55], 0.56, 0.36, "X", DARK),
            box("HeadPlateL", [-0.23, 0.05, 0.45], [0.04, 0.7, 0.62], RED),
            box("HeadPlateR", [0.23, 0.05, 0.45], [0.04, 0.7, 0.62], RED),
            node("PointCableHead", [0, 0.55, 0.45]),
            node("PointHook1A", [-0.15, -0.35, 0.55]), node("PointHook1B", [-0.05, -0.35, 0.55]),
            node("PointHook1C", [0.05, -0.35, 0.55]), node("PointHook1D", [0.15, -0.35, 0.55]),
            node("HookStow", [0, -0.95, 0.55]),
            node("DopCable", [0, 0, 0], children=[
                cyl("RestSlingL", [-0.24, -0.42, 0.55], 0.03, 0.3, "Y", CABLE),
                cyl("RestSlingR", [0.24, -0.42, 0.55], 0.03, 0.3, "Y", CABLE),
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
        cyl("PivotPin", [0, 0, 0], 0.22, 1.25, "X", CHROME),
        cyl("WinchDrum", [0, 0.72, 0.15], 0.5, 0.72, "X", DARK),
        box("WinchFrame", [0, 0.55, 0.15], [0.8, 0.12, 0.5], YELLOW),
        node("PointCableWinch", [0, 0.62, 0.42]),
        node("PisB", [0, -0.48, 3.4], children=[
            cyl("RodMesh", [0, 0, 1.3], 0.19, 2.6, "Z", CHROME),
            box("RodEye", [0, 0, -0.05], [0.28, 0.22, 0.22], STEEL)]),
        inner,
    ])


def hook():
    return node("Hook", [0, -0.95, 0.55], tag="Hook", comps=[
        {"type": "RigidBody", "mass": 300, "isKinematic": True, "angularDrag": 0.8},
        {"type": "BoxCollider", "size": [0.5, 1.4, 0.4], "center": [0, -0.25, 0], "friction": 0.8},
        {"type": "HookCrane", "craneControllerScript": "."}],
        children=[
            box("Block", [0, 0.08, 0], [0.5, 0.74, 0.3], YELLOW),
            box("CheekL", [-0.26, 0.08, 0], [0.03, 0.6, 0.26], DARK),
            box("CheekR", [0.26, 0.08, 0], [0.03, 0.6, 0.26], DARK),
            cyl("Sheaves", [0, 0.28, 0], 0.42, 0.46, "X", STEEL),
            box("BlockStripe", [0, -0.14, 0.155], [0.5, 0.12, 0.01], HAZARD),
            cyl("Shank", [0, -0.45, 0], 0.1, 0.3, "Y", STEEL),
            box("HookBack", [0, -0.72, -0.09], [0.09, 0.36, 0.09], STEEL),
            box("HookBottom", [0, -0.9, 0.03], [0.09, 0.09, 0.3], STEEL),
            box("HookTip", [0, -0.8, 0.16], [0.09, 0.2, 0.09], STEEL),
            node("PointHook2A", [-0.15, 0.46, 0]), node("PointHook2B", [-0.05, 0.46, 0]),
            node("PointHook2C", [0.05, 0.46, 0]), node("PointHook2D", [0.15, 0.46, 0]),
        ])


def superstructure():
    return node("Superstructure", [0, 1.62, -1.3], children=[
        cyl("Turntable", [0, 0.12, 0], 2.3, 0.24, "Y", DARK),
        cyl("SlewRing", [0, 0.26, 0], 2.1, 0.06, "Y", STEEL),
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
            box("FrontGlass", [0, 0.12, 0.805], [0.72, 0.95, 0.02], GLASS),
            box("SideGlass", [0.415, 0.15, 0.15], [0.02, 0.8, 1.1], GLASS),
            box("SideGlassL", [-0.415, 0.15, 0.15], [0.02, 0.8, 1.1], GLASS),
            node("CabinCamera", [0.05, 0.35, 0.45], [5, 6, 0],
                 comps=[{"type": "Camera", "enabled": False, "fieldOfView": 70, "nearClip": 0.05,
                         "farClip": 600}]),
        ]),
        node("PisA", [0.25, 0.8, -0.1], children=[
            cyl("BarrelMesh", [0, 0, 0.95], 0.34, 1.9, "Z", YELLOW),
            box("BarrelFoot", [0, 0, -0.05], [0.34, 0.3, 0.3], STEEL)]),
        boxcol("PlatformCollider", [0, 0, 0], [2.5, 0.7, 4.3], [0, 0.6, -0.55]),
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
        return node(name, comps=[{"type": "LineRenderer", "material": CABLE, "startWidth": width,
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
    }
    root = node("TruckCrane", comps=[
        {"type": "RigidBody", "mass": 24000, "drag": 0.05, "angularDrag": 0.6,
         "automaticCenterOfMass": False, "centerOfMass": [0, 1.0, -0.2]},
        {"type": "AudioSource", "clip": "audio/engine_idle.wav", "loop": True, "volume": 0.8,
         "spatialBlend": 1, "minDistance": 6, "maxDistance": 120},
        car, fields],
        children=[
            node("COM", [0, 1.0, -0.2]),
            node("Sounds", [0, 1.5, 4.5], comps=[{"type": "AudioSource", "spatialBlend": 1,
                                                  "minDistance": 6, "maxDistance": 150}]),
            carrier_visual(),
            boxcol("ChassisCollider", [0, 0, 0], [2.5, 0.72, 10.5], [0, 1.26, 0]),
            boxcol("CabCollider", [0, 0, 0], [2.5, 1.35, 1.7], [0, 2.25, 4.35]),
            node("WheelColliders", children=[wheel_collider(n, x, z) for n, x, z in WHEELS]),
            node("Wheels", children=[wheel_visual(n, x, z) for n, x, z in WHEELS]),
            node("Outriggers", children=[outrigger(c) for c in CORNERS]),
            lamps(),
            superstructure(),
            cables,
        ])
    return {"root": root}


# ---------------------------------------------------------------- crane panel ---------------

WHITE, GREEN = "#FFFFFF", "#00FF02"


def ui(name, pos, size, comps=None, children=None, pivot=(0.5, 0.5), active=None, anchor=None,
       fill=False):
    rect = {"type": "UiRect", "pivot": list(pivot), "position": r(pos), "size": r(size)}
    if anchor:
        rect["anchorMin"] = list(anchor)
        rect["anchorMax"] = list(anchor)
    if fill:
        rect["anchorMin"], rect["anchorMax"] = [0, 0], [1, 1]
    return node(name, comps=[rect] + (comps or []), children=children, active=active)


def image(color, shape=None, border=None, enabled=None, sprite=None, raycast=None):
    c = {"type": "Image", "color": color}
    if shape: c["shape"] = shape
    if border: c["border"] = border
    if sprite: c["sprite"] = sprite
    if enabled is not None: c["enabled"] = enabled
    if raycast is not None: c["raycastTarget"] = raycast
    return c


def text(s, size=18, color=WHITE, align=None, enabled=None, font=None):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color}
    if enabled is not None: c["enabled"] = enabled
    if align: c["alignment"] = align
    if enabled is not None: c["enabled"] = enabled
    if font: c["font"] = font
    return c


def hold_button(name, pos, label, size=(64, 52), color="#2B3440", anchor=None, font_size=None):
    """A press-and-hold button; what it calls is wired where the panel is placed."""
    font_size = font_size or (24 if len(label) <= 2 else 15)
    return ui(name, pos, size, [image(color, "Rounded"), {"type": "Button"}], anchor=anchor, children=[
        ui("Label", [0, 0], [0, 0], [text(label, font_size, align="MiddleCenter",
                                          font="DejaVuSans-Bold")], fill=True)])


# Rows from the top; each row's node is named by its purpose (scenes override its buttons).
PANEL_ROWS = [  # purpose, label, (left button, press, release, label), (right ...)
    ("Slew", "Dönüş", ("SlewLeft", "kabinsolac", "kabinsolacdur", "◄"),
              ("SlewRight", "kabinsagac", "kabinsagacdur", "►")),
    ("Luff", "Bom açısı", ("LuffDown", "kolukaldir", "kolkaldirdur", "▼"),
                  ("LuffUp", "koluindir", "kolindirdur", "▲")),
    ("Telescope", "Teleskop", ("Retract", "koluzatac", "koluzaltdur", "◄▐"),
                 ("Extend", "kolkisaltac", "kolkisaltdur", "▐►")),
    ("Rope", "Halat", ("RopeIn", "halatkaldirac", "halatkaldiracdur", "▲"),
              ("RopeOut", "halatindirac", "halatindiracdur", "▼")),
    ("Beams", "Kiriş", ("BeamsIn", "ayakdaraltkapat", "ayakdaraltkapatdur", "►◄"),
              ("BeamsOut", "ayakgenisac", "ayakgenisacdur", "◄►")),
    ("Jacks", "Kriko", ("JacksUp", "ayaklarikapattir", "ayaklarkapattirdur", "▲"),
              ("JacksDown", "ayaklariactir", "ayaklaractirdur", "▼")),
    ("Hook", "Kanca", ("HookStow", "hokkapat", None, "Kapat"),
              ("HookRelease", "hokac", None, "Aç")),
]


def crane_panel():
    hidden = dict(enabled=False)
    kids = [
        # the artwork carries the dial, the two tracks and their end stops (panel_art below)
        ui("PanelCraneIm", [4, 4], [320, 128],
           [image("#FFFFFF", sprite="prefabs/crane/panel_art.png", raycast=False, **hidden)],
           pivot=(0, 0)),
        ui("PanelCraneRot", [60, 72], [12, 70], [image(GREEN, "Rounded", raycast=False, **hidden)],
           pivot=(0.5, 0.22)),
        ui("TextRotation", [60, 17], [70, 22], [text("0", 18, align="MiddleCenter", **hidden)]),
        ui("PanelArrowPos1", [113.6892, 39.8], [10, 22], [image(GREEN, "Rounded", raycast=False,
                                                                **hidden)]),
        ui("TextPosition1", [161, 66], [80, 22], [text("0", 18, align="MiddleCenter", **hidden)]),
        ui("PanelArrowPos2", [270.78, 23.9], [22, 10], [image(GREEN, "Rounded", raycast=False,
                                                              **hidden)]),
        ui("TextPosition2", [302, 56], [44, 22], [text("0", 16, align="MiddleCenter", **hidden)]),
        ui("TextStartCrane", [302, 112], [28, 24], [text("P", 20, "#FFD24A", "MiddleCenter",
                                                          font="DejaVuSans-Bold", **hidden)]),
        ui("PanelCraneImage", [350, 38], [44, 44], [image("#F5B317", sprite="prefabs/crane/icon_crane.png",
                                                          raycast=False, **hidden)]),
        ui("PanelCraneBot", [350, 92], [44, 44], [image("#FFFFFF", sprite="prefabs/crane/icon_outrigger.png",
                                                        raycast=False, **hidden)]),
    ]
    buttons = []
    y0 = 90
    for i, (name, label, left, right) in enumerate(reversed(PANEL_ROWS)):
        y = y0 + i * 62
        row = ui(name, [-118, y], [220, 56], anchor=(1, 0), children=[
            ui("RowLabel", [-82, 0], [100, 20], [text(label, 14, "#DDE3EA", "MiddleRight")],
               anchor=(0.5, 0.5)),
            hold_button(left[0], [10, 0], left[3], anchor=(0.5, 0.5)),
            hold_button(right[0], [80, 0], right[3], anchor=(0.5, 0.5)),
        ])
        buttons.append(row)
    panel = {
        "type": "InfoPanelCrane",
        "panelCraneIm": "Indicators/PanelCraneIm", "panelCraneRot": "Indicators/PanelCraneRot",
        "panelArrowPos1": "Indicators/PanelArrowPos1", "panelArrowPos2": "Indicators/PanelArrowPos2",
        "panelCraneImage": "Indicators/PanelCraneImage", "panelCraneBot": "Indicators/PanelCraneBot",
        "rotZ": 0, "speesRotation": 9, "textRotation": "Indicators/TextRotation",
        "textPosition1": "Indicators/TextPosition1", "meterArrowPos1": 0, "arrowPos1": 113.6892,
        "speesArrowPos1": 13.3, "textPosition2": "Indicators/TextPosition2", "meterArrowPos2": 0,
        "arrowPos2": 23.9, "speesArrowPos2": 5.0, "OnOffHoohIndicator_Bool": True,
        "textStartCrane": "Indicators/TextStartCrane",
    }
    root = node("CranePanel", comps=[{"type": "UiRect", "pivot": [0, 0], "position": [0, 0],
                                      "size": [0, 0], "anchorMax": [1, 1]}, panel],
                children=[node("Indicators", comps=[{"type": "UiRect", "pivot": [0, 0],
                                                     "position": [0, 0], "size": [0, 0],
                                                     "anchorMax": [1, 1]}], children=kids),
                          node("Buttons", comps=[{"type": "UiRect", "pivot": [0, 0],
                                                  "position": [0, 0], "size": [0, 0],
                                                  "anchorMax": [1, 1]}], children=buttons)])
    return {"root": root}


def panel_button_bindings(crane):
    """Overrides that bind the panel's buttons to the crane controller on the node `crane`.
    The panel prefab leaves them unbound: the crane lives outside it."""
    out = {}
    for name, _, left, right in PANEL_ROWS:
        for button, press, release, _ in (left, right):
            b = {"target": crane, "onPress": f"CraneController.{press}"}
            if release: b["onRelease"] = f"CraneController.{release}"
            out[f"Buttons/{name}/{button}"] = {"components": {"Button": b}}
    return out


# ---------------------------------------------------------------- loads ----------------------

def load_prefab(name, label, mass, size, visuals, reach_extra=0.7, sling_height=1.1,
                corner_inset=0.08):
    sx, sy, sz = size
    top = sy
    cx, cz = sx / 2 - corner_inset, sz / 2 - corner_inset
    corners = [(-cx, cz), (cx, cz), (cx, -cz), (-cx, -cz)]
    props = {"type": "Props", "imageHook": "Controls/HookIcon", "cargoCapture_Bool": True,
             "pointHook": "Load/Slings", "pointHookCargo": "Load/SlingTop",
             "pointCargo1": "Load/SlingPoint1", "pointCargo2": "Load/SlingPoint2",
             "pointCargo3": "Load/SlingPoint3", "pointCargo4": "Load/SlingPoint4",
             "matLineRen": CABLE, "butonac": "Controls/Attach"}
    body = node("Load", comps=[
        {"type": "RigidBody", "mass": mass, "drag": 0.1, "angularDrag": 0.5},
        {"type": "BoxCollider", "size": r(size), "center": [0, sy / 2, 0], "friction": 0.8},
        {"type": "BoxCollider", "isTrigger": True,
         "size": r([sx + 0.4, sy + reach_extra, sz + 0.4]),
         "center": r([0, (sy + reach_extra) / 2 + 0.05, 0])},
        props],
        children=visuals + [
            node("SlingTop", [0, top + sling_height, 0]),
            node("Slings"),
        ] + [node(f"SlingPoint{i + 1}", [x, top, z]) for i, (x, z) in enumerate(corners)])
    return body


def controls(label):
    return node("Controls", children=[
        ui("HookIcon", [0, -118], [72, 72], [image("#FFFFFF", sprite="prefabs/loads/hook_icon.png",
                                                   enabled=False, raycast=False)],
           anchor=(0.5, 1)),
        ui("Attach", [0, -196], [150, 56], [image("#1E9E4A", "Rounded"),
                                            {"type": "Button", "target": "Load",
                                             "onPress": "Props.bagla"}],
           anchor=(0.5, 1), active=False, children=[
               ui("Label", [0, 0], [0, 0], [text("Bağla", 24, align="MiddleCenter",
                                                  font="DejaVuSans-Bold")], fill=True)]),
        ui("Detach", [90, -40], [170, 40], [image("#9E2A1E", "Rounded"),
                                            {"type": "Button", "target": "Load",
                                             "onPress": "Props.kes"}],
           anchor=(0, 1), children=[
               ui("Label", [0, 0], [0, 0], [text("Bırak: " + label, 16, align="MiddleCenter")],
                  fill=True)]),
    ])


def with_controls(root_name, load, label):
    return {"root": node(root_name, children=[load, controls(label)])}


def crate():
    v = [box("Body", [0, 0.55, 0], [1.4, 1.1, 1.4], M("wood_crate"))]
    for i, (x, z) in enumerate([(-0.66, -0.66), (0.66, -0.66), (0.66, 0.66), (-0.66, 0.66)]):
        v.append(box(f"Post{i}", [x, 0.55, z], [0.1, 1.12, 0.1], M("wood_crate")))
    v += [box("BandTop", [0, 1.02, 0], [1.44, 0.08, 1.44], DARK),
          box("BandLow", [0, 0.1, 0], [1.44, 0.08, 1.44], DARK)]
    return with_controls("Crate", load_prefab("crate", "Sandık", 350, [1.4, 1.1, 1.4], v, reach_extra=0.2), "Sandık")


def bricks():
    v = [box("Pallet", [0, 0.07, 0], [1.2, 0.14, 1.0], M("wood_crate")),
         box("Bricks", [0, 0.59, 0], [1.14, 0.9, 0.94], M("brick")),
         box("Wrap", [0, 0.8, 0], [1.16, 0.05, 0.96], M("glass"))]
    return with_controls("BrickPallet", load_prefab("bricks", "Tuğla", 900, [1.2, 1.04, 1.0], v,
                                                    sling_height=1.2), "Tuğla")


def steel_beam():
    v = [box("WebFlange", [0, 0.04, 0], [0.35, 0.08, 6.0], RED),
         box("Web", [0, 0.2, 0], [0.05, 0.32, 6.0], RED),
         box("TopFlange", [0, 0.36, 0], [0.35, 0.08, 6.0], RED),
         box("DunnageA", [0, -0.0, 2.2], [0.5, 0.01, 0.1], M("wood_crate"))]
    b = load_prefab("beam", "Kiriş", 520, [0.35, 0.4, 6.0], v, reach_extra=0.9, sling_height=2.0,
                    corner_inset=0.02)
    return with_controls("SteelBeam", b, "Kiriş")


def pipes():
    v = [box("Cradle", [0, 0.06, 0], [1.0, 0.12, 3.6], M("wood_crate"))]
    k = 0
    for row, (n, y) in enumerate([(4, 0.24), (3, 0.48)]):
        for i in range(n):
            x = (i - (n - 1) / 2) * 0.24
            v.append(cyl(f"Pipe{k}", [x, y, 0], 0.22, 4.0, "Z", STEEL))
            k += 1
    v += [box("StrapA", [0, 0.36, 1.2], [1.02, 0.5, 0.05], DARK),
          box("StrapB", [0, 0.36, -1.2], [1.02, 0.5, 0.05], DARK)]
    return with_controls("PipeBundle", load_prefab("pipes", "Boru", 640, [1.0, 0.62, 4.0], v,
                                                   sling_height=1.6), "Boru")


# ---------------------------------------------------------------- icons ----------------------

def png(path, w, h, pixel):
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, h - 1 - y)) for x in range(w))
                   for y in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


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
    d = math.hypot(cx - 60, cy - 72)
    if 38.5 <= d <= 41.5: return track
    ang = math.degrees(math.atan2(cy - 72, cx - 60)) % 90
    if 32 <= d <= 38 and (ang < 3 or ang > 87): return track
    if abs(cx - 60) <= 9 and abs(cy - 72) <= 20: return (86, 97, 108, 255)
    # telescope track with end stops and quarter ticks
    if 113.6892 <= cx <= 208.3227 and abs(cy - 39.8) <= 2: return track
    for k in range(5):
        tx = 113.6892 + k * (208.3227 - 113.6892) / 4
        h = 9 if k in (0, 4) else 5
        if abs(cx - tx) <= 1 and abs(cy - 39.8) <= h: return track
    # luff track with end stops
    if abs(cx - 270.78) <= 2 and 23.9 <= cy <= 87.3: return track
    for k in range(5):
        ty = 23.9 + k * (87.3 - 23.9) / 4
        w = 9 if k in (0, 4) else 5
        if abs(cy - ty) <= 1 and abs(cx - 270.78) <= w: return track
    # a small boom glyph beside the luff track
    if 284 <= cx <= 316 and abs((cy - 96) - (cx - 284) * 0.6) <= 1.5 and cy < 118: return track
    return plate


def hook_icon(x, y):
    """A crane hook on a round yellow badge (y up)."""
    cx, cy = x - 32, y - 32
    d = math.hypot(cx, cy)
    if d > 31:
        return (0, 0, 0, 0)
    fill = (245, 180, 20, 255) if d < 29 else (30, 30, 30, 255)
    dark = (25, 25, 28, 255)
    # shank and eye
    if abs(cx) < 3 and 6 < cy < 22: return dark
    if 20 < cy < 28 and 4 < math.hypot(cx, cy - 24) < 8: return dark
    # the curve: lower half ring
    rr = math.hypot(cx + 1, cy + 4)
    if 7 < rr < 12 and cy < -4 + 2: return dark
    if 7 < rr < 12 and cx < -6 and cy < 4: return dark
    if abs(cx - 10) < 2.5 and -6 < cy < 8: return dark
    return fill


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


# ---------------------------------------------------------------- yard -----------------------

def look(frm, to):
    d = [to[i] - frm[i] for i in range(3)]
    n = math.sqrt(sum(c * c for c in d))
    d = [c / n for c in d]
    pitch = math.degrees(math.asin(-d[1]))
    yaw = math.degrees(math.atan2(d[0], d[2]))
    return [round(pitch, 3), round(yaw, 3), 0]


CRANE = "/TruckCrane"
LOADS = [  # root name, prefab, position, yaw, label row
    ("Crate", "crate", [0.25, 0.02, 8.25], 0),
    ("BrickPallet", "bricks", [-6.5, 0.02, 5.0], 20),
    ("SteelBeam", "steel_beam", [-8.0, 0.02, -4.0], 0),
    ("PipeBundle", "pipes", [4.0, 0.02, -11.0], 60),
]


def yard():
    head = CRANE + "/Superstructure/BoomPivot/Section1/Section2/Section3/Section4/BoomHead"
    objs = []
    objs.append(node("Sun", [0, 30, 0], [48, -35, 0], comps=[
        {"type": "Light", "kind": "Directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.15,
         "shadows": True}]))
    cam_pos = [19.0, 10.5, 19.0]
    objs.append(node("YardCamera", cam_pos, look(cam_pos, [2.0, 3.5, 0.0]), comps=[
        {"type": "Camera", "fieldOfView": 55, "nearClip": 0.2, "farClip": 700, "depth": 1},
        {"type": "AudioSource"}]))
    ground = node("Ground", children=[
        node("Paving", [0, 0, 0], None, [90, 1, 90], [mesh("plane", M("concrete"), False)]),
        node("Road", [0, 0.01, 24], None, [90, 1, 9], [mesh("plane", M("asphalt"), False)]),
        boxcol("GroundCollider", [0, 0, 0], [90, 0.4, 90], [0, -0.2, 0], friction=0.9),
        box("DropZoneN", [9.6, 0.012, -1.3 + 2.5], [5.2, 0.02, 0.25], HAZARD),
        box("DropZoneS", [9.6, 0.012, -1.3 - 2.5], [5.2, 0.02, 0.25], HAZARD),
        box("DropZoneE", [12.1, 0.012, -1.3], [0.25, 0.02, 5.2], HAZARD),
        box("DropZoneW", [7.1, 0.012, -1.3], [0.25, 0.02, 5.2], HAZARD),
    ])
    objs.append(ground)
    scenery = [
        box("ContainerA", [-14, 1.3, -14], [2.44, 2.6, 6.1], M("blue_paint")),
        box("ContainerB", [-14, 3.9, -14], [2.44, 2.6, 6.1], RED),
        box("ContainerC", [-10.8, 1.3, -15], [2.44, 2.6, 6.1], M("white_paint")),
        box("Shed", [14, 3, -20], [14, 6, 8], M("white_paint")),
        box("ShedRoof", [14, 6.2, -20], [14.4, 0.4, 8.4], M("blue_paint")),
        box("ShedDoor", [14, 2.2, -15.98], [5, 4.4, 0.05], GREY),
        box("BarrierA", [-20, 0.45, 6], [0.4, 0.9, 10], HAZARD),
        box("StackA", [-13.0, 0.25, 4.0], [1.2, 0.5, 3.0], M("wood_crate")),
    ]
    for i, (x, z) in enumerate([(-18, -4), (18, -12), (-18, 16), (26, 2)]):
        scenery.append(cyl(f"Pole{i}", [x, 4, z], 0.2, 8, "Y", STEEL))
    objs.append(node("Scenery", children=scenery))
    # the crane
    objs.append({"name": "TruckCrane", "prefab": "prefabs/crane/truck_crane.json",
                "position": [0, 0.05, 0],
                "overrides": {"": {"components": {"CraneController": {
                    "keyControllerScript": "/Controls", "oNOFFTruckCraneScripr": "/Controls",
                    "InfoPanelCraneScript": "/CranePanel",
                    "carControllerCraneScript": CRANE},
                    "CarControllerCrane": {"keyControllerScript": "/Controls"}}}}})
    for name, prefab, pos, yaw in LOADS:
        objs.append({"name": name, "prefab": f"prefabs/loads/{prefab}.json", "overrides": {
            "Load": {"position": pos, "rotation": [0, yaw, 0],
                     "components": {"Props": {"keyControllerScript": "/Controls",
                                              "hookCraneR": head + "/Hook"}}}}})
    # one detach button per load, stacked down the left edge
    for i, (name, _, _, _) in enumerate(LOADS):
        objs[-len(LOADS) + i]["overrides"]["Controls/Detach"] = {
            "components": {"UiRect": {"position": [96, -40 - 48 * i]}}}
    # panel buttons act on the crane
    objs.append({"name": "CranePanel", "prefab": "prefabs/ui/crane_panel.json",
                 "overrides": panel_button_bindings(CRANE)})
    power = {
        "type": "ONOFFTruckCrane", "keyControllerScript": "/Controls",
        "startEngine": "audio/engine_start.wav", "stopEngine": "audio/engine_stop.wav",
        "cameraCranTruck": "/YardCamera",
        "camCabine": CRANE + "/Superstructure/OperatorCab/CabinCamera",
        "materialCrane": LAMP,
        "headlights_Crane": [CRANE + "/Lamps/HeadlightL", CRANE + "/Lamps/HeadlightR"],
        "turnIndicatorCrane": [CRANE + f"/Lamps/Indicator{c}" for c in ["FL", "FR", "BL", "BR"]],
        "carControllerCrane": CRANE, "sound_Crane": CRANE,
        "craneControllerScript": CRANE, "craneController": CRANE,
        "turnIndicatorSound": "audio/indicator_tick.wav",
        "InfoPanelCraneScript": "/CranePanel",
    }
    engine_btns = [
        ("EngineButton", [-180, -40], "Motor", "ONOFFTruckCrane.StartCrane", "#2B3440"),
        ("CraneOnButton", [-60, -40], "Vinç Aç", "ONOFFTruckCrane.vincaktif", "#1E6E9E"),
        ("CraneOffButton", [-60, -90], "Vinç Kapat", "ONOFFTruckCrane.vinckapali", "#5A6470"),
    ]
    objs.append(node("Controls", comps=[{"type": "KeyController"}, power], children=[
        ui(n, p, [112, 42], [image(c, "Rounded"), {"type": "Button", "target": "/Controls",
                                                  "onPress": m}],
           anchor=(1, 1), children=[ui("Label", [0, 0], [0, 0],
                                        [text(t, 17, align="MiddleCenter", font="DejaVuSans-Bold")],
                                        fill=True)])
        for n, p, t, m, c in engine_btns]))
    return {"settings": {"physics": {"fixedStep": 0.02, "solverIterations": 20}}, "objects": objs}


def write(rel, doc):
    path = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("prefabs/crane/truck_crane.json", truck_crane())
    write("prefabs/ui/crane_panel.json", crane_panel())
    write("prefabs/loads/crate.json", crate())
    write("prefabs/loads/bricks.json", bricks())
    write("prefabs/loads/steel_beam.json", steel_beam())
    write("prefabs/loads/pipes.json", pipes())
    write("scenes/crane_yard.json", yard())
    png(os.path.join(DATA, "prefabs/loads/hook_icon.png"), 64, 64, hook_icon)
    png(os.path.join(DATA, "prefabs/crane/icon_crane.png"), 64, 64, crane_icon)
    png(os.path.join(DATA, "prefabs/crane/icon_outrigger.png"), 64, 64, outrigger_icon)
    png(os.path.join(DATA, "prefabs/crane/panel_art.png"), 320, 128, panel_art)
