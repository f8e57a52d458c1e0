"""The forklift levels: "depo", a warehouse yard with pallet racks, and "aktarma", a yard cut in
two by a loading pit that only the moving shuttle deck crosses. One pallet at a time waits at a
spawn point; the finish target shows at another once it is lifted."""
import missions
from mission_ui import BLUE, BOLD, GOLD, GREEN, GREY, button, dim, panel, root_ui, ui
from shapes import box, collider, cylinder, node, shape, text

FOLDER = "scenes"

CONCRETE, HAZARD, STEEL, MAST = "concrete", "hazard_stripes", "steel", "boom_grey"
PALLETS = ["prefabs/forklift/pallet_bricks.json", "prefabs/forklift/pallet_crate.json",
           "prefabs/forklift/pallet_drums.json"]


def sun():
    return node("Sun", [0, 30, 0], [50, -30, 0], comps=[{
        "type": "Light", "kind": "Directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.15,
        "shadows": True}])


def plane(name, pos, sx, sz, mat):
    return shape(name, pos, [sx, 1, sz], mat, "plane", shadows=False)


def solid(name, pos, size, mat, rot=None):
    """A static block: its look and a collider of the same size."""
    return node(name, pos, rot, children=[shape("Look", [0, 0, 0], size, mat),
                                          collider("Col", [0, 0, 0], size)])


def rack(name, pos, yaw, bays=3, levels=3, stocked=()):
    """A pallet rack along its own X: uprights, beams at each level above the floor, and static
    pallets on some upper places. The floor places stay free for loads to spawn in."""
    bay, depth, step = 1.5, 1.2, 1.35
    parts = []
    for i in range(bays + 1):
        x = -bays * bay / 2 + i * bay
        for z in (-depth / 2, depth / 2):
            parts.append(box("Upright%d%s" % (i, "F" if z > 0 else "B"), [x, levels * step / 2, z],
                             [0.08, levels * step, 0.08], "blue_paint"))
        parts.append(collider("UprightCol%d" % i, [x, levels * step / 2, 0], [0.1, levels * step, depth + 0.1]))
    for lv in range(1, levels):
        y = lv * step
        for z in (-depth / 2, depth / 2):
            parts.append(box("Beam%d%s" % (lv, "F" if z > 0 else "B"), [0, y, z], [bays * bay, 0.1, 0.06],
                             "red_paint"))
        parts.append(collider("ShelfCol%d" % lv, [0, y + 0.03, 0], [bays * bay, 0.06, depth]))
        for i in range(bays):
            if (lv, i) in stocked:
                x = -bays * bay / 2 + (i + 0.5) * bay
                parts.append(box("Stock%d%d" % (lv, i), [x, y + 0.5, 0], [1.0, 0.8, 1.0], "wood_crate"))
    return node(name, pos, [0, yaw, 0], children=parts)


def spawn_points(points):
    return node("SpawnPoints", children=[node("Spawn%d" % i, [x, 0.02, z], [0, yaw, 0])
                                         for i, (x, z, yaw) in enumerate(points)])


def finish_target():
    """The one finish target: a painted pad that turns green with a load on it, its trigger, and
    the delivery zone inside it."""
    rim = [box("Rim" + n, p, s, "target", shadows=False)
           for n, p, s in [("N", [0, 0.03, 1.35], [2.8, 0.04, 0.1]), ("S", [0, 0.03, -1.35], [2.8, 0.04, 0.1]),
                           ("E", [1.35, 0.03, 0], [0.1, 0.04, 2.8]), ("W", [-1.35, 0.03, 0], [0.1, 0.04, 2.8])]]
    pad = shape("Pad", [0, 0.02, 0], [2.6, 0.02, 2.6], "target", shadows=False)
    beacon = cylinder("Beacon", [0, 2.5, 0], 0.2, 5, "target", shadows=False)
    parts = [pad] + rim + [beacon]
    renderers = ["/FinishTarget/" + p["name"] for p in parts]
    return node("FinishTarget", [0, 0, 0], tag="Finish", comps=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2.8, 1.6, 2.8], "center": [0, 0.8, 0]},
        {"type": "targetChangeColor", "_rend": renderers}],
        children=parts + [node("Zone", comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [2.2, 1.4, 2.2], "center": [0, 0.7, 0]},
            {"type": "cargoFinish"}])])


def delivery(points):
    return node("Delivery", comps=[{
        "type": "SpawnCargoRandom", "spawnPoints": ["/SpawnPoints/Spawn%d" % i for i in range(len(points))],
        "cargoPrefabs": PALLETS, "finishPrefabs": "/FinishTarget"}])


def forklift(pos, yaw):
    return {"name": "Forklift", "prefab": "prefabs/forklift/forklift.json", "position": pos,
            "rotation": [0, yaw, 0],
            "overrides": {"Arrow": {"components": {"arrowDirection": {"target": "/FinishTarget"}}}}}


def camera():
    return node("MainCamera", [0, 8, -10], comps=[
        {"type": "Camera", "fieldOfView": 55, "nearClip": 0.2, "farClip": 500, "depth": 1},
        {"type": "AudioSource"},
        {"type": "CameraOrbitEx", "target_Car": "/Forklift/CameraPivot", "distance": 9, "x": 30,
         "y": 32, "xSpeed": 0, "ySpeed": 0, "yMinLi": 5, "yMaxLi": 80}])


GM = missions.GM  # the level's manager lives on its pause panel, as in every level


def delivery_hud(start_time):
    """The delivered-load counter, the countdown of the timed mode and the game-over panel."""
    counter = panel("CargoPlate", [210, -36], [230, 52], anchor=(0.5, 1), children=[
        ui("Title", [-36, 0], [140, 40], [text("Teslim edilen", 17)]),
        ui("Count", [72, 0], [60, 40], [text("0", 26, GOLD, font=BOLD)])])
    countdown = panel("Countdown", [-110, -36], [180, 52], anchor=(1, 1), comps=[
        {"type": "TimerScript", "TimerValue": start_time, "txtTimer": "/DeliveryHud/Countdown/Value",
         "_gamemanager": GM}], children=[
        ui("Caption", [-52, 0], [60, 40], [text("S\u00fcre", 16)]),
        ui("Value", [24, 0], [110, 40], [text("", 24, font=BOLD)])])
    card = panel("Card", [0, 0], [440, 330], children=[
        ui("Heading", [0, 118], [400, 50], [text("S\u00fcre Doldu", 34, GOLD, font=BOLD)]),
        ui("LoadsLabel", [-70, 50], [220, 40], [text("Ta\u015f\u0131nan y\u00fck", 22)]),
        ui("Loads", [120, 50], [120, 40], [text("0", 28, font=BOLD)]),
        ui("MoneyLabel", [-70, 0], [220, 40], [text("Kazan\u00e7", 22)]),
        ui("Money", [120, 0], [120, 40], [text("0", 28, GREEN, font=BOLD)]),
        button("Restart", [-110, -100], [200, 56], "Tekrar", BLUE, GM, "GameManager.Restart"),
        button("Menu", [110, -100], [200, 56], "Men\u00fc", GREY, GM, "GameManager.BackToMenu")])
    return root_ui("DeliveryHud", [counter, countdown, dim("GameOver", [card], active=False)])


def manager():
    """The pause panel with the manager, told where the counter and the game-over panel are."""
    return missions.pause_panel({"panelGameOver": "/DeliveryHud/GameOver",
                                 "txtCollected": "/DeliveryHud/GameOver/Card/Loads",
                                 "txtMoney": "/DeliveryHud/GameOver/Card/Money",
                                 "cargo": "/DeliveryHud/CargoPlate/Count", "moneyForOneCargo": 150})


def level(objects, points, start, yaw, start_time, goal):
    return {
        "settings": {"physics": {"fixedStep": 0.02, "solverIterations": 20},
                     "render": {"fogStart": 90, "fogEnd": 300}},
        "objects": [sun()] + objects + [spawn_points(points), finish_target(), delivery(points),
                                        forklift(start, yaw), camera(),
                                        {"name": "ForkHud", "prefab": "prefabs/forklift/fork_hud.json"},
                                        missions.mission_hud(goal, 0, zone_count=False),
                                        delivery_hud(start_time), manager()],
    }


# ------------------------------------------------------------------ the warehouse yard --------

# Floor places of the racks inside the hall and open places in the yard.
DEPO_POINTS = [(-5.5, 3.4, 180), (4.5, 3.4, 180), (-8.0, 3.4, 180), (8.5, 3.4, 180),
               (-8.0, -12.0, 0), (8.0, -12.0, 0), (-8.0, -1.5, 0)]


def depo():
    ground = node("Ground", children=[
        plane("Yard", [0, 0, 0], 90, 90, CONCRETE),
        collider("GroundCollider", None, [90, 1, 90], [0, -0.5, 0], friction=0.9),
        plane("Road", [0, 0.01, -30], 90, 8, "asphalt"),
    ] + [box("Lane%d" % i, [x, 0.012, -4], [0.12, 0.01, 24], "white_paint", shadows=False)
         for i, x in enumerate([-12.5, 12.5])]
      + [box("Bay%d" % i, [x, 0.012, 3.4], [2.0, 0.01, 0.1], "white_paint", shadows=False)
         for i, (x, _, _) in enumerate(DEPO_POINTS[:4])])
    hall = node("Hall", children=[
        solid("BackWall", [0, 3.0, 10.5], [30, 6, 0.3], "brick"),
        solid("WallW", [-15, 3.0, 3.5], [0.3, 6, 14], "brick"),
        solid("WallE", [15, 3.0, 3.5], [0.3, 6, 14], "brick"),
        box("Roof", [0, 6.2, 3.5], [30.6, 0.25, 14.4], STEEL),
    ] + [cylinder("Column%d" % i, [x, 3.0, -3.3], 0.3, 6, MAST) for i, x in enumerate([-14.6, -2.2, 2.2, 14.6])]
      + [node("HallLamp%d" % i, [x, 5.8, 3.0], [90, 0, 0], comps=[
          {"type": "Light", "kind": "Spot", "color": [1, 0.97, 0.9, 1], "intensity": 2.2, "range": 14,
           "spotAngle": 80}]) for i, x in enumerate([-8, 0, 8])])
    racks = node("Racks", children=[
        rack("RackW", [-6.75, 0, 5.4], 0, stocked={(1, 0), (1, 2), (2, 1)}),
        rack("RackE", [6.75, 0, 5.4], 0, stocked={(1, 1), (2, 0), (2, 2)}),
        rack("RackBack", [0, 0, 9.2], 0, bays=5, levels=3, stocked={(1, 0), (1, 3), (2, 2), (2, 4)}),
    ])
    yard = node("Yard", children=[
        solid("ContainerA", [-18, 1.3, -12], [2.44, 2.6, 6.1], "blue_paint"),
        solid("ContainerB", [-18, 3.9, -12], [2.44, 2.6, 6.1], "red_paint"),
        solid("ContainerC", [18, 1.3, -10], [2.44, 2.6, 6.1], "white_paint"),
        solid("PalletStack", [14, 0.4, -18], [1.2, 0.8, 1.2], "wood_crate"),
        solid("BarrierS", [0, 0.45, -22], [20, 0.9, 0.4], HAZARD),
        solid("Office", [-22, 1.6, -20], [6, 3.2, 4], "white_paint"),
    ])
    return level([ground, hall, racks, yard], DEPO_POINTS, [-8, 0.05, -18.5], 0, 75,
                 "Paleti \u00e7atalla kald\u0131r, okun g\u00f6sterdi\u011fi hedefe b\u0131rak.")


# ------------------------------------------------------------------ the shuttle yard ----------

PIT_X, LANE_Z, DECK_X, DECK_Z, PIT_DEPTH = 5.0, 2.3, 5.0, 4.4, 1.5
AKTARMA_POINTS = [(-12.0, 8.0, 90), (-14.0, -6.0, 90), (-9.0, -14.0, 0),
                  (12.0, 9.0, 270), (14.0, -5.0, 270), (9.0, -14.0, 0)]


def shuttle():
    """The deck that carries what stands on it over the pit: it waits at each edge, then slides
    across to the other."""
    end_x = PIT_X - DECK_X / 2
    deck = node("Deck", [-end_x, -0.15, 0], comps=[
        {"type": "RigidBody", "mass": 8000, "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": [DECK_X, 0.3, DECK_Z], "friction": 0.9},
        {"type": "BoxCollider", "size": [DECK_X, 0.3, 0.15], "center": [0, 0.3, DECK_Z / 2 - 0.075]},
        {"type": "BoxCollider", "size": [DECK_X, 0.3, 0.15], "center": [0, 0.3, -DECK_Z / 2 + 0.075]}],
        children=[
            shape("Plate", [0, 0, 0], [DECK_X, 0.3, DECK_Z], STEEL),
            box("CurbN", [0, 0.3, DECK_Z / 2 - 0.075], [DECK_X, 0.3, 0.15], HAZARD),
            box("CurbS", [0, 0.3, -DECK_Z / 2 + 0.075], [DECK_X, 0.3, 0.15], HAZARD),
            box("EdgeW", [-DECK_X / 2 + 0.05, 0.155, 0], [0.1, 0.01, DECK_Z - 0.3], "indicator_amber", shadows=False),
            box("EdgeE", [DECK_X / 2 - 0.05, 0.155, 0], [0.1, 0.01, DECK_Z - 0.3], "indicator_amber", shadows=False)])
    return node("Shuttle", comps=[
        {"type": "MovingPlatform", "platformMesh": "box", "platform": "/Shuttle/Deck",
         "startPos": "/Shuttle/WestEnd", "endPos": "/Shuttle/EastEnd", "platformSpeed": 1.5,
         "timerDown": 6}],
        children=[deck, node("WestEnd", [-end_x, -0.15, 0]), node("EastEnd", [end_x, -0.15, 0])])


def aktarma():
    half = 20.0
    side = (half - PIT_X)
    ground = node("Ground", children=[
        plane("YardW", [-(PIT_X + side / 2), 0, 0], side, 2 * half, CONCRETE),
        plane("YardE", [PIT_X + side / 2, 0, 0], side, 2 * half, CONCRETE),
        plane("PitFloor", [0, -PIT_DEPTH, 0], 2 * PIT_X, 2 * half, "dirt"),
        collider("GroundW", [-(PIT_X + side / 2), -0.5, 0], [side, 1, 2 * half], friction=0.9),
        collider("GroundE", [PIT_X + side / 2, -0.5, 0], [side, 1, 2 * half], friction=0.9),
        collider("PitBottom", [0, -PIT_DEPTH - 0.5, 0], [2 * PIT_X, 1, 2 * half]),
        shape("PitWallW", [-PIT_X - 0.05, -PIT_DEPTH / 2, 0], [0.1, PIT_DEPTH, 2 * half], CONCRETE),
        shape("PitWallE", [PIT_X + 0.05, -PIT_DEPTH / 2, 0], [0.1, PIT_DEPTH, 2 * half], CONCRETE),
        box("EdgeMarkW", [-PIT_X - 0.2, 0.012, 0], [0.3, 0.01, 2 * LANE_Z], HAZARD, shadows=False),
        box("EdgeMarkE", [PIT_X + 0.2, 0.012, 0], [0.3, 0.01, 2 * LANE_Z], HAZARD, shadows=False),
    ])
    # Rails keep machines out of the pit everywhere but the shuttle's lane.
    rail_len = half - LANE_Z
    rails = []
    for sx, n in ((-1, "W"), (1, "E")):
        for sz, m in ((-1, "S"), (1, "N")):
            rails.append(solid("Rail" + n + m, [sx * (PIT_X + 0.1), 0.5, sz * (LANE_Z + rail_len / 2)],
                               [0.15, 1.0, rail_len], "yellow_paint"))
    fence = [solid("Fence" + n, p, s, STEEL) for n, p, s in [
        ("N", [0, 1.0, half], [2 * half, 2, 0.2]), ("S", [0, 1.0, -half], [2 * half, 2, 0.2]),
        ("W", [-half, 1.0, 0], [0.2, 2, 2 * half]), ("E", [half, 1.0, 0], [0.2, 2, 2 * half])]]
    scenery = node("Scenery", children=rails + fence + [
        solid("ShedW", [-15, 2.0, 15], [8, 4, 6], "brick"),
        solid("ContainerE", [15, 1.3, 15], [6.1, 2.6, 2.44], "blue_paint"),
        solid("PalletStackE", [16.5, 0.4, 0], [1.2, 0.8, 1.2], "wood_crate"),
    ] + [node("Lamppost%d" % i, [x, 0, z], children=[
        cylinder("Pole", [0, 3, 0], 0.16, 6, STEEL),
        node("Lamp", [0, 6, 0], [90, 0, 0], comps=[{"type": "Light", "kind": "Spot", "color": [1, 0.96, 0.85, 1],
                                                     "intensity": 1.6, "range": 12, "spotAngle": 90}])])
        for i, (x, z) in enumerate([(-PIT_X - 1, LANE_Z + 1), (PIT_X + 1, -LANE_Z - 1)])])
    return level([ground, scenery, shuttle()], AKTARMA_POINTS, [-10, 0.05, 0], 90, 90,
                 "\u00c7ukuru ge\u00e7en platformla paleti hedefe ta\u015f\u0131.")


def write(out):
    out.json("depo.json", depo())
    out.json("aktarma.json", aktarma())
