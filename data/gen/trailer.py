"""The flatbed trailer: deck, side rails and headboard (the first body), the closed box with three
hinged covers (the second body), the landing stand, four wheels and the coupling joint."""
from files import AS_COMPUTED
from shapes import box, box_collider, collider, cylinder, node

FOLDER = "prefabs/vehicles"

R = 0.5
HP = 0.6
AX = [-7.6, -8.9]
WX = 1.0
DECK_Y = 1.55     # deck centre height (0.2 thick: 1.45..1.65)
FRONT, BACK = 1.2, -10.0
L = FRONT - BACK
CZ = (FRONT + BACK) / 2
WHEELS = [("L1", -WX, AX[0]), ("R1", WX, AX[0]), ("L2", -WX, AX[1]), ("R2", WX, AX[1])]


def wheel_collider(name, x, z):
    return node(name, [x, HP, z], comps=[{
        "type": "WheelCollider", "radius": R, "mass": 70, "suspensionDistance": 0.3,
        "suspensionSpring.spring": 140000, "suspensionSpring.damper": 12000,
        "suspensionSpring.targetPosition": 0.5,
        "forwardFriction.stiffness": 1.0, "sidewaysFriction.stiffness": 1.0, "wheelDampingRate": 0.5}])


def wheel_visual(name, x, z):
    # The trailer turns this node as its collider's node plus the spin about X: the tyre's
    # cylinder lies along X inside it.
    return node(name, [x, 0.5, z], children=[
        cylinder("Tyre", [0, 0, 0], 2 * R, 0.62, "tyre_black", "X"),
        cylinder("Rim", [0, 0, 0], 0.55, 0.66, "chrome", "X"),
        cylinder("Bolt", [0, 0.22, 0], 0.08, 0.68, "steel", "X")])


def rails():
    """The first body's stakes and side rails (shown and hidden by the power controller)."""
    stakes = [box("Stake%s%d" % (side, i), [x, DECK_Y + 0.45, z], [0.08, 0.8, 0.08], "yellow_paint")
              for i, z in enumerate([0.6, -1.8, -4.2, -6.6, -9.4])
              for side, x in (("L", -1.2), ("R", 1.2))]
    return node("dop1", children=stakes + [
        collider("RailColL", [-1.2, DECK_Y + 0.3, CZ], [0.1, 0.4, L]),
        collider("RailColR", [1.2, DECK_Y + 0.3, CZ], [0.1, 0.4, L]),
        box("RailL", [-1.2, DECK_Y + 0.3, CZ], [0.08, 0.12, L], "yellow_paint"),
        box("RailR", [1.2, DECK_Y + 0.3, CZ], [0.08, 0.12, L], "yellow_paint")])


def headboard():
    return node("dop2", children=[
        collider("HeadboardCol", [0, DECK_Y + 0.8, FRONT - 0.1], [2.5, 1.4, 0.15]),
        box("Headboard", [0, DECK_Y + 0.8, FRONT - 0.1], [2.5, 1.4, 0.12], "steel"),
        box("HeadboardStripe", [0, DECK_Y + 1.3, FRONT - 0.17], [2.4, 0.2, 0.02], "hazard_stripes",
            shadows=False)])


def flap(name, pos, panel_pos, size, mat="blue_paint"):
    return node(name, pos, children=[
        box("Panel", panel_pos, size, mat),
        collider("Col", panel_pos, size),
        box("Stripe", [panel_pos[0], panel_pos[1] + 0.35, panel_pos[2]],
            [size[0] + 0.01, 0.08, size[2] + 0.01], "white_paint", shadows=False)])


def closed_body():
    """The second body: a front wall and three covers hinged at the deck."""
    top = DECK_Y + 0.1
    return node("trailer2", active=False, comps=[
        {"type": "Trailer2", "cover0": "trailer2/CoverLeft", "cover1": "trailer2/CoverRight",
         "cover2": "trailer2/CoverBack", "angelFB_coverLeft": -95, "angelFB_coverRight": -95,
         "angelFB_coverBack": -95}], children=[
        box("FrontWall", [0, top + 0.7, FRONT - 0.1], [2.5, 1.4, 0.12], "blue_paint"),
        collider("FrontWallCol", [0, top + 0.7, FRONT - 0.1], [2.5, 1.4, 0.15]),
        flap("CoverLeft", [-1.25, top, CZ - 0.05], [0.03, 0.5, 0], [0.06, 1.0, L - 0.3]),
        flap("CoverRight", [1.25, top, CZ - 0.05], [-0.03, 0.5, 0], [0.06, 1.0, L - 0.3]),
        flap("CoverBack", [0, top, BACK], [0, 0.5, 0.03], [2.44, 1.0, 0.06])])


def stand():
    legs = []
    for side, x in (("L", -0.9), ("R", 0.9)):
        legs += [box("Leg" + side, [x, 0.75, 0], [0.14, 1.4, 0.14], "steel"),
                 box("Foot" + side, [x, 0.04, 0], [0.35, 0.06, 0.35], "steel"),
                 collider("LegCol" + side, [x, 0.72, 0], [0.14, 1.44, 0.14])]
    legs.append(box("Brace", [0, 0.9, 0], [1.8, 0.08, 0.08], "steel"))
    return node("Stand", [0, 0, -2.2], children=legs)


def chassis():
    return [
        node("COM", [0, 1.1, -5.2]),
        node("PointTrailer", [0, 1.4, 0]),
        # The kingpin is solid: the truck's fifth-wheel horns guide it and its lock stops it.
        node("Kingpin", [0, 1.34, 0], comps=[box_collider([0.1, 0.2, 0.1])],
             children=[cylinder("Look", [0, 0, 0], 0.12, 0.2, "chrome")]),
        collider("DeckCol", [0, DECK_Y, CZ], [2.5, 0.2, L]),
        # The beams start behind the truck's rear so the tractor slides under the front of the deck.
        collider("BeamCol", [0, 1.3, -5.75], [1.0, 0.3, 7.5]),
        box("Deck", [0, DECK_Y, CZ], [2.5, 0.2, L], "wood_crate"),
        box("SideL", [-1.24, DECK_Y, CZ], [0.04, 0.22, L], "yellow_paint"),
        box("SideR", [1.24, DECK_Y, CZ], [0.04, 0.22, L], "yellow_paint"),
        box("BeamL", [-0.45, 1.3, -5.75], [0.16, 0.3, 7.5], "steel"),
        box("BeamR", [0.45, 1.3, -5.75], [0.16, 0.3, 7.5], "steel"),
        box("Underrun", [0, 0.85, BACK + 0.1], [2.3, 0.15, 0.12], "hazard_stripes"),
        box("TailL", [-1.0, 1.3, BACK - 0.02], [0.35, 0.15, 0.03], "tail_red", shadows=False),
        box("TailR", [1.0, 1.3, BACK - 0.02], [0.35, 0.15, 0.03], "tail_red", shadows=False),
        box("MudguardL", [-1.0, 1.2, (AX[0] + AX[1]) / 2], [0.45, 0.05, 2.5], "steel"),
        box("MudguardR", [1.0, 1.2, (AX[0] + AX[1]) / 2], [0.45, 0.05, 2.5], "steel"),
    ]


def trailer():
    children = (chassis() + [stand(), rails(), headboard(), closed_body()] +
                [wheel_collider("WheelCol" + n, x, z) for n, x, z in WHEELS] +
                [wheel_visual("Wheel" + n, x, z) for n, x, z in WHEELS])
    root = node("Trailer", comps=[
        {"type": "RigidBody", "mass": 3500, "drag": 0.02, "angularDrag": 0.5,
         "automaticCenterOfMass": False, "centerOfMass": [0, 1.1, -5.2]},
        {"type": "AudioSource", "spatialBlend": 1, "minDistance": 3, "maxDistance": 60},
        {"type": "ConfigurableJoint", "anchor": [0, 1.4, 0], "xMotion": "Locked", "yMotion": "Locked",
         "zMotion": "Locked", "angularXMotion": "Free", "angularYMotion": "Free",
         "angularZMotion": "Locked"},
        {"type": "Trailer", "wTransform": ["Wheel" + n for n, _, _ in WHEELS],
         "wCol": ["WheelCol" + n for n, _, _ in WHEELS], "centerOfMass": "COM",
         "pointTrailer": "PointTrailer", "trailerJoint": ".", "standTrailer": "Stand",
         "standTrailer_UP": [0, 0.2, -2.2], "standTrailer_DOWN": [0, 0, -2.2],
         "soundTrailer": ".", "soundTrailer_Clip": "audio/coupling.wav"},
        {"type": "RoadLoad", "dragArea": 2.5, "rollingResistance": 0.012}], children=children)
    return {"root": root}


def write(out):
    out.json("trailer.json", trailer(), **AS_COMPUTED)
