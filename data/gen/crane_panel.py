"""The crane panel: the slew dial, the telescope and luff tracks with their indicators, and one row
of hold buttons per crane motion. Scenes bind the buttons to their crane with
`panel_button_bindings`."""
from driving_hud import help_plate
from shapes import hold_button, image, node, text, ui

FOLDER = "prefabs/ui"

GREEN = "#00FF02"

# Where the panel's artwork (panel_art.png, drawn with the crane) has the slew dial and the tracks
# the telescope and luff indicators run on, in panel pixels from the bottom left.
DIAL = (60, 72)
TELESCOPE_TRACK = (113.6892, 208.3227, 39.8)  # from x, to x, at y
LUFF_TRACK = (270.78, 23.9, 87.3)             # at x, from y, to y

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


# What a yard shows only in crane operation: the panel's dials and buttons and the load display.
# The panel's root stays active, so its own behaviour keeps working out the all-zero flag that
# stowing the hook needs.
SHOWN_IN_CRANE_OPERATION = ["/CranePanel/Indicators", "/CranePanel/Buttons", "/CranePanel/Help",
                            "/LoadDisplay"]
# ... and what it hides then: the driving HUD's key hints, where the crane's take their place.
HIDDEN_IN_CRANE_OPERATION = ["/DrivingHud/Help"]


def row_label(label):
    # A plate behind the label keeps it readable over any scenery.
    return ui("RowLabel", [-84, 0], [100, 26], [image("#141A22C8", "Rounded", raycast=False)],
              anchor=(0.5, 0.5), children=[
                  ui("Text", [0, 0], [0, 0], [text(label, 14, "#FFFFFF", "MiddleCenter",
                                                   font="DejaVuSans-Bold")], fill=True)])


def crane_panel():
    hidden = dict(enabled=False)
    kids = [
        # the artwork carries the dial, the two tracks and their end stops (panel_art below)
        ui("PanelCraneIm", [4, 4], [320, 128],
           [image("#FFFFFF", sprite="prefabs/crane/panel_art.png", raycast=False, **hidden)],
           pivot=(0, 0)),
        ui("PanelCraneRot", list(DIAL), [12, 70], [image(GREEN, "Rounded", raycast=False, **hidden)],
           pivot=(0.5, 0.22)),
        ui("TextRotation", [60, 17], [70, 22], [text("0", 18, align="MiddleCenter", **hidden)]),
        ui("PanelArrowPos1", [TELESCOPE_TRACK[0], TELESCOPE_TRACK[2]], [10, 22],
           [image(GREEN, "Rounded", raycast=False, **hidden)]),
        ui("TextPosition1", [161, 66], [80, 22], [text("0", 18, align="MiddleCenter", **hidden)]),
        ui("PanelArrowPos2", [LUFF_TRACK[0], LUFF_TRACK[1]], [22, 10], [image(GREEN, "Rounded", raycast=False,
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
            row_label(label),
            hold_button(left[0], [10, 0], left[3], anchor=(0.5, 0.5)),
            hold_button(right[0], [80, 0], right[3], anchor=(0.5, 0.5)),
        ])
        buttons.append(row)
    # The hook camera's switch, above the motion rows.
    buttons.append(ui("HookView", [-118, y0 + len(PANEL_ROWS) * 62], [220, 56], anchor=(1, 0), children=[
        row_label("Kamera"),
        hold_button("Toggle", [45, 0], "Kanca", size=(134, 52), anchor=(0.5, 0.5))]))
    panel = {
        "type": "InfoPanelCrane",
        "panelCraneIm": "Indicators/PanelCraneIm", "panelCraneRot": "Indicators/PanelCraneRot",
        "panelArrowPos1": "Indicators/PanelArrowPos1", "panelArrowPos2": "Indicators/PanelArrowPos2",
        "panelCraneImage": "Indicators/PanelCraneImage", "panelCraneBot": "Indicators/PanelCraneBot",
        "rotZ": 0, "speesRotation": 9, "textRotation": "Indicators/TextRotation",
        "textPosition1": "Indicators/TextPosition1", "meterArrowPos1": 0, "arrowPos1": TELESCOPE_TRACK[0],
        "speesArrowPos1": 13.3, "textPosition2": "Indicators/TextPosition2", "meterArrowPos2": 0,
        "arrowPos2": LUFF_TRACK[1], "speesArrowPos2": 5.0, "OnOffHoohIndicator_Bool": True,
        "textStartCrane": "Indicators/TextStartCrane",
    }
    root = node("CranePanel", comps=[{"type": "UiRect", "pivot": [0, 0], "position": [0, 0],
                                      "size": [0, 0], "anchorMax": [1, 1]}, panel],
                children=[node("Indicators", comps=[{"type": "UiRect", "pivot": [0, 0],
                                                     "position": [0, 0], "size": [0, 0],
                                                     "anchorMax": [1, 1]}], children=kids),
                          node("Buttons", comps=[{"type": "UiRect", "pivot": [0, 0],
                                                  "position": [0, 0], "size": [0, 0],
                                                  "anchorMax": [1, 1]}], children=buttons),
                          help_plate("crane")])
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
    out["Buttons/HookView/Toggle"] = {"components": {"Button": {"target": "/HookCamera",
                                                                "onPress": "HookCamera.Toggle"}}}
    return out


def placed(crane):
    """The panel placed in a scene with every button working the crane on the node `crane`."""
    return {"name": "CranePanel", "prefab": "prefabs/ui/crane_panel.json",
            "overrides": panel_button_bindings(crane)}


def write(out):
    out.json("crane_panel.json", crane_panel())
