"""The truck (tractor unit): cab with doors and vent windows, lamps, fifth wheel, six wheels on
their colliders, engine and suspension sounds."""
import math

from files import AS_COMPUTED
import shapes
from shapes import box, box_collider, collider, cylinder, node

FOLDER = "prefabs/vehicles"

R = 0.5          # wheel radius
HP = 0.58        # hard point height (local): the wheel centre rests near 0.5
FZ, RZ1, RZ2 = 2.35, -1.25, -2.55
WX = 1.0
FRONT = [("FL", -WX, FZ), ("FR", WX, FZ)]
REAR = [("RL1", -WX, RZ1), ("RR1", WX, RZ1), ("RL2", -WX, RZ2), ("RR2", WX, RZ2)]
AMBER_LIGHT = [1, 0.6, 0.1, 1]


def wheel_collider(name, x, z):
    return node(name, [x, HP, z], comps=[shapes.wheel_collider(
        R, 80, 0.3, 160000, 14000, 0.5, (0.3, 1.0, 0.8, 0.6, 1.2), (0.25, 1.0, 0.6, 0.7, 1.0), 1.0)])


def wheel_visual(name, x, z, dual=False):
    # The drive turns this node by (spin, steer, 90): its cylinder's axis ends up along X.
    return node(name, [x, 0.5, z], children=[
        cylinder("Tyre", [0, 0, 0], 2 * R, 0.62 if dual else 0.34, "tyre_black"),
        cylinder("Rim", [0, 0.0, 0], 0.55, 0.66 if dual else 0.37, "chrome"),
        cylinder("Bolt", [0, 0, 0.22], 0.08, 0.68 if dual else 0.39, "steel")])


def lamp(name, pos, kind, color, intensity, rng, angle=None, rot=None):
    c = {"type": "Light", "enabled": False, "kind": kind, "color": color, "intensity": intensity,
         "range": rng}
    if angle: c["spotAngle"] = angle
    return node(name, pos, rot, comps=[c])


def cabin(left_door, right_door):
    """The Cabin behaviour working two doors (object paths) and the vent window on each."""
    return {"type": "Cabin", "Door_Left": left_door, "keyLeftDoor": "Comma", "angelFB_LeftDoor": 70,
            "Door_Right": right_door, "keyRightDoor": "Period", "angelFB_RightDoor": -70,
            "Window_Left": left_door + "/WindowLeft", "keyLeftWindow": "Minus", "angelFB_LeftWindow": 35,
            "Window_Right": right_door + "/WindowRight", "keyRightWindow": "Equals",
            "angelFB_RightWindow": -35, "doorS": "audio/door.wav"}


def door(side, x):
    # Doors hinge at their front edge and swing out; the windows are vent panes hinged on the door.
    out = 1 if x > 0 else -1
    return node("Door" + side, [x, 1.25, 1.25], children=[
        box("Panel", [0, 0.55, -0.5], [0.06, 1.1, 1.0], "red_paint"),
        box("Handle", [out * 0.05, 0.75, -0.85], [0.03, 0.05, 0.18], "chrome"),
        node("Window" + side, [0, 1.1, 0], children=[
            box("Glass", [0, 0.32, -0.45], [0.04, 0.62, 0.9], "glass", shadows=False)])])


def cab():
    return node("Cab", [0, 0, 2.3], comps=[
        {"type": "AudioSource", "spatialBlend": 1, "minDistance": 3, "maxDistance": 60},
        cabin("Cab/DoorLeft", "Cab/DoorRight")], children=[
        box("Shell", [0, 2.15, 0.55], [2.4, 1.9, 1.9], "red_paint"),
        box("Roof", [0, 3.15, 0.45], [2.3, 0.12, 1.7], "white_paint"),
        box("Visor", [0, 3.0, 1.55], [2.2, 0.18, 0.25], "red_paint"),
        box("Windscreen", [0, 2.55, 1.51], [2.1, 0.85, 0.04], "glass", shadows=False),
        box("Grille", [0, 1.55, 1.52], [1.5, 0.6, 0.05], "steel"),
        box("Bumper", [0, 1.05, 1.6], [2.45, 0.3, 0.2], "steel"),
        box("Plate", [0, 1.05, 1.71], [0.5, 0.12, 0.02], "white_paint", shadows=False),
        box("LampL", [-0.85, 1.32, 1.53], [0.42, 0.2, 0.05], "lamp_truck", shadows=False),
        box("LampR", [0.85, 1.32, 1.53], [0.42, 0.2, 0.05], "lamp_truck", shadows=False),
        box("IndLampFL", [-1.15, 1.32, 1.53], [0.12, 0.18, 0.05], "indicator_amber", shadows=False),
        box("IndLampFR", [1.15, 1.32, 1.53], [0.12, 0.18, 0.05], "indicator_amber", shadows=False),
        box("Step", [0, 1.0, 0.2], [2.5, 0.06, 0.5], "steel"),
        cylinder("Exhaust", [1.25, 2.6, -0.45], 0.14, 1.6, "chrome"),
        lamp("HeadlightL", [-0.85, 1.32, 1.6], "Spot", [1, 0.95, 0.8, 1], 3, 35, 55, [6, 0, 0]),
        lamp("HeadlightR", [0.85, 1.32, 1.6], "Spot", [1, 0.95, 0.8, 1], 3, 35, 55, [6, 0, 0]),
        lamp("IndicatorFL", [-1.15, 1.32, 1.62], "Point", AMBER_LIGHT, 3, 3),
        lamp("IndicatorFR", [1.15, 1.32, 1.62], "Point", AMBER_LIGHT, 3, 3),
        door("Left", -1.22),
        door("Right", 1.22),
        node("Seat", [0, 0, 0], children=[box("Back", [-0.5, 2.0, 0.0], [0.6, 0.8, 0.12], "rubber")]),
    ])


def fifth_wheel_guide():
    """The fifth wheel's catch: two horns open to the rear funnel the trailer's kingpin into the
    throat, and the lock at its end stops it on the coupling point (PointTruck): the lock's face
    sits the pin's half width ahead of that point."""
    throat, mouth, depth = 0.07, 0.5, 0.95   # half widths at the lock and at the open end, length
    yaw = round(math.degrees(math.atan2(mouth - throat, depth)), 2)
    size = [0.06, 0.1, round(math.hypot(mouth - throat, depth), 3)]

    def part(name, pos, rot, size, mat):
        return node(name, pos, rot, comps=[box_collider(size)],
                    children=[box("Look", [0, 0, 0], size, mat)])
    # Between com1 and the trailer's deck (1.45), with room for the truck pitching under braking.
    y = 1.30
    horns = [part("Horn" + side, [s * ((throat + mouth) / 2 + 0.03), y, -1.85 - depth / 2],
                  [0, -s * yaw, 0], size, "hazard_stripes")
             for side, s in (("L", -1), ("R", 1))]
    lock = part("Lock", [0, y, -1.8], None, [0.6, 0.1, 0.1], "steel")
    return node("FifthWheelGuide", children=horns + [lock])


def body():
    return [
        node("COM", [0, 0.45, 0.3]),
        node("truckCam", [0, 2.0, 0.0]),
        node("CabinView", [-0.5, 2.45, 2.6]),
        node("PointTruck", [0, 1.4, -1.9]),
        # Colliders of the body.
        collider("ChassisCol", [0, 0.98, -0.3], [1.1, 0.3, 6.6]),
        collider("CabCol", [0, 2.1, 2.85], [2.4, 2.2, 1.95]),
        collider("TankCol", [0, 1.05, 0.8], [2.3, 0.5, 1.2]),
        # kept low, clear of the trailer's kingpin as the truck backs under it
        collider("com1", [0, 1.12, -1.9], [1.5, 0.08, 1.5], enabled=False),
        # Looks.
        box("FrameL", [-0.42, 0.98, -0.3], [0.16, 0.3, 6.6], "steel"),
        box("FrameR", [0.42, 0.98, -0.3], [0.16, 0.3, 6.6], "steel"),
        cylinder("Tank", [-1.0, 1.05, 0.8], 0.5, 1.2, "chrome", "Z"),
        box("Battery", [1.0, 1.05, 0.8], [0.5, 0.5, 1.0], "steel"),
        cylinder("FifthWheel", [0, 1.2, -1.9], 1.4, 0.1, "steel"),
        box("FifthWheelMark", [0, 1.26, -1.5], [0.3, 0.02, 0.6], "hazard_stripes", shadows=False),
        fifth_wheel_guide(),
        box("FenderL", [-1.0, 1.12, -1.9], [0.5, 0.06, 2.3], "steel"),
        box("FenderR", [1.0, 1.12, -1.9], [0.5, 0.06, 2.3], "steel"),
        box("FenderFL", [-1.0, 1.12, FZ], [0.42, 0.06, 1.2], "red_paint"),
        box("FenderFR", [1.0, 1.12, FZ], [0.42, 0.06, 1.2], "red_paint"),
        box("RearBar", [0, 0.85, -3.55], [2.3, 0.15, 0.15], "hazard_stripes"),
        box("TailL", [-1.0, 0.98, -3.63], [0.3, 0.14, 0.03], "tail_red", shadows=False),
        box("TailR", [1.0, 0.98, -3.63], [0.3, 0.14, 0.03], "tail_red", shadows=False),
        box("IndLampRL", [-1.15, 0.98, -3.63], [0.1, 0.14, 0.03], "indicator_amber", shadows=False),
        box("IndLampRR", [1.15, 0.98, -3.63], [0.1, 0.14, 0.03], "indicator_amber", shadows=False),
        lamp("IndicatorRL", [-1.15, 0.98, -3.72], "Point", AMBER_LIGHT, 3, 3),
        lamp("IndicatorRR", [1.15, 0.98, -3.72], "Point", AMBER_LIGHT, 3, 3),
        cab(),
        node("EngineSound", [0, 1.3, 2.6], comps=[{
            "type": "AudioSource", "clip": "audio/engine_idle.wav", "loop": True, "volume": 0.7,
            "spatialBlend": 1, "minDistance": 4, "maxDistance": 90}]),
        node("SoundSus", [0, 1.0, -1.0], comps=[{
            "type": "AudioSource", "spatialBlend": 1, "minDistance": 4, "maxDistance": 80}]),
    ]


def truck():
    wheels = ([wheel_collider("WheelCol" + n, x, z) for n, x, z in FRONT + REAR] +
              [wheel_visual("Wheel" + n, x, z) for n, x, z in FRONT] +
              [wheel_visual("Wheel" + n, x * 1.0, z, True) for n, x, z in REAR])
    root = node("Truck", comps=[
        {"type": "RigidBody", "mass": 7000, "drag": 0.02, "angularDrag": 0.8,
         "automaticCenterOfMass": False, "centerOfMass": [0, 0.75, 0.3]},
        {"type": "CarControllerTruck", "enabled": False,
         "rg": ".", "WColForward": ["WheelCol" + n for n, _, _ in FRONT],
         "WColBack": ["WheelCol" + n for n, _, _ in REAR],
         "wheelsF": ["Wheel" + n for n, _, _ in FRONT], "wheelsB": ["Wheel" + n for n, _, _ in REAR],
         "wheelOffset": 0.1, "wheelRadius": R, "maxSteer": 30, "maxAccel": 1450, "maxBrake": 2500,
         "braking_on_the_go": 1400, "COM": "COM", "startPitch": 1, "minPitch": 0.9, "maxPitch": 1.6,
         "audioSourceCar": "EngineSound", "maxWheelCol": 0.05, "minWheelCol": -0.2,
         "speedWheelCol": 0.15, "suspension": "audio/suspension_motor.wav",
         "suspensionStop": "audio/suspension_stop.wav", "SoundSus": "SoundSus", "horn": "audio/horn.wav",
         # 90 km/h forward, 20 backward
         "topSpeed": 25, "reverseTopSpeed": 5.5, "governorBand": 1},
        {"type": "RoadLoad", "dragArea": 7.0, "rollingResistance": 0.012}],
        children=body() + wheels)
    return {"root": root}


def write(out):
    out.json("truck.json", truck(), **AS_COMPUTED)
