"""The free yard "serbest": roads, a loading area and obstacles, the truck with its trailer, the
truck crane with cab doors, four loads, the orbit and cabin cameras, the driving HUD and the crane
panel."""
import crane
import crane_panel
import loads
import boundary
from files import AS_COMPUTED
from shapes import box, collider, cylinder, material, node, shape
from truck import cabin

FOLDER = "scenes"


def plane(name, pos, sx, sz, mat):
    return shape(name, pos, [sx, 1, sz], mat, "plane", shadows=False)


def solid(name, pos, size, mat, rot=None, kind="box"):
    # A static obstacle: the look and a box collider of the same size.
    return node(name, pos, rot, children=[
        shape("Look", [0, 0, 0], size, mat, kind),
        collider("Col", [0, 0, 0], size)])


def ground():
    edges = (("N", 0, 9, [10, 0.02, 0.3]), ("S", 0, -9, [10, 0.02, 0.3]),
             ("W", -5, 0, [0.3, 0.02, 18]), ("E", 5, 0, [0.3, 0.02, 18]))
    return node("Ground", children=[
        plane("Grass", [0, 0, 0], 2 * HALF, 2 * HALF, "grass"),
        collider("GroundCollider", None, [2 * HALF, 1, 2 * HALF], [0, -0.5, 0], friction=0.9),
        plane("MainRoad", [0, 0.01, 10], 12, 180, "asphalt"),
        plane("CrossRoad", [10, 0.011, 60], 140, 10, "asphalt"),
        plane("YardApron", [-22, 0.012, 2], 26, 40, "concrete"),
        plane("LoadingArea", [-26, 0.014, 4], 10, 18, "dirt"),
        plane("ParkingPad", [22, 0.012, -24], 22, 16, "concrete"),
    ] + [box("Dash%d" % i, [0, 0.02, -70 + i * 8], [0.18, 0.01, 3.5], "white_paint", shadows=False)
         for i in range(22)]
      + [box("LoadingEdge%s" % s, [-26 + dx, 0.025, 4 + dz], sz, "hazard_stripes", shadows=False)
         for s, dx, dz, sz in edges])


HALF = 200  # m from the middle to the yard's edge


MESSAGE = "/DrivingHud/RecoveryMessage"


def scenery():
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
    cones = [node("Cone%d" % i, [x, 0.35, z], children=[
        cylinder("Look", [0, 0, 0], 0.4, 0.7, "red_paint"),
        cylinder("Band", [0, 0.1, 0], 0.42, 0.1, "white_paint"),
        collider("Col", [0, 0, 0], [0.4, 0.7, 0.4])])
        for i, (x, z) in enumerate([(5.5, -14), (5.5, -18), (5.5, -22), (-9, 16), (-9, 20), (-9, -8)])]
    lamps = [node("Lamppost%d" % i, [8.5, 0, z], children=[
        cylinder("Pole", [0, 3.5, 0], 0.2, 7, "steel"),
        box("Head", [-0.8, 7.0, 0], [1.8, 0.15, 0.4], "steel"),
        collider("Col", [0, 3.5, 0], [0.25, 7, 0.25])])
        for i, z in enumerate([-50, -20, 10, 40])]
    return node("Scenery", children=obstacles + cones + lamps + boundary.edge_walls(HALF, 1.6))


def crane_door(side, x):
    # The carrier's cab gets doors with vent windows that open like the truck's.
    return node("CabDoor" + side, [x, 1.6, 5.05], children=[
        box("Panel", [0, 0.35, -0.5], [0.05, 0.7, 1.0], "yellow_paint"),
        box("Handle", [0.03 if x > 0 else -0.03, 0.45, -0.85], [0.03, 0.05, 0.16], "chrome"),
        node("Window" + side, [0, 0.7, 0], children=[
            box("Glass", [0, 0.25, -0.45], [0.04, 0.48, 0.9], "glass", shadows=False)])])


def machines():
    truck = {"name": "Truck", "prefab": "prefabs/vehicles/truck.json", "position": [0, 0.02, 4],
             "overrides": {"": {"components": {"CarControllerTruck": {"keyControllerScript": "/Controls"}}}},
             "components": [boundary.recovery("Truck", HALF, MESSAGE, ["/Trailer"])]}
    trailer = {"name": "Trailer", "prefab": "prefabs/vehicles/trailer.json", "position": [0, 0.0, -8],
               "overrides": {"": {"components": {"Trailer": {
                   "keyControllerScript": "/Controls", "oNOFFTruckCraneScript": "/Controls",
                   "iconPoint": "/DrivingHud/HitchIcon", "pointTruck": "/Truck/PointTruck",
                   "truck": "/Truck"}}},
                   "trailer2": {"components": {"Trailer2": {"keyControllerScript": "/Controls"}}}},
               "components": [boundary.recovery("Trailer", HALF, MESSAGE)]}
    truck_crane = crane.placed([-14, 0.05, 2])
    truck_crane["components"] = [cabin("/TruckCrane/CabDoorLeft", "/TruckCrane/CabDoorRight"),
                                 boundary.recovery("TruckCrane", HALF, MESSAGE)]
    truck_crane["children"] = [crane_door("Left", -1.28), crane_door("Right", 1.28)]
    return [truck, trailer, truck_crane]


def cameras():
    # Behind whichever vehicle is driven; Q and E turn the view round it a quarter at a time.
    chase = node("MainCamera", [0, 8, -12], comps=[
        {"type": "Camera", "fieldOfView": 55, "nearClip": 0.2, "farClip": 700, "depth": 1},
        {"type": "AudioSource", "loop": True},
        {"type": "Rotate90Degrees", "distance": 15, "height": 5, "heightDamping": 3, "lookAtHeight": 1.8,
         "rotationSnapTime": 0.35, "targetObject": "/Truck/truckCam", "_camera": "/MainCamera"},
        {"type": "ChaseTarget", "chase": "/MainCamera", "truckPivot": "/Truck/truckCam",
         "cranePivot": "/TruckCrane/craneCam"}])
    return [chase, crane.cabin_camera(), crane.hook_camera()]


def controls():
    T = "/Truck/"
    C = "/TruckCrane/Lamps/"
    return node("Controls", comps=[{"type": "KeyController"}, {
        "type": "ONOFFTruckCrane", "keyControllerScript": "/Controls",
        "startEngine": "audio/engine_start.wav", "stopEngine": "audio/engine_stop.wav",
        "cameraCranTruck": "/MainCamera", "camCabine": "/CabinCamera", "cameraOrbitCarScript": "/MainCamera",
        "materialTruck": material("lamp_truck"),
        "headlights_Truck": [T + "Cab/HeadlightL", T + "Cab/HeadlightR"],
        "turnIndicatorTruck": [T + "Cab/IndicatorFL", T + "Cab/IndicatorFR", T + "IndicatorRL",
                               T + "IndicatorRR"],
        "carControllerTruck": "/Truck", "sound_Truck": T + "EngineSound", "com1": T + "com1",
        "dop1": "/Trailer/dop1", "dop2": "/Trailer/dop2", "trailer2": "/Trailer/trailer2",
        "trailerTruck": "/Trailer",
        "trailer2Image": "/DrivingHud/Trailer2Image", "iconFrame": "/DrivingHud/IconFrame",
        "materialCrane": material("lamp_crane"),
        "headlights_Crane": [C + "HeadlightL", C + "HeadlightR"],
        "turnIndicatorCrane": [C + "IndicatorFL", C + "IndicatorFR", C + "IndicatorBL", C + "IndicatorBR"],
        "carControllerCrane": "/TruckCrane", "sound_Crane": "/TruckCrane",
        "craneControllerScript": "/TruckCrane",
        "headlightsImage": "/DrivingHud/Instruments/HeadlightIcon",
        "turnIndicatorImage": "/DrivingHud/Instruments/IndicatorIcon",
        "turnIndicatorSound": "audio/indicator_tick.wav", "craneController": "/TruckCrane",
        "InfoPanelCraneScript": "/CranePanel"},
        {"type": "HudModes", "power": "/Controls", "craneGroup": crane_panel.SHOWN_IN_CRANE_OPERATION,
         "offCraneGroup": crane_panel.HIDDEN_IN_CRANE_OPERATION,
         "driveGroup": ["/DrivingHud/Instruments"],
         "truckEngineButton": "/DrivingHud/Engines/TruckEngine",
         "craneEngineButton": "/DrivingHud/Engines/CraneEngine",
         "craneOperationButton": "/DrivingHud/Engines/CraneOn"},
        {"type": "CouplingGuide", "trailerScript": "/Trailer", "readout": "/DrivingHud/CouplingGuide/Text",
         "plate": "/DrivingHud/CouplingGuide"}])


LOADS = [  # root name, prefab, position, yaw
    ("Crate", "crate", [-24, 0.02, -1], 0),
    ("BrickPallet", "bricks", [-28, 0.02, 2], 0),
    ("SteelBeam", "steel_beam", [-26, 0.02, 8], 90),
    ("PipeBundle", "pipes", [-25, 0.02, 11], 90),
]


def serbest():
    yard_loads = [loads.placed(name, prefab, pos, yaw, (96, -40)) for name, prefab, pos, yaw in LOADS]
    sun = node("Sun", [0, 30, 0], [50, -35, 0], comps=[{
        "type": "Light", "kind": "Directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.15,
        "shadows": True}])
    return crane.watch_loads({
        "settings": {
            "physics": {"fixedStep": 0.02, "solverIterations": 20},
            "render": {"fogStart": 120, "fogEnd": 420},
        },
        "objects": [sun, controls(), ground(), scenery()] + machines() + yard_loads + cameras() + [
            {"name": "DrivingHud", "prefab": "prefabs/ui/driving_hud.json"},
            crane_panel.placed("/TruckCrane"),
            {"name": "LoadDisplay", "prefab": "prefabs/ui/load_display.json"},
        ],
    })


def write(out):
    out.json("serbest.json", serbest(), **AS_COMPUTED)
