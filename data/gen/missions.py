#!/usr/bin/env python3
"""Writes the game's flow and its levels: the main menu "Giris", the level list "Level Selects",
the loading and transition screens, the crane and truck levels, free play, the two tutorials,
the level configuration, and the menus' animations.

The levels are built on the yards the machine generators write (scenes/crane_yard.json and
scenes/serbest.json): run those first, then `python3 data/gen/missions.py`. Free play is the
truck yard itself with a goal added, so this script strips what it added before adding it again.
Canvas: 1280×720, origin bottom left."""
import copy, importlib.util, json, math, os

DATA = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def _load(rel):
    spec = importlib.util.spec_from_file_location(rel.replace("/", "_"), os.path.join(DATA, rel))
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


G = _load("prefabs/crane/generate.py")
node, image, text, box, look, M = G.node, G.image, G.text, G.box, G.look, G.M


def ui(name, pos, size, comps=None, children=None, pivot=(0.5, 0.5), active=None,
       anchor=(0.5, 0.5), fill=False):
    """An element placed from its parent's centre unless anchored elsewhere."""
    return G.ui(name, pos, size, comps, children, pivot, active, anchor, fill)
HAZARD = G.HAZARD

# ---------------------------------------------------------------- look -----------------------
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


def controller(path, doc):
    write(path, doc)
    return path


def fade_controller(path):
    """An overlay shown and hidden by Animator.play("Shown") / play("Hidden"), in real time."""
    return controller(path, {
        "parameters": {}, "defaultState": "Hidden",
        "states": [
            {"name": "Hidden", "clip": {"duration": 0.15, "tracks": [
                {"path": "", "property": "alpha", "keys": [[0, 0]]}]}},
            {"name": "Shown", "clip": {"duration": 0.2, "tracks": [
                {"path": "", "property": "alpha", "keys": [[0, 0], [0.2, 1]]},
                {"path": "Card", "property": "scale", "keys": [[0, 0.85], [0.2, 1]]}]}}],
        "transitions": []})


def pop_controller(path):
    """A panel that pops in when it comes up, with a "panel" state for the tutorials."""
    return controller(path, {
        "parameters": {}, "defaultState": "panel",
        "states": [{"name": "panel", "clip": {"duration": 0.35, "tracks": [
            {"path": "", "property": "scale", "keys": [[0, 0.6], [0.25, 1.06], [0.35, 1]]},
            {"path": "", "property": "alpha", "keys": [[0, 0], [0.2, 1]]}]}}],
        "transitions": []})


# ---------------------------------------------------------------- main menu ------------------

def without_zones(ground):
    ground["children"] = [c for c in ground["children"] if not c["name"].startswith("DropZone")]
    return ground


def yard_backdrop(base):
    """The crane yard's light, ground and scenery, without its set-down square."""
    objs = [copy.deepcopy(o) for o in base["objects"] if o.get("name") in {"Sun", "Ground", "Scenery"}]
    for o in objs:
        if o["name"] == "Ground": without_zones(o)
    return objs


def menu_controller():
    # Main: the title and the three main buttons; Play and Settings slide or grow over it.
    off, on = [640, -300], [640, 330]
    return controller("ui/menu_panels.json", {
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
            {"from": "SettingsOpen", "to": "Main", "when": {"Settings": False}}]})


def menu_scene():
    base = read("scenes/crane_yard.json")
    objs = yard_backdrop(base)
    cam = [15, 4.5, -9]
    objs.append(node("MenuCamera", cam, look(cam, [2, 2.2, 3]), comps=[
        {"type": "Camera", "fieldOfView": 50, "nearClip": 0.2, "farClip": 600},
        {"type": "AudioSource", "clip": "audio/menu_music.wav", "loop": True, "playOnAwake": True,
         "volume": 0.6, "group": "music"}]))
    objs.append({"prefab": "prefabs/crane/truck_crane.json", "name": "Showpiece",
                 "position": [3, 0.05, 1], "rotation": [0, 150, 0]})
    objs.append({"prefab": "prefabs/vehicles/truck.json", "name": "Truck",
                 "position": [9, 0.02, 12], "rotation": [0, 200, 0]})
    M_ = "/Menu"
    main = ui("Main", [0, 0], [0, 0], fill=True, children=[
        ui("Title", [80, 560], [700, 90], [text("LIFTYARD", 72, GOLD, align="MiddleLeft", font=BOLD)],
           pivot=(0, 0)),
        ui("Subtitle", [84, 520], [700, 40], [text("Vinç ve iş makinesi simülatörü", 26,
                                                   align="MiddleLeft")], pivot=(0, 0)),
        button("PlayButton", [80, 400], [360, 64], "Oyna", BLUE, M_, "MenuManager.PlayGame_btn",
               anchor=(0, 0)),
        button("SettingsButton", [80, 320], [360, 64], "Ayarlar", GREY, M_,
               "MenuManager.Settings_btn", anchor=(0, 0)),
        button("QuitButton", [80, 240], [360, 64], "Çıkış", RED, M_, "SceneSwitch.quit",
               anchor=(0, 0)),
    ])
    for c in main["children"][2:]:  # bottom-left pivots, as the title
        c["components"][0]["pivot"] = [0, 0]
    play = panel("PlayPanel", [640, -300], [560, 380], anchor=(0, 0), children=[
        ui("Heading", [0, 140], [500, 50], [text("Oyun modu", 34, GOLD, font=BOLD)]),
        button("Career", [0, 55], [440, 72], "Kariyer", BLUE, M_, "MenuManager.SwitchToSelection",
               "Career"),
        ui("CareerHint", [0, 5], [500, 24], [text("Yükleri teslim et, yıldızları topla", 18,
                                                  "#C8D2DC")]),
        button("TimeMode", [0, -65], [440, 72], "Zamana Karşı", GREEN, M_,
               "MenuManager.SwitchToSelection", "TimeMode"),
        ui("TimeHint", [0, -115], [500, 24], [text("Süre dolmadan teslim et", 18, "#C8D2DC")]),
        button("Back", [0, -160], [200, 44], "Geri", GREY, M_, "MenuManager.Back_btn", "Play",
               font_size=20),
    ])
    settings = panel("SettingsPanel", [640, 360], [600, 470], anchor=(0, 0), children=[
        ui("Heading", [0, 190], [500, 50], [text("Ayarlar", 34, GOLD, font=BOLD)]),
        toggle("chkSound", [0, 120], "Ses", M_, "MenuManager.ToggleSound", M_ + "/SettingsPanel"),
        toggle("chkMusic", [0, 60], "Müzik", M_, "MenuManager.ToggleMusic", M_ + "/SettingsPanel"),
        ui("GraphicsCaption", [0, 5], [400, 30], [text("Grafik kalitesi", 22, "#C8D2DC")]),
        button("Down", [-170, -40], [64, 52], "◄", GREY, M_, "MenuManager.ChangeGraphics", "down"),
        ui("Quality", [0, -40], [250, 52], [image("#0E141C", "Rounded"),
                                            text("Good", 26, font=BOLD)]),
        button("Up", [170, -40], [64, 52], "►", GREY, M_, "MenuManager.ChangeGraphics", "up"),
        ui("BannerCaption", [0, -95], [400, 30], [text("Reklam şeridi", 22, "#C8D2DC")]),
        ui("Banner", [0, -140], [0, 0], children=[]),
        button("Back", [0, -200], [200, 44], "Geri", GREY, M_, "MenuManager.Back_btn", "Settings",
               font_size=20),
    ])
    # the quality text: a separate node so the button look stays put
    settings["children"][5]["children"] = []
    menu = root_ui("Menu", [main, play, settings], comps=[
        {"type": "Animator", "controller": menu_controller()},
        {"type": "MenuManager", "MenuPanel": "/Menu", "txtGraphics": "/Menu/SettingsPanel/Quality",
         "chkSoundT": "/Menu/SettingsPanel/chkSound", "chkMusicT": "/Menu/SettingsPanel/chkMusic"},
        {"type": "SceneSwitch"},
        {"type": "AudioMixerSwitch", "soundToggle": "/Menu/SettingsPanel/chkSound",
         "musicToggle": "/Menu/SettingsPanel/chkMusic"}])
    objs.append(menu)
    return {"settings": base.get("settings", {}), "objects": objs}


# ---------------------------------------------------------------- level list -----------------

def level_card():
    """One level in the list; LevelList fills in the texts and binds the button."""
    return {"root": ui("LevelCard", [0, 0], [230, 170], [
        image("#243044F0", "Rounded"), {"type": "Button"},
        {"type": "LevelCard", "number": "Number", "title": "Title", "stars": "Stars",
         "done": "Done", "lock": "Lock"}], children=[
        ui("Number", [0, 48], [210, 50], [text("1", 40, GOLD, font=BOLD)]),
        ui("Title", [0, 8], [214, 30], [text("", 18)]),
        ui("Stars", [0, -30], [210, 36], [text("☆☆☆", 30, GOLD)]),
        ui("Done", [0, -62], [210, 24], [text("✓ Tamamlandı", 16, "#7CE08A", font=BOLD)],
           active=False),
        ui("Lock", [0, 0], [230, 170], [image("#0A0F18C8", "Rounded", raycast=False)],
           active=False, children=[label("Kilitli", 24, "#D0D0D0")]),
    ])}


def select_scene():
    base = read("scenes/crane_yard.json")
    objs = yard_backdrop(base)
    cam = [-12, 6, 18]
    objs.append(node("SelectCamera", cam, look(cam, [2, 1.5, 0]), comps=[
        {"type": "Camera", "fieldOfView": 50, "nearClip": 0.2, "farClip": 600}]))
    objs.append({"prefab": "prefabs/crane/truck_crane.json", "name": "Showpiece",
                 "position": [0, 0.05, 0], "rotation": [0, 120, 0]})
    write("prefabs/ui/level_card.json", level_card())
    ls = "/LevelSelect"
    objs.append(root_ui("LevelSelect", [
        panel("Backdrop", [640, 350], [1180, 600], anchor=(0, 0), color="#141C28D0", children=[]),
        ui("Title", [640, 610], [800, 60], [text("Bölüm Seç", 44, GOLD, font=BOLD)], anchor=(0, 0)),
        ui("Mode", [640, 565], [800, 30], [text("", 20, "#C8D2DC")], anchor=(0, 0)),
        ui("Grid", [640, 330], [1120, 420], anchor=(0, 0)),
        button("Back", [160, 90], [220, 56], "Ana Menü", GREY, ls, "SceneSwitch.load", "Giris",
               anchor=(0, 0)),
    ], comps=[{"type": "levelsecme"}, {"type": "SceneSwitch"},
              {"type": "LevelList", "card": "prefabs/ui/level_card.json", "grid": ls + "/Grid",
               "mode": ls + "/Mode", "columns": 4, "spacing": [260, 200]}]))
    return {"settings": base.get("settings", {}), "objects": objs}


# ---------------------------------------------------------------- loading, transition -------

def backdrop_scene(children_ui, extra=None):
    return {"settings": {"physics": {"fixedStep": 0.02}}, "objects": [
        node("Camera", [0, 2, -10], comps=[{"type": "Camera", "fieldOfView": 50,
                                            "background": [0.08, 0.11, 0.16, 1]}]),
        root_ui("Screen", children_ui, comps=extra)]}


def loading_scene():
    return backdrop_scene([
        ui("Logo", [640, 470], [800, 90], [text("LIFTYARD", 64, GOLD, font=BOLD)], anchor=(0, 0)),
        ui("Title", [640, 390], [900, 44], [text("", 30, font=BOLD)], anchor=(0, 0)),
        ui("Bar", [640, 300], [640, 34], [image("#0E141C", "Rounded")], anchor=(0, 0), children=[
            ui("Fill", [0, 0], [-8, -8], [dict(image(GOLD, "Rounded", raycast=False),
                                                fillMethod="Horizontal", fillAmount=0)],
               fill=True),
            ui("Percent", [0, -44], [200, 30], [text("0%", 22, "#C8D2DC")])]),
        ui("Hint", [640, 180], [1000, 30], [text("Bölüm yükleniyor…", 22, "#C8D2DC")],
           anchor=(0, 0)),
    ], extra=[{"type": "LoadingScreen", "bar": "/Screen/Bar/Fill",
               "percent": "/Screen/Bar/Percent", "title": "/Screen/Title"}])


def transition_scene():
    return backdrop_scene([
        ui("Heading", [640, 470], [900, 70], [text("Tebrikler!", 56, GOLD, font=BOLD)],
           anchor=(0, 0)),
        ui("Info", [640, 400], [900, 40], [text("Bölüm listesine geçiliyor", 28)], anchor=(0, 0)),
        ui("Seconds", [640, 280], [200, 120], [image("#243044", "Ellipse"),
                                               text("3", 72, font=BOLD)], anchor=(0, 0)),
        ui("Loading", [640, 170], [600, 30], [text("Yükleniyor…", 22, "#C8D2DC")], anchor=(0, 0)),
        ui("Buttons", [0, 0], [0, 0], anchor=(0, 0)),
    ], extra=[{"type": "sayac", "text": "/Screen/Seconds", "loading": "/Screen/Loading",
               "butons": "/Screen/Buttons"}])


# ---------------------------------------------------------------- level pieces ---------------

GM = "/PausePanel"  # the level's manager lives on its pause panel


def mission_hud(goal, quota, zone_count=True):
    """The goal line with the delivery count and the pause button."""
    goal_width = 340 if zone_count else 430
    kids = [ui("Goal", [-215 + 12 + goal_width / 2, 0], [goal_width, 44],
               [dict(text(goal, 17, align="MiddleLeft"), wrap=True)])]
    if zone_count:
        kids.append(ui("Count", [170, 0], [100, 44], [text(f"0 / {quota}", 26, GOLD, font=BOLD)]))
    bar = panel("GoalBar", [-150, -36], [460, 52], anchor=(0.5, 1), children=kids)
    pause_btn = button("PauseButton", [-420, -36], [52, 52], "II", GREY, GM, "Animator.play",
                       "Shown", anchor=(0.5, 1), on_press="GameManager.Pause")
    comps = [{"type": "QuotaText", "text": "/MissionHud/GoalBar/Count", "quota": quota}]
    return root_ui("MissionHud", [bar, pause_btn], comps=comps if zone_count else None)


def pause_panel(manager=None):
    """The manager's panel: resume, restart, menu, the toggles. It carries the manager itself,
    the R reload and the mix switch, and fades in and out in real time."""
    card = panel("Card", [0, 0], [520, 470], children=[
        ui("Heading", [0, 190], [400, 50], [text("Duraklatıldı", 36, GOLD, font=BOLD)]),
        button("Resume", [0, 115], [360, 60], "Devam", GREEN, GM, "Animator.play", "Hidden",
               on_press="GameManager.Unpause"),
        button("Restart", [0, 45], [360, 60], "Yeniden Başla", BLUE, GM, "GameManager.Restart"),
        button("Menu", [0, -25], [360, 60], "Ana Menü", GREY, GM, "GameManager.BackToMenu"),
        toggle("chkSound", [-20, -95], "Ses", GM, "GameManager.ToggleSound", GM + "/Card"),
        toggle("chkMusic", [-20, -150], "Müzik", GM, "GameManager.ToggleMusic", GM + "/Card"),
        button("Quit", [0, -205], [200, 40], "Çıkış", RED, GM, "GameManager.QuitGame", font_size=18),
    ])
    g = GM + "/Card/"
    c = {"type": "GameManager", "chkSoundT": g + "chkSound", "chkMusicT": g + "chkMusic"}
    c.update(manager or {})
    return dim("PausePanel", [card], alpha=0, comps=[
        {"type": "Animator", "controller": fade_controller("ui/overlay_fade.json")}, c,
        {"type": "Reset"},
        {"type": "AudioMixerSwitch", "soundToggle": g + "chkSound", "musicToggle": g + "chkMusic"}])


def success_panel(stars, target, heading="Bölüm Tamamlandı!"):
    """`win`'s panel; its buttons call the `win` at target (the finish's trigger)."""
    star_row = "★" * stars + "☆" * (3 - stars)
    card = panel("Card", [0, 0], [560, 430], children=[
        ui("Heading", [0, 160], [500, 56], [text(heading, 38, GOLD, font=BOLD)]),
        ui("Stars", [0, 95], [400, 60], [text(star_row, 54, GOLD)]),
        button("Next", [0, 15], [380, 64], "Devam", GREEN, target, "win.Execute"),
        button("Replay", [0, -60], [380, 56], "Tekrar Oyna", BLUE, target, "win.tekrargame"),
        button("Levels", [-100, -135], [180, 52], "Bölümler", GREY, target, "win.levelsec",
               font_size=20),
        button("Home", [100, -135], [180, 52], "Ana Menü", GREY, target, "win.home", font_size=20),
    ], comps=[{"type": "Animator", "controller": pop_controller("ui/panel_pop.json")}])
    return dim("SuccessPanel", [card], active=False)


def parking_bay(name, pos, size, yaw=0, active=False, sign="PARK"):
    """The finish: a painted bay whose trigger carries `win`."""
    sx, sz = size
    paint = [box("EdgeL", [-sx / 2, 0.015, 0], [0.3, 0.02, sz], HAZARD),
             box("EdgeR", [sx / 2, 0.015, 0], [0.3, 0.02, sz], HAZARD),
             box("EdgeF", [0, 0.015, sz / 2], [sx, 0.02, 0.3], HAZARD),
             box("Fill", [0, 0.008, 0], [sx, 0.01, sz], M("target")),
             box("Post", [sx / 2 + 0.6, 1.5, sz / 2], [0.15, 3, 0.15], M("steel")),
             box("Sign", [sx / 2 + 0.6, 3.2, sz / 2], [1.6, 0.8, 0.08], M("blue_paint"))]
    trig = {"type": "BoxCollider", "isTrigger": True, "size": [sx, 3, sz], "center": [0, 1.5, 0]}
    return node(name, pos, [0, yaw, 0], active=active, children=paint + [
        node("Trigger", comps=[trig, {"type": "win", "completeLevel": True, "starsCount": 3,
                                      "playerkapat": GM,
                                      "levelbasarili": "/SuccessPanel"}])])


def drop_zone(name, pos, size, behaviour):
    sx, sz = size
    marks = [box("N", [0, 0.012, sz / 2], [sx, 0.02, 0.25], HAZARD),
             box("S", [0, 0.012, -sz / 2], [sx, 0.02, 0.25], HAZARD),
             box("E", [sx / 2, 0.012, 0], [0.25, 0.02, sz], HAZARD),
             box("W", [-sx / 2, 0.012, 0], [0.25, 0.02, sz], HAZARD)]
    trig = {"type": "BoxCollider", "isTrigger": True, "size": [sx, 0.8, sz], "center": [0, 0.4, 0]}
    return node(name, pos, children=marks, comps=[trig, behaviour])


# ---------------------------------------------------------------- crane levels ---------------
PIVOT = (0.0, -1.287)   # the superstructure's slew axis in the yard
REACH = 9.54            # hook radius with the boom as the yard sets it
START_ANGLE = 1.5       # degrees east of north where the hook hangs at the start


def on_circle(deg):
    a = math.radians(deg + START_ANGLE)
    return [round(PIVOT[0] + REACH * math.sin(a), 3), 0.02, round(PIVOT[1] + REACH * math.cos(a), 3)]


def crane_level(goal, loads, zones, quota, stars=3, extra_objs=(), timer_limit=None):
    """The crane yard with tagged loads, drop zones and a parking bay that opens at the quota."""
    base = read("scenes/crane_yard.json")
    head = "/TruckCrane/Superstructure/BoomPivot/Section1/Section2/Section3/Section4/BoomHead"
    objs = [o for o in base["objects"] if o.get("name") not in
            {"Crate", "BrickPallet", "SteelBeam", "PipeBundle"}]
    # the painted set-down square of the sandbox gives way to the level's own zones
    for o in objs:
        if o.get("name") == "Ground": without_zones(o)
        if o.get("name") == "TruckCrane":
            o["overrides"]["ChassisCollider"] = {"tag": "win"}
    for i, (name, prefab, pos, tag, caption) in enumerate(loads):
        objs.append({"name": name, "prefab": f"prefabs/loads/{prefab}.json", "overrides": {
            "Load": {"tag": tag, "position": pos, "rotation": [0, 0, 0],
                     "components": {"Props": {"keyControllerScript": "/Controls",
                                              "hookCraneR": head + "/Hook"}}},
            "Controls/Detach": {"components": {"UiRect": {"position": [96, -40 - 48 * i]}}},
            "Controls/Detach/Label": {"components": {"Text": {"text": "Bırak: " + caption}}}}})
    objs += zones
    objs.append(parking_bay("ParkingBay", [0, 0, 11], (5, 13)))
    objs += list(extra_objs)
    objs += [mission_hud(goal, quota), success_panel(stars, "/ParkingBay/Trigger"), pause_panel()]
    return {"settings": base["settings"], "objects": objs}


def crate(name, deg, tag, caption):
    return (name, "crate", on_circle(deg), tag, caption)


def level1():
    zone = drop_zone("DropZone", on_circle(90)[:1] + [0.0] + on_circle(90)[2:], (5, 5),
                     {"type": "kargosistem", "kargosayisi": 3, "finish": "/ParkingBay",
                      "gorev": "/ParkingBay"})
    return crane_level("Üç sandığı sarı alana indir, sonra vinci park yerine sür.",
                       [crate("Crate1", 0, "kargo", "Sandık 1"),
                        crate("Crate2", -30, "kargo", "Sandık 2"),
                        crate("Crate3", -60, "kargo", "Sandık 3")], [zone], 3)


def zone_at(name, deg, behaviour, height=0.8):
    p = on_circle(deg)
    z = drop_zone(name, [p[0], 0, p[2]], (5, 5), behaviour)
    z["components"][0].update({"size": [5, height, 5], "center": [0, height / 2, 0]})
    return z


def level2():
    # Two zones share one count. A load set down on another in the south zone still counts, so
    # its volume reaches above a standing crate.
    z = {"type": "kargosistem", "kargosayisi": 3, "finish": "/ParkingBay", "gorev": "/ParkingBay"}
    return crane_level("İki sandık alanlarda kalır; görev sandığı üçüncü teslim olur.",
                       [crate("Crate1", 0, "kargoyoket", "Sandık 1"),
                        crate("Crate2", -30, "kargoyoket", "Sandık 2"),
                        crate("Crate3", -60, "gorevli", "Görev")],
                       [zone_at("DropZoneEast", 90, dict(z)),
                        zone_at("DropZoneSouth", 135, dict(z), height=2.6)], 3)


def time_limit_hud(seconds):
    """The countdown box under the goal line, and the time's-up menu it opens."""
    clock = panel("Clock", [-150, -100], [200, 56], anchor=(0.5, 1), children=[
        ui("Caption", [-45, 0], [100, 40], [text("Süre", 20, "#C8D2DC")]),
        ui("Seconds", [40, 0], [100, 44], [text(str(seconds), 30, font=BOLD)])])
    card = panel("Card", [0, 0], [520, 320], children=[
        ui("Heading", [0, 100], [480, 56], [text("Süre doldu!", 40, "#FF7A5C", font=BOLD)]),
        button("Restart", [0, 10], [360, 60], "Yeniden Başla", BLUE, GM, "GameManager.Restart"),
        button("Menu", [0, -70], [360, 60], "Ana Menü", GREY, GM, "GameManager.BackToMenu")])
    return clock, dim("TimeUp", [card], active=False)


def level3():
    limit = 150
    clock, time_up = time_limit_hud(limit)
    z = {"type": "kargosistem", "kargosayisi": 2, "finish": "/ParkingBay", "gorev": "/ParkingBay"}
    doc = crane_level(f"{limit} saniyede iki yükü alanlara indir.",
                      [crate("Crate1", 0, "kargo2", "Sandık 1"),
                       crate("Crate2", -30, "kargo2", "Sandık 2")],
                      [zone_at("DropZoneEast", 90, dict(z)), zone_at("DropZoneSouth", 135, dict(z))],
                      2, extra_objs=[time_up])
    for o in doc["objects"]:
        if o.get("name") == "MissionHud":
            o["children"].append(clock)
            o["components"].append({"type": "timer", "timeLeft": limit,
                                    "countdown": "/MissionHud/Clock/Seconds",
                                    "finishmenu": "/TimeUp", "kontroller": "/CranePanel"})
    return doc


def tag_override(doc, name, path, tag):
    for o in doc["objects"]:
        if o.get("name") == name:
            o.setdefault("overrides", {}).setdefault(path, {})["tag"] = tag


def truck_yard(keep_loads=()):
    """Free play's yard without its loads (but those kept) and without what this script added."""
    doc = read("scenes/serbest.json")
    doc["objects"] = [o for o in doc["objects"] if o.get("name") not in ADDED and
                      (o.get("name") not in {"Crate", "BrickPallet", "SteelBeam", "PipeBundle"}
                       or o.get("name") in keep_loads)]
    tag_override(doc, "Truck", "ChassisCol", "win")
    return doc


ADDED = {"MissionHud", "SuccessPanel", "PausePanel", "ParkingBay", "DropZone", "TimeUp"}


def serbest():
    doc = truck_yard(keep_loads=("Crate", "BrickPallet", "SteelBeam", "PipeBundle"))
    doc["objects"] += [parking_bay("ParkingBay", [0, 0, 46], (5, 14), active=True),
                       mission_hud("Kamyonu yolun ilerisindeki park yerine sür.", 0, zone_count=False),
                       success_panel(3, "/ParkingBay/Trigger", "Park Edildi!"), pause_panel()]
    return doc


CRANE4 = (-14.0, 0.05, 2.0)  # the truck yard's crane


def level4():
    doc = truck_yard(keep_loads=("Crate",))
    pivot = (CRANE4[0], CRANE4[2] - 1.287)
    hook = [round(pivot[0] + REACH * math.sin(math.radians(START_ANGLE)), 3), 0.02,
            round(pivot[1] + REACH * math.cos(math.radians(START_ANGLE)), 3)]
    east = math.radians(90 + START_ANGLE)  # a quarter turn from the hook's start
    deck = (round(pivot[0] + REACH * math.sin(east), 3), round(pivot[1] + REACH * math.cos(east), 3))
    trailer_z = deck[1] + 4.4  # the deck's centre lies 4.4 m behind the kingpin
    for o in doc["objects"]:
        n = o.get("name")
        if n == "Crate":
            o["overrides"]["Load"].update({"position": hook, "tag": "Cargo"})
            o["overrides"]["Controls/Detach/Label"] = {"components": {"Text": {"text": "Bırak: Yük"}}}
        elif n == "Trailer":
            o["position"] = [deck[0], 0.0, trailer_z]
        elif n == "Truck":
            o["position"] = [deck[0], 0.02, trailer_z + 1.9]
    zone_len = 20
    zone = node("DropZone", [deck[0], 0, 52], children=[
        box("N", [0, 0.014, zone_len / 2], [6, 0.02, 0.3], HAZARD),
        box("S", [0, 0.014, -zone_len / 2], [6, 0.02, 0.3], HAZARD),
        box("E", [3, 0.014, 0], [0.3, 0.02, zone_len], HAZARD),
        box("W", [-3, 0.014, 0], [0.3, 0.02, zone_len], HAZARD)],
        comps=[{"type": "BoxCollider", "isTrigger": True, "size": [6, 4, zone_len],
                "center": [0, 2, 0]},
               {"type": "kargosistem1", "kargosayisi": 1, "finish": "/ParkingBay",
                "arackontrol": "/DrivingHud", "vinckontrol": "/CranePanel"}])
    doc["objects"] += [zone, parking_bay("ParkingBay", [deck[0], 0, 56], (6, 26)),
                       mission_hud("Yükü vinçle dorseye koy, dorseyi çekip alana götür.", 1),
                       success_panel(3, "/ParkingBay/Trigger", "Teslim Edildi!"), pause_panel()]
    return doc


# ---------------------------------------------------------------- tutorials ------------------

def tutorial_overlays(step_text, win_text):
    panel_node = panel("Panel", [0, 120], [620, 120], active=False, children=[
        ui("Text", [0, 0], [580, 100], [dict(text(step_text, 24, font=BOLD), wrap=True)])],
        comps=[{"type": "Animator", "controller": pop_controller("ui/panel_pop.json")}])
    card = panel("Card", [0, 0], [560, 300], children=[
        ui("Heading", [0, 90], [500, 56], [text("Eğitim Tamam!", 40, GOLD, font=BOLD)]),
        ui("Info", [0, 30], [500, 40], [text(win_text, 22)]),
        button("Next", [0, -50], [360, 64], "Devam", GREEN, "/Tutorial", "SceneSwitch.load",
               "Gecis"),
        button("Again", [0, -120], [260, 48], "Tekrar", GREY, GM, "GameManager.Restart",
               font_size=20)])
    return panel_node, dim("WinPanel", [card], active=False)


def tutorial_scene(kind):
    base = read("scenes/crane_yard.json")
    objs = [o for o in base["objects"] if o.get("name") not in {"BrickPallet", "SteelBeam",
                                                                 "PipeBundle"}]
    hint_text = ("Önce Motor'a, sonra Vinç Aç'a bas; kancayı Aç ile sal."
                 if kind == 1 else "Sandığı kancaya bağla ve sarı alana indir.")
    hint = panel("Hint", [0, -130], [760, 64], anchor=(0.5, 1), children=[
        ui("Text", [0, 0], [720, 56], [dict(text(hint_text, 22, font=BOLD), wrap=True)])])
    if kind == 1:
        step, done = "Aferin! Vinç paneli sağda: dönüş, bom, teleskop ve halat.", "Vinci tanıdın."
    else:
        step, done = "Sandık alanda!", "İlk teslimatını yaptın."
    panel_node, win_panel = tutorial_overlays(step, done)
    kids = [hint, panel_node]
    comps = [{"type": "SceneSwitch"}]
    if kind == 1:
        kids.append(button("Understood", [0, 40], [260, 56], "Anladım", GREEN, "/Tutorial",
                           "ogretici.ogretici1", anchor=(0.5, 0)))
        comps.append({"type": "ogretici", "ogreticitxt": "/Tutorial/Hint",
                      "panel": "/Tutorial/Panel", "winpanel": "/WinPanel"})
    objs.append(root_ui("Tutorial", kids, comps))
    if kind == 2:
        for o in objs:
            if o.get("name") == "Crate": o["overrides"]["Load"]["tag"] = "kargo"
            if o.get("name") == "Ground": without_zones(o)
        zone = zone_at("Goal", 90, {"type": "ogretici2", "winpanel": "/WinPanel",
                                     "panel": "/Tutorial/Panel", "butonlar": "/CranePanel"})
        objs.append(zone)
    objs += [win_panel, pause_panel()]
    return {"settings": base["settings"], "objects": objs}


# ---------------------------------------------------------------- build list, levels --------
BUILD = ["Giris", "Level Selects", "Gecis", "Loading", "1", "2", "3", "4", "serbest", "ogretici",
         "ogretici2", "crane_yard"]
LEVELS = [  # name, scene, unlock, title, goal
    ("Level Select", "Level Selects", "always", "Bölüm Seç", "", False),
    ("Eğitim 1", "ogretici", "always", "Eğitim: Vinç", "Düğmeleri tanı", True),
    ("Eğitim 2", "ogretici2", "always", "Eğitim: Teslim", "Sandığı alana indir", True),
    ("1", "1", "always", "Üç Sandık", "Üç sandığı sarı alana indir", True),
    ("2", "2", "completed:1", "İki Alan", "Yükleri iki alana dağıt", True),
    ("3", "3", "completed:2", "Saate Karşı", "Süre bitmeden iki yükü indir", True),
    ("4", "4", "completed:3", "Dorse", "Yükü dorseye koy, alana çek", True),
    ("serbest", "serbest", "always", "Serbest Sürüş", "Kamyonu park yerine sür", True),
    ("Vinç Sahası", "crane_yard", "always", "Vinç Sahası", "Serbest vinç alanı", True),
]


def level_config():
    return {"levels": [{"name": n, "scene": sc, "order": i, "unlock": u, "title": t, "goal": g,
                        "listed": listed}
                       for i, (n, sc, u, t, g, listed) in enumerate(LEVELS)]}


def write(rel, doc):
    G.write(rel, doc)


def read(rel):
    with open(os.path.join(DATA, rel), encoding="utf-8") as f:
        return json.load(f)


if __name__ == "__main__":
    write("scenes.json", {"scenes": BUILD})
    write("config/levels.json", level_config())
    write("scenes/Giris.json", menu_scene())
    write("scenes/Level Selects.json", select_scene())
    write("scenes/Loading.json", loading_scene())
    write("scenes/Gecis.json", transition_scene())
    write("scenes/1.json", level1())
    write("scenes/2.json", level2())
    write("scenes/3.json", level3())
    write("scenes/4.json", level4())
    write("scenes/serbest.json", serbest())
    write("scenes/ogretici.json", tutorial_scene(1))
    write("scenes/ogretici2.json", tutorial_scene(2))
