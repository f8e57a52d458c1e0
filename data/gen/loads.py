"""The loads the crane lifts (crate, brick pallet, steel beam, pipe bundle), each with its sling
points and its attach and detach buttons, and the hook badge they show."""
import math

from files import pixels
from shapes import box, cylinder, image, material, node, text, ui

FOLDER = "prefabs/loads"

DARK, RED, STEEL, CABLE = "rubber", "red_paint", "steel", "cable"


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
             "matLineRen": material(CABLE), "butonac": "Controls/Attach"}
    body = node("Load", comps=[
        {"type": "RigidBody", "mass": mass, "drag": 0.1, "angularDrag": 0.5},
        {"type": "BoxCollider", "size": list(size), "center": [0, sy / 2, 0], "friction": 0.8},
        {"type": "BoxCollider", "isTrigger": True,
         "size": [sx + 0.4, sy + reach_extra, sz + 0.4],
         "center": [0, (sy + reach_extra) / 2 + 0.05, 0]},
        props,
        # a load that falls out of the world comes back where it stood (it may lie any way up)
        {"type": "VehicleRecovery", "minHeight": -5, "tippedTime": 0, "messageText": "Yük geri getirildi"}],
        children=visuals + [
            node("SlingTop", [0, top + sling_height, 0]),
            node("Slings"),
        ] + [node(f"SlingPoint{i + 1}", [x, top, z]) for i, (x, z) in enumerate(corners)])
    return body


def controls(label):
    return node("Controls", children=[
        # below the key hints' plate at the top
        ui("HookIcon", [0, -172], [72, 72], [image("#FFFFFF", sprite="prefabs/loads/hook_icon.png",
                                                   enabled=False, raycast=False)],
           anchor=(0.5, 1)),
        ui("Attach", [0, -250], [150, 56], [image("#1E9E4A", "Rounded"),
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
    # The release button shows only while the load hangs on the hook.
    release = {"type": "DetachButton", "props": "Load", "button": "Controls/Detach"}
    return {"root": node(root_name, comps=[release], children=[load, controls(label)])}


def crate():
    v = [box("Body", [0, 0.55, 0], [1.4, 1.1, 1.4], "wood_crate")]
    for i, (x, z) in enumerate([(-0.66, -0.66), (0.66, -0.66), (0.66, 0.66), (-0.66, 0.66)]):
        v.append(box(f"Post{i}", [x, 0.55, z], [0.1, 1.12, 0.1], "wood_crate"))
    v += [box("BandTop", [0, 1.02, 0], [1.44, 0.08, 1.44], DARK),
          box("BandLow", [0, 0.1, 0], [1.44, 0.08, 1.44], DARK)]
    return with_controls("Crate", load_prefab("crate", "Sandık", 350, [1.4, 1.1, 1.4], v,
                                              reach_extra=0.2), "Sandık")


def bricks():
    v = [box("Pallet", [0, 0.07, 0], [1.2, 0.14, 1.0], "wood_crate"),
         box("Bricks", [0, 0.59, 0], [1.14, 0.9, 0.94], "brick"),
         box("Wrap", [0, 0.8, 0], [1.16, 0.05, 0.96], "glass")]
    return with_controls("BrickPallet", load_prefab("bricks", "Tuğla", 900, [1.2, 1.04, 1.0], v,
                                                    sling_height=1.2), "Tuğla")


def steel_beam():
    v = [box("WebFlange", [0, 0.04, 0], [0.35, 0.08, 6.0], RED),
         box("Web", [0, 0.2, 0], [0.05, 0.32, 6.0], RED),
         box("TopFlange", [0, 0.36, 0], [0.35, 0.08, 6.0], RED),
         box("DunnageA", [0, -0.0, 2.2], [0.5, 0.01, 0.1], "wood_crate")]
    b = load_prefab("beam", "Kiriş", 520, [0.35, 0.4, 6.0], v, reach_extra=0.9, sling_height=2.0,
                    corner_inset=0.02)
    return with_controls("SteelBeam", b, "Kiriş")


def pipes():
    v = [box("Cradle", [0, 0.06, 0], [1.0, 0.12, 3.6], "wood_crate")]
    k = 0
    for row, (n, y) in enumerate([(4, 0.24), (3, 0.48)]):
        for i in range(n):
            x = (i - (n - 1) / 2) * 0.24
            v.append(cylinder(f"Pipe{k}", [x, y, 0], 0.22, 4.0, STEEL, "Z"))
            k += 1
    v += [box("StrapA", [0, 0.36, 1.2], [1.02, 0.5, 0.05], DARK),
          box("StrapB", [0, 0.36, -1.2], [1.02, 0.5, 0.05], DARK)]
    return with_controls("PipeBundle", load_prefab("pipes", "Boru", 640, [1.0, 0.62, 4.0], v,
                                                   sling_height=1.6), "Boru")


def concrete_block():
    """A 5 t block: light enough for the crane on its outriggers close in, too heavy for it far
    out or on its tyres."""
    v = [box("Block", [0, 0.6, 0], [1.6, 1.2, 1.6], "concrete"),
         box("Stripe", [0, 1.0, 0], [1.62, 0.1, 1.62], "hazard_stripes"),
         box("Eye", [0, 1.26, 0], [0.3, 0.12, 0.08], "steel")]
    return with_controls("ConcreteBlock", load_prefab("block", "Blok", 5000, [1.6, 1.2, 1.6], v,
                                                      reach_extra=0.4, sling_height=1.0), "Blok")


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


# The hook of the truck crane placed as /TruckCrane, which the loads of a yard hang on.
HOOK = "/TruckCrane/Superstructure/BoomPivot/Section1/Section2/Section3/Section4/BoomHead/Hook"


def placed(name, prefab, pos, yaw, detach, hook=HOOK):
    """A load placed in a scene: where it stands, the hook it hangs on, and where its detach
    button sits (shown only while the load hangs on the hook)."""
    return {"name": name, "prefab": f"prefabs/loads/{prefab}.json", "overrides": {
        "Load": {"position": pos, "rotation": [0, yaw, 0],
                 "components": {"Props": {"keyControllerScript": "/Controls", "hookCraneR": hook}}},
        "Controls/Detach": {"components": {"UiRect": {"position": list(detach)}}}}}


def write(out):
    out.json("crate.json", crate())
    out.json("bricks.json", bricks())
    out.json("steel_beam.json", steel_beam())
    out.json("pipes.json", pipes())
    out.json("concrete_block.json", concrete_block())
    out.png("hook_icon.png", 64, 64, pixels(64, 64, hook_icon))
