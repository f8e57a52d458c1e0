"""The work sites: the backhoe site (a levelled yard with sandbags and blocks, a walled drop bay
whose zone counts three loads, then a parking bay where the backhoe started, and the backhoe
loader with its control panel) and the machine park (a wheel loader, a
telescopic handler, a sliding gate and a barrier, with their buttons)."""
import backhoe
import missions
from shapes import box, collider, hold_button, image, node, shape, text, ui

FOLDER = "scenes"

BAY = [12.5, 0, 0]  # centre of the drop bay, straight ahead of the backhoe


def plane(name, pos, sx, sz, mat):
    return shape(name, pos, [sx, 1, sz], mat, "plane", shadows=False)


def solid(name, pos, size, mat):
    return node(name, pos, children=[box("Look", [0, 0, 0], size, mat), collider("Col", [0, 0, 0], size)])


def ground():
    return node("Ground", children=[
        plane("Grass", [0, 0, 0], 200, 200, "grass"),
        collider("GroundCollider", None, [200, 1, 200], [0, -0.5, 0], friction=0.9),
        plane("Yard", [4, 0.01, 0], 44, 34, "dirt"),
        plane("Road", [-30, 0.012, 0], 10, 120, "asphalt"),
        plane("BayFloor", [BAY[0], 0.02, BAY[2]], 6, 6, "concrete"),
        box("BayMark", [BAY[0] - 3, 0.03, BAY[2]], [0.15, 0.01, 6], "hazard_stripes", shadows=False),
        solid("BayWallBack", [BAY[0] + 3.1, 0.4, BAY[2]], [0.25, 0.8, 6.4], "concrete"),
        solid("BayWallL", [BAY[0], 0.4, BAY[2] - 3.1], [6.4, 0.8, 0.25], "concrete"),
        solid("BayWallR", [BAY[0], 0.4, BAY[2] + 3.1], [6.4, 0.8, 0.25], "concrete"),
        solid("Cabin", [-12, 1.3, 12], [6, 2.6, 2.5], "white_paint"),
        solid("PipeStack", [-10, 0.45, -10], [5, 0.9, 1.2], "steel"),
        solid("Fence", [4, 0.6, -17], [44, 1.2, 0.1], "steel"),
    ])


def load(name, pos, size, mass, mat, kind="box"):
    # Loads are plain bodies: the buckets move them by contact; the bay counts their tag.
    return node(name, pos, tag="kargo2", comps=[
        {"type": "RigidBody", "mass": mass, "drag": 0.05, "angularDrag": 0.3},
        {"type": "BoxCollider", "size": list(size), "friction": 0.8}],
        children=[shape("Look", [0, 0, 0], size, mat, kind)])


def loads():
    return [
        load("Sandbag1", [6, 0.2, 0.0], [0.8, 0.4, 0.5], 120, "wood_crate"),
        load("Sandbag2", [6.2, 0.2, -0.75], [0.8, 0.4, 0.5], 120, "wood_crate"),
        load("Sandbag3", [6.1, 0.2, 0.75], [0.8, 0.4, 0.5], 120, "wood_crate"),
        load("Block1", [7.4, 0.3, 2.5], [0.6, 0.6, 0.6], 220, "concrete"),
        load("Block2", [-4, 0.3, -6], [0.6, 0.6, 0.6], 220, "concrete"),
        load("Block3", [-5, 0.3, -7], [0.6, 0.6, 0.6], 220, "concrete"),
    ]


def camera(pivot, distance, x, y):
    return node("MainCamera", [0, 6, -10], comps=[
        {"type": "Camera", "fieldOfView": 55, "nearClip": 0.2, "farClip": 500, "depth": 1},
        {"type": "AudioSource", "loop": True},
        {"type": "CameraOrbitEx", "target_Car": pivot, "distance": distance, "x": x, "y": y,
         "yMinLi": 2, "yMaxLi": 80}])


SUN = node("Sun", [0, 30, 0], [50, -35, 0], comps=[{
    "type": "Light", "kind": "Directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.15,
    "shadows": True}])
SETTINGS = {"physics": {"fixedStep": 0.02, "solverIterations": 20},
            "render": {"fogStart": 120, "fogEnd": 420}}


QUOTA = 3


def site():
    machine = backhoe.placed("Backhoe", [0, 0.05, 0], 90)
    machine["overrides"] = {"ChassisCol": {"tag": "win"}}  # the finish waits for the machine itself
    # Loads tagged "kargo2" stay where they are set down: the bay keeps what it has counted.
    zone = missions.drop_zone("DropZone", [BAY[0], 0, BAY[2]], (5.6, 5.6), {
        "type": "kargosistem", "kargosayisi": QUOTA, "finish": "/ParkingBay", "gorev": "/ParkingBay"})
    finish = missions.parking_bay("ParkingBay", [-2, 0, 0], (4.5, 9), yaw=90)
    return {
        "settings": SETTINGS,
        "objects": [SUN, ground(), machine] + loads() + [
            zone, finish, camera("/Backhoe/CamPivot", 13, 200, 20), backhoe.placed_panel("/Backhoe"),
            missions.mission_hud("Üç kum torbasını kovayla havuza dök, sonra kazıcıyı park yerine geri sür.",
                                 QUOTA),
            missions.success_panel(3, "/ParkingBay/Trigger"), missions.pause_panel()],
    }


# ---------------------------------------------------------------- machine park -------------

PARK_BUTTONS = [  # group title, behaviour, object, rows of (label, (press, release, text) x2)
    ("Yükleyici", "RotatePosB", "/WheelLoader", [
        ("Kol", ("anakolkaldirbuton", "anakolkaldirdur", "▲"), ("anakolindirbuton", "anakolindirbutondur", "▼")),
        ("Kova", ("onkovakaldirbuton", "onkovakaldirbutondur", "▲"),
                 ("onkovaindirbuton", "onkovaindirbutondur", "▼"))]),
    ("Teleskop", "MovePos", "/Telehandler", [
        ("Uzat", ("birincikoluzaltbuton", "birincikoluzaltbutondur", "►"),
                 ("birincikolkisaltbuton", "birincikolkisaltbutondur", "◄"))]),
    ("Bariyer", "RotatePosA", "/Barrier", [
        ("Bariyer", ("ucacbuton", "ucacbutondur", "Aç"), ("uckapatbuton", "uckapatbutondur", "Kapa"))]),
]


def park_panel():
    groups, y = [], 90
    for title, behaviour, target, rows in reversed(PARK_BUTTONS):
        for label, a, b in reversed(rows):
            kids = [ui("RowLabel", [-84, 0], [96, 20], [text(label, 14, "#DDE3EA", "MiddleRight")],
                       anchor=(0.5, 0.5))]
            for i, (press, release, caption) in enumerate((a, b)):
                btn = hold_button(press, [6 + 70 * i, 0], caption, anchor=(0.5, 0.5))
                btn["components"][2].update({"target": target, "onPress": f"{behaviour}.{press}",
                                             "onRelease": f"{behaviour}.{release}"})
                kids.append(btn)
            groups.append(ui(title + label, [-130, y], [230, 54], anchor=(1, 0), children=kids))
            y += 58
        groups.append(ui(title, [-90, y - 4], [220, 24],
                         [text(title, 16, "#FFD24A", "MiddleCenter", font="DejaVuSans-Bold")],
                         anchor=(1, 0)))
        y += 34
    return node("ParkPanel", comps=[{"type": "UiRect", "pivot": [0, 0], "position": [0, 0],
                                     "size": [0, 0], "anchorMax": [1, 1]}], children=groups)


def park():
    machine = lambda name, pos, yaw: {"name": name, "prefab": f"prefabs/machines/{name.lower()}.json",
                                      "position": pos, "rotation": [0, yaw, 0]}
    return {
        "settings": SETTINGS,
        "objects": [SUN, node("Ground", children=[
            plane("Grass", [0, 0, 0], 200, 200, "grass"),
            collider("GroundCollider", None, [200, 1, 200], [0, -0.5, 0], friction=0.9),
            plane("Yard", [0, 0.01, 0], 40, 30, "concrete"),
            box("Fence", [0, 0.6, 12], [40, 1.2, 0.1], "steel", shadows=False)]),
            node("Centre", [0, 1.5, 0]),
            {"name": "WheelLoader", "prefab": "prefabs/machines/wheel_loader.json",
             "position": [-7, 0, 0], "rotation": [0, 200, 0]},
            machine("Telehandler", [3, 0, -1], 160),
            {"name": "SlidingGate", "prefab": "prefabs/machines/sliding_gate.json", "position": [0, 0, 12]},
            machine("Barrier", [10, 0, 5], 90),
            load("Pallet", [-3.2, 0.25, 4.2], [1.0, 0.5, 1.0], 150, "wood_crate"),
            camera("/Centre", 20, 20, 22), park_panel(),
            missions.mission_hud("Makineleri tuşlarla ve düğmelerle dene; menü için duraklat.", 0,
                                 zone_count=False),
            missions.pause_panel()],
    }


def write(out):
    out.json("backhoe_site.json", site())
    out.json("makine_parki.json", park())
