"""The crane panel: the slew dial, the telescope and luff tracks with their indicators, and one row
of hold buttons per crane motion. Scenes bind the buttons to their crane with
`panel_button_bindings`."""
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
            ui("RowLabel", [-82, 0], [100, 20], [text(label, 14, "#DDE3EA", "MiddleRight")],
               anchor=(0.5, 0.5)),
            hold_button(left[0], [10, 0], left[3], anchor=(0.5, 0.5)),
            hold_button(right[0], [80, 0], right[3], anchor=(0.5, 0.5)),
        ])
        buttons.append(row)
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
                                                  "anchorMax": [1, 1]}], children=buttons)])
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
    return out


def placed(crane):
    """The panel placed in a scene with every button working the crane on the node `crane`."""
    return {"name": "CranePanel", "prefab": "prefabs/ui/crane_panel.json",
            "overrides": panel_button_bindings(crane)}


def write(out):
    out.json("crane_panel.json", crane_panel())
