"""The crane yard: the truck crane on a walled paved yard with five loads to lift (one too heavy
to lift far out), its panel and load display, the orbit, cabin and hook cameras, and the engine and
crane power buttons."""
import math

import crane
import crane_panel
import loads
import boundary
from shapes import box, collider, cylinder, image, material, mesh, node, text, ui

FOLDER = "scenes"

GREY, RED, HAZARD, STEEL, LAMP = "boom_grey", "red_paint", "hazard_stripes", "steel", "lamp_crane"


def look(frm, to):
    """Euler angles that turn a camera at `frm` to look at `to` (the menus' cameras use it)."""
    d = [to[i] - frm[i] for i in range(3)]
    n = math.sqrt(sum(c * c for c in d))
    d = [c / n for c in d]
    pitch = math.degrees(math.asin(-d[1]))
    yaw = math.degrees(math.atan2(d[0], d[2]))
    return [round(pitch, 3), round(yaw, 3), 0]


CRANE = "/TruckCrane"
LOADS = [  # root name, prefab, position, yaw
    ("Crate", "crate", [0.25, 0.02, 8.25], 0),
    ("BrickPallet", "bricks", [-6.5, 0.02, 5.0], 20),
    ("SteelBeam", "steel_beam", [-8.0, 0.02, -4.0], 0),
    ("PipeBundle", "pipes", [4.0, 0.02, -11.0], 60),
    ("ConcreteBlock", "concrete_block", [-3.5, 0.02, -9.0], 0),
]
HALF = 45  # m from the middle to the yard's edge


def cameras():
    # The orbit circles the crane; the power controller picks its pivot when the engine starts.
    orbit = node("MainCamera", [19.0, 10.5, 19.0], comps=[
        {"type": "Camera", "fieldOfView": 55, "nearClip": 0.2, "farClip": 700, "depth": 1},
        {"type": "AudioSource"},
        {"type": "CameraOrbitCar", "keyControllerScript": "/Controls", "craneCam": CRANE + "/craneCam",
         "distance": 26, "x": 225, "y": 22}])
    return [orbit, crane.cabin_camera(), crane.hook_camera()]


def messages():
    plate = ui("RecoveryMessage", [0, -150], [520, 40], [image("#141A22D0", "Rounded", raycast=False)],
               anchor=(0.5, 1), active=False, children=[
                   ui("Text", [0, 0], [0, 0], [{**text("", 16, align="MiddleCenter", font="DejaVuSans-Bold"),
                                               "shadow": "#000000B0"}], fill=True)])
    return node("Messages", comps=[{"type": "UiRect", "pivot": [0, 0], "position": [0, 0], "size": [0, 0],
                                    "anchorMax": [1, 1]}], children=[plate])


def yard():
    objs = []
    objs.append(node("Sun", [0, 30, 0], [48, -35, 0], comps=[
        {"type": "Light", "kind": "Directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.15,
         "shadows": True}]))
    objs += cameras()
    ground = node("Ground", children=[
        node("Paving", [0, 0, 0], None, [90, 1, 90], [mesh("plane", "concrete", False)]),
        node("Road", [0, 0.01, 24], None, [90, 1, 9], [mesh("plane", "asphalt", False)]),
        collider("GroundCollider", [0, 0, 0], [90, 0.4, 90], [0, -0.2, 0], friction=0.9),
        box("DropZoneN", [9.6, 0.012, -1.3 + 2.5], [5.2, 0.02, 0.25], HAZARD),
        box("DropZoneS", [9.6, 0.012, -1.3 - 2.5], [5.2, 0.02, 0.25], HAZARD),
        box("DropZoneE", [12.1, 0.012, -1.3], [0.25, 0.02, 5.2], HAZARD),
        box("DropZoneW", [7.1, 0.012, -1.3], [0.25, 0.02, 5.2], HAZARD),
    ])
    objs.append(ground)
    scenery = [
        box("ContainerA", [-14, 1.3, -14], [2.44, 2.6, 6.1], "blue_paint"),
        box("ContainerB", [-14, 3.9, -14], [2.44, 2.6, 6.1], RED),
        box("ContainerC", [-10.8, 1.3, -15], [2.44, 2.6, 6.1], "white_paint"),
        box("Shed", [14, 3, -20], [14, 6, 8], "white_paint"),
        box("ShedRoof", [14, 6.2, -20], [14.4, 0.4, 8.4], "blue_paint"),
        box("ShedDoor", [14, 2.2, -15.98], [5, 4.4, 0.05], GREY),
        box("BarrierA", [-20, 0.45, 6], [0.4, 0.9, 10], HAZARD),
        box("StackA", [-13.0, 0.25, 4.0], [1.2, 0.5, 3.0], "wood_crate"),
    ]
    for i, (x, z) in enumerate([(-18, -4), (18, -12), (-18, 16), (26, 2)]):
        scenery.append(cylinder(f"Pole{i}", [x, 4, z], 0.2, 8, STEEL, "Y"))
    objs.append(node("Scenery", children=scenery + boundary.edge_walls(HALF, 1.2)))
    placed = crane.placed([0, 0.05, 0])
    placed["components"] = [boundary.recovery("TruckCrane", HALF, "/Messages/RecoveryMessage")]
    objs.append(placed)
    # a load's release button shows only while it hangs on the hook: all share the top left corner
    objs += [loads.placed(name, prefab, pos, yaw, [96, -40]) for name, prefab, pos, yaw in LOADS]
    objs.append(crane_panel.placed(CRANE))
    objs.append({"name": "LoadDisplay", "prefab": "prefabs/ui/load_display.json"})
    objs.append({"name": "Instruments", "prefab": "prefabs/ui/instruments.json"})
    objs.append(messages())
    power = {
        "type": "ONOFFTruckCrane", "keyControllerScript": "/Controls",
        "startEngine": "audio/engine_start.wav", "stopEngine": "audio/engine_stop.wav",
        "cameraCranTruck": "/MainCamera", "camCabine": "/CabinCamera", "cameraOrbitCarScript": "/MainCamera",
        "materialCrane": material(LAMP),
        "headlights_Crane": [CRANE + "/Lamps/HeadlightL", CRANE + "/Lamps/HeadlightR"],
        "turnIndicatorCrane": [CRANE + f"/Lamps/Indicator{c}" for c in ["FL", "FR", "BL", "BR"]],
        "carControllerCrane": CRANE, "sound_Crane": CRANE,
        "craneControllerScript": CRANE, "craneController": CRANE,
        "turnIndicatorSound": "audio/indicator_tick.wav",
        "InfoPanelCraneScript": "/CranePanel",
        "headlightsImage": "/Instruments/HeadlightIcon", "turnIndicatorImage": "/Instruments/IndicatorIcon",
    }
    engine_btns = [
        ("EngineButton", [-180, -40], "Motor", "ONOFFTruckCrane.StartCrane", "#2B3440"),
        ("CraneOnButton", [-60, -40], "Vinç Aç", "ONOFFTruckCrane.vincaktif", "#1E6E9E"),
        ("CraneOffButton", [-60, -90], "Vinç Kapat", "ONOFFTruckCrane.vinckapali", "#5A6470"),
    ]
    modes = {"type": "HudModes", "power": "/Controls",
             "craneGroup": crane_panel.SHOWN_IN_CRANE_OPERATION,
             "driveGroup": ["/Instruments"],
             "craneEngineButton": "/Controls/EngineButton", "craneOperationButton": "/Controls/CraneOnButton"}
    objs.append(node("Controls", comps=[{"type": "KeyController"}, power, modes], children=[
        ui(n, p, [112, 42], [image(c, "Rounded"), {"type": "Button", "target": "/Controls",
                                                  "onPress": m}],
           anchor=(1, 1), children=[ui("Label", [0, 0], [0, 0],
                                        [text(t, 17, align="MiddleCenter", font="DejaVuSans-Bold")],
                                        fill=True)])
        for n, p, t, m, c in engine_btns]))
    return crane.watch_loads({"settings": {"physics": {"fixedStep": 0.02, "solverIterations": 20}},
                              "objects": objs})


def write(out):
    out.json("crane_yard.json", yard())
