"""Machines built on the general arm joints and slides: a wheel loader (three-node linkage), a
telescopic handler (luffing boom with self-levelling forks, extending boom, side-shifting
carriage), a two-leaf sliding gate and a lifting barrier. Each machine's joints are set up so
that the behaviour's own axis is the hinge: the loader's and the handler's linkages turn about
local Z, so their arm frames are turned a quarter round to put Z across the machine."""
from shapes import box, collider, cylinder, node

FOLDER = "prefabs/machines"

YELLOW, ORANGE, DARK, STEEL, CHROME, GLASS, TYRE = ("yellow_paint", "red_paint", "rubber", "steel",
                                                   "chrome", "glass", "tyre_black")


def wheel(name, pos, r, w):
    return node(name, pos, [0, 0, 90], children=[cylinder("Tyre", [0, 0, 0], 2 * r, w, TYRE),
                                                  cylinder("Rim", [0, 0, 0], r * 1.1, w + 0.04, STEEL)])


def cab(pos, paint):
    return node("Cab", pos, children=[
        box("Roof", [0, 1.7, 0], [1.5, 0.1, 1.5], paint),
        box("Glass", [0, 0.95, 0], [1.4, 1.4, 1.4], GLASS, shadows=False),
        box("Floor", [0, 0.2, 0], [1.5, 0.12, 1.5], DARK),
        box("Seat", [0, 0.5, -0.2], [0.5, 0.5, 0.5], DARK)])


# ---------------------------------------------------------------- wheel loader -------------

def wheel_loader():
    # ArmFrame: +Z of its children runs across the machine (toward -X), so a turn about local Z
    # raises or lowers the arms in the machine's length-wise plane; +X of the frame points ahead.
    bucket = node("Bucket", [3.0, -1.05, 0], children=[
        box("Back", [-0.1, 0.35, 0], [0.08, 1.0, 2.6], DARK),
        box("Floor", [0.35, -0.12, 0], [0.9, 0.08, 2.6], YELLOW),
        box("SideL", [0.3, 0.3, -1.28], [0.9, 0.9, 0.05], YELLOW),
        box("SideR", [0.3, 0.3, 1.28], [0.9, 0.9, 0.05], YELLOW),
        collider("FloorCol", [0.35, -0.12, 0], [0.9, 0.1, 2.6]),
        collider("BackCol", [-0.1, 0.35, 0], [0.1, 1.0, 2.6])])
    arm = node("Arm", [0, 0, 0], children=[
        box("BeamL", [1.5, -0.52, -0.8], [3.2, 0.3, 0.18], YELLOW, rot=[0, 0, -19.3]),
        box("BeamR", [1.5, -0.52, 0.8], [3.2, 0.3, 0.18], YELLOW, rot=[0, 0, -19.3]),
        box("Cross", [1.8, -0.65, 0], [0.25, 0.25, 1.6], YELLOW),
        bucket])
    lever = node("Lever", [1.6, 0.1, 0], children=[box("Bar", [0, 0, 0], [0.2, 1.0, 0.2], DARK)])
    frame = node("ArmFrame", [0, 2.3, 1.0], [0, -90, 0], children=[arm, lever])
    body = [
        box("Chassis", [0, 1.1, -0.6], [1.9, 0.9, 4.2], YELLOW),
        box("Engine", [0, 1.7, -2.1], [1.7, 1.0, 1.6], YELLOW),
        box("Grille", [0, 1.7, -2.92], [1.5, 0.8, 0.04], DARK),
        cab([0, 1.6, -0.2], YELLOW),
        cylinder("Exhaust", [0.5, 2.7, -2.1], 0.12, 0.8, CHROME),
        collider("BodyCol", [0, 1.3, -0.6], [1.9, 1.5, 4.2]),
        wheel("WheelFL", [-1.05, 0.75, 0.9], 0.75, 0.6), wheel("WheelFR", [1.05, 0.75, 0.9], 0.75, 0.6),
        wheel("WheelRL", [-1.05, 0.75, -1.9], 0.75, 0.6), wheel("WheelRR", [1.05, 0.75, -1.9], 0.75, 0.6),
        frame]
    link = {"type": "RotatePosB", "KeyFOR1": "Digit1", "KeyAB1": "F1", "KeyBAK1": "Digit2",
            "KeyFOR2": "Digit3", "KeyAB2": "F2", "KeyBAK2": "Digit4",
            "Det": "ArmFrame/Lever", "arm": "ArmFrame/Arm", "plate": "ArmFrame/Arm/Bucket",
            "DetSpeed": 15, "armSpeed": 15, "plateSpeed": 30, "minArmAngle": -5, "maxArmAngle": 45,
            "minPlateAngle": -35, "maxPlateAngle": 50, "minDetAngle": -60, "maxDetAngle": 60}
    return {"root": node("WheelLoader", comps=[link], children=body)}


# ---------------------------------------------------------------- telescopic handler -------

def telehandler():
    forks = node("Carriage", [0, 0, 0], children=[
        box("Plate", [0.15, 0.2, 0], [0.1, 0.9, 1.4], DARK),
        node("Shift", children=[
            box("TineL", [0.75, -0.22, -0.4], [1.2, 0.06, 0.14], STEEL),
            box("TineR", [0.75, -0.22, 0.4], [1.2, 0.06, 0.14], STEEL),
            collider("TinesCol", [0.75, -0.22, 0], [1.2, 0.08, 0.95])])])
    inner = node("Inner", [0, 0, 0], children=[
        box("Section", [2.8, 0, 0], [2.8, 0.36, 0.36], ORANGE),
        node("Head", [4.3, 0, 0], children=[forks])])
    boom = node("Boom", [0, 0, 0], children=[
        box("Outer", [1.6, 0, 0], [3.4, 0.46, 0.46], ORANGE),
        inner])
    frame = node("BoomFrame", [0.6, 1.6, -2.0], [0, -90, 0], children=[boom])
    body = [
        box("Chassis", [0, 0.9, 0], [2.1, 0.7, 4.4], ORANGE),
        box("Engine", [0.65, 1.45, -0.7], [0.7, 0.5, 2.4], ORANGE),
        cab([-0.55, 1.1, 0.2], ORANGE),
        collider("BodyCol", [0, 1.0, 0], [2.1, 1.0, 4.4]),
        wheel("WheelFL", [-1.05, 0.6, 1.5], 0.6, 0.5), wheel("WheelFR", [1.05, 0.6, 1.5], 0.6, 0.5),
        wheel("WheelRL", [-1.05, 0.6, -1.5], 0.6, 0.5), wheel("WheelRR", [1.05, 0.6, -1.5], 0.6, 0.5),
        frame]
    # The boom luffs and the carriage turns back by the same angle: the forks stay level.
    luff = {"type": "RotatePosC", "KeyFOR1": "Digit5", "KeyAB1": "F3", "KeyBAK1": "Digit6",
            "KeyFOR2": "Digit7", "KeyAB2": "F4", "KeyBAK2": "Digit8",
            "arm": "BoomFrame/Boom", "plate": "BoomFrame/Boom/Inner/Head/Carriage",
            "armSpeed": 10, "plateSpeed": 20, "minArmAngle": -2, "maxArmAngle": 55,
            "minPlateAngle": -70, "maxPlateAngle": 25}
    extend = {"type": "MovePos", "target": "BoomFrame/Boom/Inner", "speed": 0.5,
              "KeyFOR": "I", "KeyAB": "Z", "KeyBAK": "K", "forwardPos": [2.2, 0, 0], "rearPos": [0, 0, 0]}
    shift = {"type": "moveposyeni", "target": "BoomFrame/Boom/Inner/Head/Carriage/Shift", "speed": 0.25,
             "KeyFOR": "O", "KeyAB": "X", "KeyBAK": "L", "forwardPos": [0, 0, -0.3], "rearPos": [0, 0, 0.3]}
    return {"root": node("Telehandler", comps=[luff, extend, shift], children=body)}


# ---------------------------------------------------------------- gate and barrier ---------

def sliding_gate():
    leaf = lambda name, x: node(name, [x, 0, 0], children=[
        box("Frame", [0, 1.0, 0], [3.0, 2.0, 0.08], STEEL),
        box("Band", [0, 1.0, 0.05], [3.0, 0.15, 0.02], "hazard_stripes", shadows=False),
        collider("Col", [0, 1.0, 0], [3.0, 2.0, 0.1])])
    posts = [box("Post" + s, [x, 1.1, 0], [0.25, 2.2, 0.25], DARK) for s, x in (("L", -3.2), ("R", 3.2))]
    gate = {"type": "MovePos2", "targetB": "LeafR", "target": "LeafL", "speed": 0.8,
            "KeyFOR": "U", "KeyAB": "N", "KeyBAK": "J",
            "forwardPos": [-4.6, 0, 0], "rearPos": [-1.5, 0, 0],
            "forwardPosB": [4.6, 0, 0], "rearPosB": [1.5, 0, 0]}
    return {"root": node("SlidingGate", comps=[gate], children=posts + [leaf("LeafL", -1.5),
                                                                         leaf("LeafR", 1.5)])}


def barrier():
    arm = node("Arm", [0, 1.0, 0], children=[
        box("Pole", [0, 0, -2.0], [0.12, 0.12, 4.0], "white_paint"),
        box("Stripe1", [0, 0, -1.2], [0.13, 0.13, 0.4], "red_paint"),
        box("Stripe2", [0, 0, -2.4], [0.13, 0.13, 0.4], "red_paint"),
        box("Stripe3", [0, 0, -3.6], [0.13, 0.13, 0.4], "red_paint")])
    # The pole points along -Z: its angle grows as it opens (lifts).
    lift = {"type": "RotatePosA", "KeyFOR": "Y", "KeyAB": "B", "KeyBAK": "H", "speed": 45,
            "minValue": 0, "maxValue": 85, "target": "Arm", "myRotAxis": "XAxis"}
    return {"root": node("Barrier", comps=[lift], children=[
        box("Housing", [0, 0.5, 0], [0.4, 1.0, 0.4], "yellow_paint"), arm])}


def write(out):
    out.json("wheel_loader.json", wheel_loader())
    out.json("telehandler.json", telehandler())
    out.json("sliding_gate.json", sliding_gate())
    out.json("barrier.json", barrier())
