"""The counterbalance forklift (1.5 t, about 3.5 m long with its forks, 1.2 m wide, 3 t): drive
wheels in front, steered wheels behind, a two-stage mast with its fork carriage, tilt cylinders,
overhead guard, counterweight, seat, steering column and lamps; its HUD (pedals, steering wheel,
mast slider) and the 1 t pallet loads it carries."""
import shapes
from shapes import box, cylinder, image, node, shape, text, ui

FOLDER = "prefabs/forklift"

BODY, DARK, MAST, STEEL, TYRE = "yellow_paint", "rubber", "boom_grey", "steel", "tyre_black"

# Wheels: (name, x, z, radius, width). 0 and 1 are the driven front pair, 2 and 3 the steered rear.
FRONT_R, REAR_R = 0.32, 0.25
WHEELS = [("FL", -0.47, 0.62, FRONT_R, 0.24), ("FR", 0.47, 0.62, FRONT_R, 0.24),
          ("RL", -0.42, -0.78, REAR_R, 0.18), ("RR", 0.42, -0.78, REAR_R, 0.18)]
SUSPENSION = 0.12  # m of travel below the hard point
SAG = 0.04         # m the springs settle under the machine's weight: the frame rests at ground level
COM = [0, 0.55, -0.12]  # unladen: a little more weight on the steered axle than on the driven one
MAST_Z = 0.98      # the fixed outer mast, just ahead of the front wheels
CARRIAGE_Z = 1.1   # the fork carriage's face
LOW, FREE_LIFT, TOP = 0.03, 1.2, 2.55  # carriage heights: lowest, where the stage joins, highest
FORK_X = 0.22      # the forks' centres either side


def wheel_collider(name, x, z, r):
    # Stiff springs: a forklift rides on its tyres, barely sprung.
    return node("WheelCol" + name, [x, r + SUSPENSION - SAG, z], comps=[shapes.wheel_collider(
        r, 40 if r > 0.3 else 25, SUSPENSION, 200000, 15000, 0,
        (0.3, 1.0, 0.8, 0.6, 1.3), (0.25, 1.0, 0.6, 0.75, 1.3), 1.0)])


def wheel_mesh(name, x, z, r, w):
    # The drive gives this node the wheel's own pose: rolling along Z, the axle along X.
    out = 1 if x > 0 else -1
    return node("Wheel" + name, [x, r, z], children=[
        cylinder("Tyre", [0, 0, 0], 2 * r, w, TYRE, "X"),
        cylinder("Rim", [out * 0.01, 0, 0], 1.15 * r, w + 0.01, BODY, "X"),
        cylinder("Hub", [out * 0.02, 0, 0], 0.4 * r, w + 0.03, STEEL, "X"),
        box("Tread", [0, r - 0.01, 0], [w + 0.005, 0.03, 0.06], DARK)])


def lamp(name, pos, rot, intensity=2.5, rng=22, angle=60):
    return node(name, pos, rot, comps=[{"type": "Light", "kind": "Spot", "color": [1, 0.95, 0.82, 1],
                                        "intensity": intensity, "range": rng, "spotAngle": angle}])


def chassis():
    looks = [
        box("Frame", [0, 0.5, -0.1], [1.0, 0.5, 2.0], BODY),
        box("Step", [0, 0.32, 0.1], [1.12, 0.06, 0.7], DARK),
        box("FenderL", [-0.47, 0.7, 0.62], [0.28, 0.05, 0.78], BODY),
        box("FenderR", [0.47, 0.7, 0.62], [0.28, 0.05, 0.78], BODY),
        box("Floor", [0, 0.76, 0.38], [0.66, 0.04, 0.5], DARK),
        box("Cowl", [0, 0.95, 0.72], [0.9, 0.4, 0.32], BODY),
        box("Dash", [0, 1.16, 0.66], [0.6, 0.06, 0.2], DARK),
        box("Hood", [0, 0.92, -0.45], [1.0, 0.3, 0.95], BODY),
        box("HoodTop", [0, 1.08, -0.45], [0.94, 0.03, 0.9], DARK),
        box("Counterweight", [0, 0.72, -1.08], [1.1, 0.92, 0.4], MAST),
        box("CounterweightTop", [0, 1.2, -1.02], [1.06, 0.06, 0.5], MAST),
        box("Bumper", [0, 0.28, -1.3], [1.14, 0.22, 0.08], DARK),
        box("TailL", [-0.45, 1.0, -1.29], [0.12, 0.08, 0.03], "tail_red", shadows=False),
        box("TailR", [0.45, 1.0, -1.29], [0.12, 0.08, 0.03], "tail_red", shadows=False),
        box("Beacon", [0, 2.22, -0.8], [0.12, 0.1, 0.12], "indicator_amber", shadows=False),
    ]
    seat = node("Seat", [0, 1.1, -0.35], children=[
        box("Cushion", [0, 0.06, 0], [0.5, 0.12, 0.46], DARK),
        box("Back", [0, 0.34, -0.22], [0.5, 0.5, 0.1], DARK, rot=[-10, 0, 0]),
        box("ArmL", [-0.27, 0.18, -0.02], [0.05, 0.06, 0.38], DARK)])
    column = node("SteeringColumn", [0, 1.15, 0.55], [-35, 0, 0], children=[
        cylinder("Post", [0, 0.2, 0], 0.07, 0.42, DARK),
        cylinder("Wheel", [0, 0.42, 0], 0.34, 0.03, DARK),
        cylinder("Knob", [0.13, 0.46, 0], 0.04, 0.06, "red_paint")])
    levers = [box("Lever%d" % i, [0.2 + 0.05 * i, 1.26, 0.62], [0.02, 0.2, 0.02], DARK, rot=[15, 0, 0])
              for i in range(3)]
    return looks + [seat, column] + levers


def overhead_guard():
    posts = [box("Post" + n, [x, 1.6, z], [0.06, 1.2, 0.06], DARK, rot=[rx, 0, 0])
             for n, x, z, rx in [("FL", -0.5, 0.58, -8), ("FR", 0.5, 0.58, -8),
                                 ("RL", -0.5, -0.82, 0), ("RR", 0.5, -0.82, 0)]]
    slats = [box("Slat%d" % i, [0, 2.19, -0.78 + 0.24 * i], [1.0, 0.04, 0.06], DARK) for i in range(7)]
    return node("OverheadGuard", children=posts + slats + [
        box("RailL", [-0.5, 2.19, -0.12], [0.07, 0.06, 1.48], DARK),
        box("RailR", [0.5, 2.19, -0.12], [0.07, 0.06, 1.48], DARK),
        lamp("WorkLampL", [-0.45, 2.15, 0.62], [25, 0, 0]),
        lamp("WorkLampR", [0.45, 2.15, 0.62], [25, 0, 0]),
        box("LampHousingL", [-0.45, 2.15, 0.62], [0.12, 0.1, 0.08], STEEL),
        box("LampHousingR", [0.45, 2.15, 0.62], [0.12, 0.1, 0.08], STEEL),
        box("LampGlassL", [-0.45, 2.15, 0.665], [0.09, 0.07, 0.01], "lamp", shadows=False),
        box("LampGlassR", [0.45, 2.15, 0.665], [0.09, 0.07, 0.01], "lamp", shadows=False)])


def channel_pair(prefix, x, z, height, bottom, thick=0.09):
    """Two upright mast channels and the cross-ties between them."""
    mid = bottom + height / 2
    return [box(prefix + "L", [-x, mid, z], [thick, height, 0.12], MAST),
            box(prefix + "R", [x, mid, z], [thick, height, 0.12], MAST),
            box(prefix + "TieTop", [0, bottom + height - 0.05, z], [2 * x, 0.1, 0.06], MAST),
            box(prefix + "TieLow", [0, bottom + 0.25, z - 0.04], [2 * x, 0.08, 0.05], MAST)]


def tilt_cylinder(side, x):
    # Cylinder on the frame, rod to the outer mast; KinematicP keeps the pair facing each other.
    return [node("TiltCylinder" + side, [x, 0.62, 0.5], children=[
                cylinder("Barrel", [0, 0, 0.16], 0.09, 0.32, MAST, "Z")]),
            node("TiltRod" + side, [x, 1.12, MAST_Z - 0.06], children=[
                cylinder("Rod", [0, 0, 0.18], 0.04, 0.36, "chrome", "Z")])]


def carriage():
    forks = []
    for n, x in [("L", -FORK_X), ("R", FORK_X)]:
        forks += [box("Shank" + n, [x, 0.3, 0.03], [0.1, 0.6, 0.045], STEEL),
                  box("Blade" + n, [x, 0.0225, 0.58], [0.1, 0.045, 1.1], STEEL),
                  box("Tip" + n, [x, 0.012, 1.15], [0.1, 0.024, 0.04], STEEL)]
    guard = [box("GuardBar%d" % i, [-0.39 + 0.13 * i, 0.95, 0.0], [0.03, 0.7, 0.03], MAST) for i in range(7)]
    # The platform the loads rest on, tagged so the delivery loop knows the forks: one flat box
    # across both blades, so a pallet sits level on it instead of rocking on two narrow edges.
    platform = node("ForkPlatform", tag="ForkPlatform", comps=[
        {"type": "BoxCollider", "size": [2 * FORK_X + 0.14, 0.045, 1.1], "center": [0, 0.0225, 0.58],
         "friction": 0.9}])
    return node("Carriage", [0, LOW, CARRIAGE_Z], children=forks + guard + [
        box("Plate", [0, 0.3, -0.02], [0.9, 0.42, 0.05], MAST),
        box("GuardTop", [0, 1.3, 0.0], [0.9, 0.05, 0.04], MAST),
        box("Hazard", [0, 0.52, 0.007], [0.9, 0.06, 0.04], "hazard_stripes", shadows=False),
        platform])


def mast():
    stage = node("InnerMast", [0, LOW, MAST_Z + 0.07], children=channel_pair("Inner", 0.3, 0, 1.95, 0, 0.07) + [
        cylinder("LiftCylinder", [0, 0.95, -0.06], 0.09, 1.8, "chrome", "Y")])
    outer = node("OuterMast", children=channel_pair("Outer", 0.36, MAST_Z, 2.0, 0.1) + [
        cylinder("ChainL", [-0.12, 1.1, MAST_Z + 0.02], 0.025, 1.9, STEEL),
        cylinder("ChainR", [0.12, 1.1, MAST_Z + 0.02], 0.025, 1.9, STEEL)])
    # Markers of the lift: lowest, the carriage's top, and the stage's top and depth.
    markers = [node("ForkLow", [0, LOW, CARRIAGE_Z]), node("ForkHigh", [0, TOP, CARRIAGE_Z]),
               node("MastTop", [0, FREE_LIFT, MAST_Z + 0.07])]
    return [outer, stage, carriage()] + markers


def forklift():
    wheels = ([wheel_collider(n, x, z, r) for n, x, z, r, _ in WHEELS] +
              [wheel_mesh(n, x, z, r, w) for n, x, z, r, w in WHEELS])
    colliders = [
        {"type": "BoxCollider", "size": [1.0, 0.55, 2.0], "center": [0, 0.55, -0.1]},
        {"type": "BoxCollider", "size": [1.1, 0.95, 0.42], "center": [0, 0.75, -1.08]},
        {"type": "BoxCollider", "size": [0.8, 0.5, 0.3], "center": [0, 0.95, 0.72]},
        {"type": "BoxCollider", "size": [1.1, 0.08, 1.5], "center": [0, 2.19, -0.12]},
        {"type": "BoxCollider", "size": [0.8, 2.0, 0.14], "center": [0, 1.1, MAST_Z]},
    ]
    root = node("Forklift", comps=[
        {"type": "RigidBody", "mass": 3000, "drag": 0.05, "angularDrag": 0.8,
         "automaticCenterOfMass": False, "centerOfMass": COM},
        *colliders,
        {"type": "SteeringWheel", "UI_Element": "/ForkHud/Wheel"},
        {"type": "NewCarController", "colWheels": 4, "FrontSteerWheels": False,
         "m_CarDriveType": "FrontWheelDrive",
         "m_WheelColliders": ["WheelCol" + n for n, *_ in WHEELS],
         "m_WheelMeshes": ["Wheel" + n for n, *_ in WHEELS],
         "m_CentreOfMassOffset": COM,
         # Rear wheels steer against the turn, so their full lock is written negative.
         "m_MaximumSteerAngle": -58, "m_SteerHelper": 0.6,
         "m_TractionControl": 0.2, "m_FullTorqueOverAllWheels": 2000, "m_ReverseTorque": 700,
         "m_Downforce": 100, "m_SpeedType": "KPH", "m_Topspeed": 18, "m_SlipLimit": 0.35,
         "m_BrakeTorque": 2600},
        {"type": "NewCarUserControl"},
        {"type": "ForkController", "fork": "Carriage", "mast": "InnerMast", "pos1": "ForkLow",
         "pos2": "ForkHigh", "mastPos": "MastTop", "_forkSlide": "/ForkHud/MastSlider",
         "speedTranslate": 0.45},
        {"type": "KinematicP", "Stan_1": "TiltCylinderL", "Stan_2": "TiltRodL"},
        {"type": "KinematicP", "Stan_1": "TiltCylinderR", "Stan_2": "TiltRodR"},
        {"type": "HelpedFork", "platformMesh": "box", "fork": "Carriage", "mast": "InnerMast",
         "startPos": "ForkLow", "endPos": "ForkHigh"},
        {"type": "AudioSource", "clip": "audio/engine_idle.wav", "loop": True, "volume": 0.5,
         "pitch": 1.2, "spatialBlend": 1, "minDistance": 3, "maxDistance": 50}],
        children=chassis() + [overhead_guard()] + mast() + tilt_cylinder("L", -0.4) +
        tilt_cylinder("R", 0.4) + wheels + [
            lamp("HeadlightL", [-0.4, 1.2, 0.85], [8, 0, 0], 2, 18, 55),
            lamp("HeadlightR", [0.4, 1.2, 0.85], [8, 0, 0], 2, 18, 55),
            node("CameraPivot", [0, 1.4, 0.3]),
            # Points the way to the current goal; the level names the goal it starts with.
            node("Arrow", [0, 2.75, -0.1], comps=[{"type": "arrowDirection"}], children=[
                box("Shaft", [0, 0, -0.2], [0.14, 0.06, 0.5], "indicator_amber", shadows=False),
                shape("Head", [0, 0, 0.2], [0.06, 0.4, 0.32], "indicator_amber", "wedge", [0, 0, 90],
                      shadows=False)])])
    return {"root": root}


# ------------------------------------------------------------------ on-screen controls --------

C = (0.5, 0.5)  # children of an on-screen element are placed from its centre


def label(s, size, color="#FFFFFF", bold=True):
    return ui("Label", [0, 0], [0, 0], [text(s, size, color, "MiddleCenter",
                                             font="DejaVuSans-Bold" if bold else "DejaVuSans")], fill=True)


def pedal(name, pos, kind, axis_value, caption, color):
    ribs = [ui("Rib%d" % i, [0, -52 + 26 * i], [70, 8], [image("#00000040", "Rounded", raycast=False,
                                                                cornerRadius=4)], anchor=C)
            for i in range(5)]
    # The pedal drives the machine itself and, like W / S, holds the "Vertical" axis.
    return ui(name, pos, [96, 150], [image(color, "Rounded", cornerRadius=18), {"type": kind},
                                     {"type": "AxisButton", "axis": "Vertical", "value": axis_value}],
              anchor=(1, 0), children=ribs + [
                  ui("Caption", [0, 92], [120, 24], [text(caption, 16, align="MiddleCenter",
                                                           font="DejaVuSans-Bold")], anchor=C)])


def steering_wheel():
    spokes = [ui("Spoke%d" % i, [0, 0], [16, 150], [image("#2B3036", "Rounded", raycast=False, cornerRadius=6)],
                 anchor=C) for i in range(3)]
    for i, s in enumerate(spokes):
        s["rotation"] = [0, 0, 60 * i + 90]
    return ui("Wheel", [150, 150], [220, 220], [image("#1D2126", "Ellipse")], anchor=(0, 0), children=[
        ui("Rim", [0, 0], [220, 220], [image("#3A4048", "Ellipse", 26, raycast=False)], anchor=C),
        *spokes,
        ui("Hub", [0, 0], [64, 64], [image("#4A525C", "Ellipse", raycast=False)], anchor=C),
        ui("Mark", [0, 96], [16, 22], [image("#F2C230", "Rounded", raycast=False, cornerRadius=4)], anchor=C)])


def mast_slider():
    notches = [ui("Notch%d" % i, [0, -80 + 80 * i], [54, 4], [image("#FFFFFF60", raycast=False)], anchor=C)
               for i in range(3)]
    return ui("MastSlider", [-300, 190], [64, 200], [
        image("#1A2029C0", "Rounded"),
        # Pushed to the top (1) the forks rise, to the bottom (−1) they come down; exactly at its
        # centre (0) they hold and the keys are ignored. It rests just off the centre, where Page Up
        # and Page Down work the mast, and anywhere between the ends the keys decide.
        {"type": "Slider", "minValue": -1, "maxValue": 1, "wholeNumbers": False, "value": 0.001,
         "direction": "BottomToTop", "handleRect": "MastSlider/Handle"}],
        anchor=(1, 0), children=notches + [
            # The slider stretches its handle across the track: the size only trims it.
            ui("Handle", [0, 0], [-4, 34], [image("#F2C230", "Rounded", raycast=False, cornerRadius=8)],
               children=[label("\u2195", 20, "#1A2029")]),
            ui("Up", [0, 122], [90, 24], [text("\u25b2 Kald\u0131r", 14, align="MiddleCenter")], anchor=C),
            ui("Down", [0, -122], [90, 24], [text("\u25bc \u0130ndir", 14, align="MiddleCenter")], anchor=C)])


def fork_hud():
    root = node("ForkHud", comps=[{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                   "pivot": [0.5, 0.5], "position": [0, 0], "size": [0, 0]}], children=[
        steering_wheel(),
        pedal("Brake", [-180, 100], "Brake_btn", -1, "Fren / Geri", "#8A2A22"),
        pedal("Accel", [-70, 110], "AccelBtn", 1, "Gaz", "#2E7D3A"),
        mast_slider(),
        # Bottom centre, between the wheel and the pedals: the level's goal line has the top.
        ui("Help", [0, 14], [620, 18], [text("W/S gaz-fren-geri  A/D direksiyon  PgUp/PgDn \u00e7atal  "
                                             "sa\u011f Shift bak\u0131\u015f", 13, "#F4F6F8", "MiddleCenter")],
           pivot=(0.5, 0), anchor=(0.5, 0)),
    ])
    return {"root": root}


# ------------------------------------------------------------------ pallet loads --------------

PALLET_X, PALLET_Z, RUNNER_H, DECK = 1.0, 1.2, 0.11, 0.03


def pallet_looks():
    runners = [box("Runner%d" % i, [x, RUNNER_H / 2, 0], [0.1, RUNNER_H, PALLET_Z], "wood_crate")
               for i, x in enumerate([-0.45, 0.0, 0.45])]
    boards = [box("Board%d" % i, [0, RUNNER_H + DECK / 2, -0.54 + 0.18 * i], [PALLET_X, DECK, 0.14], "wood_crate")
              for i in range(7)]
    return runners + boards


def pallet(name, load_looks, load_size, mass):
    """A pallet with its load: the outer runners, the deck and the load are solid (the middle
    runner is only looks, leaving the forks room), and a trigger between the runners notices the
    fork platform."""
    lx, ly, lz = load_size
    top = RUNNER_H + DECK
    return {"root": node(name, tag="Cargo", comps=[
        {"type": "RigidBody", "mass": mass, "drag": 0.05, "angularDrag": 0.3,
         "automaticCenterOfMass": False, "centerOfMass": [0, top + ly * 0.4, 0]},
        {"type": "BoxCollider", "size": [0.1, RUNNER_H, PALLET_Z], "center": [-0.45, RUNNER_H / 2, 0], "friction": 0.7},
        {"type": "BoxCollider", "size": [0.1, RUNNER_H, PALLET_Z], "center": [0.45, RUNNER_H / 2, 0], "friction": 0.7},
        {"type": "BoxCollider", "size": [PALLET_X, DECK, PALLET_Z], "center": [0, RUNNER_H + DECK / 2, 0], "friction": 0.9},
        {"type": "BoxCollider", "size": [lx, ly, lz], "center": [0, top + ly / 2, 0], "friction": 0.7},
        # The pick-up zone: from just above the floor up into the load, so forks that lift
        # the pallet (and sink a little into its deck) stay inside it.
        {"type": "BoxCollider", "isTrigger": True, "size": [0.9, 0.3, PALLET_Z - 0.1],
         "center": [0, 0.16, 0]},
        {"type": "StartTimerDown"}],
        children=pallet_looks() + [node("Load", [0, top, 0], children=load_looks)])}


def bricks():
    rows = []
    for i in range(4):
        for j in range(2):
            rows.append(box("Stack%d%d" % (i, j), [-0.22 + 0.44 * j, 0.11 + 0.22 * i, 0],
                            [0.42, 0.21, 1.1], "brick"))
    return rows + [box("StrapA", [0, 0.45, -0.3], [0.9, 0.9, 0.02], "blue_paint", shadows=False),
                   box("StrapB", [0, 0.45, 0.3], [0.9, 0.9, 0.02], "blue_paint", shadows=False)]


def crate():
    return [box("Crate", [0, 0.42, 0], [0.92, 0.84, 1.1], "wood_crate"),
            box("BandTop", [0, 0.7, 0], [0.94, 0.04, 1.12], STEEL),
            box("BandLow", [0, 0.14, 0], [0.94, 0.04, 1.12], STEEL),
            box("Mark", [0, 0.42, 0.556], [0.4, 0.3, 0.01], "hazard_stripes", shadows=False)]


def drums():
    out = []
    for i, (x, z) in enumerate([(-0.24, -0.3), (0.24, -0.3), (-0.24, 0.3), (0.24, 0.3)]):
        out += [cylinder("Drum%d" % i, [x, 0.45, z], 0.46, 0.88, "blue_paint"),
                cylinder("Lid%d" % i, [x, 0.9, z], 0.4, 0.02, STEEL)]
    return out


def write(out):
    out.json("forklift.json", forklift())
    out.json("fork_hud.json", fork_hud())
    out.json("pallet_bricks.json", pallet("BrickPallet", bricks(), [0.88, 0.88, 1.1], 1000))
    out.json("pallet_crate.json", pallet("CratePallet", crate(), [0.92, 0.84, 1.1], 1000))
    out.json("pallet_drums.json", pallet("DrumPallet", drums(), [0.96, 0.9, 1.06], 1000))
