"""The missions' on-screen pieces: buttons, switches, panels and the animations of the menus and
overlays (data/ui/*.json, run by an Animator). Canvas: 1280×720, origin bottom left."""
import shapes
from shapes import image, node, text

FOLDER = "ui"
MENU_PANELS, OVERLAY_FADE, PANEL_POP = "ui/menu_panels.json", "ui/overlay_fade.json", "ui/panel_pop.json"


def ui(name, pos, size, comps=None, children=None, pivot=(0.5, 0.5), active=None,
       anchor=(0.5, 0.5), fill=False):
    """An element placed from its parent's centre unless anchored elsewhere."""
    return shapes.ui(name, pos, size, comps, children, pivot, active, anchor, fill)


PANEL = "#1B2330E6"      # panels over the 3D view
BLUE, GREEN, RED, GREY, GOLD = "#1F6FA8", "#1E9E4A", "#A8321F", "#5A6270", "#FFD23F"
BOLD = "DejaVuSans-Bold"
SHADOW = "#000000A0"


def label(s, size=24, color="#FFFFFF", align="MiddleCenter", font=BOLD, name="Label"):
    t = text(s, size, color, align=align, font=font)
    t["shadow"] = SHADOW
    return ui(name, [0, 0], [0, 0], [t], fill=True)


def button(name, pos, size, caption, color, target, on_click, arg=None, anchor=(0.5, 0.5),
           on_press=None, press_arg=None, font_size=24):
    b = {"type": "Button", "target": target, "onClick": on_click}
    if arg is not None: b["onClickArg"] = arg
    if on_press: b["onPress"] = on_press
    if press_arg is not None: b["onPressArg"] = press_arg
    return ui(name, pos, size, [image(color, "Rounded"), b], anchor=anchor,
              children=[label(caption, font_size)])


def toggle(name, pos, caption, target, on_changed, parent, anchor=(0.5, 0.5)):
    """A labelled switch under the object at path parent: the box shows a check while on."""
    return ui(name, pos, [300, 52], [image("#00000000", raycast=True),
                                     {"type": "Toggle", "isOn": True, "graphic": f"{parent}/{name}/Box/Check",
                                      "target": target, "onValueChanged": on_changed}],
              anchor=anchor, children=[
                  ui("Box", [-120, 0], [44, 44], [image("#F2F2F2", "Rounded")], children=[
                      ui("Check", [0, 0], [28, 28], [image(GREEN, "Rounded", raycast=False)])]),
                  ui("Caption", [40, 0], [200, 44], [text(caption, 26, align="MiddleLeft",
                                                          font=BOLD)])])


def panel(name, pos, size, children, anchor=(0.5, 0.5), color=PANEL, active=None, comps=None):
    return ui(name, pos, size, [image(color, "Rounded")] + (comps or []), anchor=anchor,
              children=children, active=active)


def dim(name, children, comps=None, active=None, alpha=None):
    rect = {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0],
            "position": [0, 0], "size": [0, 0]}
    if alpha is not None: rect["alpha"] = alpha
    return node(name, comps=[rect, image("#0A0F18B0")] + (comps or []), children=children,
                active=active)


def root_ui(name, children, comps=None):
    rect = {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0],
            "position": [0, 0], "size": [0, 0]}
    return node(name, comps=[rect] + (comps or []), children=children)


def fade_controller():
    """An overlay shown and hidden by Animator.play("Shown") / play("Hidden"), in real time."""
    return {
        "parameters": {}, "defaultState": "Hidden",
        "states": [
            {"name": "Hidden", "clip": {"duration": 0.15, "tracks": [
                {"path": "", "property": "alpha", "keys": [[0, 0]]}]}},
            {"name": "Shown", "clip": {"duration": 0.2, "tracks": [
                {"path": "", "property": "alpha", "keys": [[0, 0], [0.2, 1]]},
                {"path": "Card", "property": "scale", "keys": [[0, 0.85], [0.2, 1]]}]}}],
        "transitions": []}


def pop_controller():
    """A panel that pops in when it comes up, with a "panel" state for the tutorials."""
    return {
        "parameters": {}, "defaultState": "panel",
        "states": [{"name": "panel", "clip": {"duration": 0.35, "tracks": [
            {"path": "", "property": "scale", "keys": [[0, 0.6], [0.25, 1.06], [0.35, 1]]},
            {"path": "", "property": "alpha", "keys": [[0, 0], [0.2, 1]]}]}}],
        "transitions": []}


def menu_controller():
    # Main: the title and the three main buttons; Play and Settings slide or grow over it.
    off, on = [640, -300], [640, 330]
    return {
        "parameters": {"Play": False, "Settings": False},
        "defaultState": "Main",
        "states": [
            {"name": "Main", "clip": {"duration": 0.3, "tracks": [
                {"path": "PlayPanel", "property": "position", "keys": [[0, off]]},
                {"path": "SettingsPanel", "property": "scale", "keys": [[0, 0]]},
                {"path": "SettingsPanel", "property": "alpha", "keys": [[0, 0]]},
                {"path": "Main", "property": "alpha", "keys": [[0, 0], [0.3, 1]]}]}},
            {"name": "PlayOpen", "clip": {"duration": 0.4, "tracks": [
                {"path": "PlayPanel", "property": "position", "keys": [[0, off], [0.4, on]]},
                {"path": "Main", "property": "alpha", "keys": [[0, 1], [0.2, 0]]}]}},
            {"name": "SettingsOpen", "clip": {"duration": 0.3, "tracks": [
                {"path": "SettingsPanel", "property": "scale", "keys": [[0, 0.2], [0.3, 1]]},
                {"path": "SettingsPanel", "property": "alpha", "keys": [[0, 0], [0.2, 1]]},
                {"path": "Main", "property": "alpha", "keys": [[0, 1], [0.2, 0]]}]}}],
        "transitions": [
            {"from": "Main", "to": "PlayOpen", "when": {"Play": True}},
            {"from": "PlayOpen", "to": "Main", "when": {"Play": False}},
            {"from": "Main", "to": "SettingsOpen", "when": {"Settings": True}},
            {"from": "SettingsOpen", "to": "Main", "when": {"Settings": False}}]}


def write(out):
    out.json("menu_panels.json", menu_controller())
    out.json("overlay_fade.json", fade_controller())
    out.json("panel_pop.json", pop_controller())
