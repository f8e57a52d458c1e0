"""The game's flow and its levels: the main menu "Giris", the level list "Level Selects", the
loading and transition screens, the crane levels on the crane yard, the trailer level and free
play on the truck yard, and the two tutorials. The level configuration (config/levels.json) and
the build list (scenes.json) name these scenes."""
import copy
import math

import crane
import controls
import crane_yard
import serbest
from mission_ui import (BLUE, BOLD, GOLD, GREEN, GREY, MENU_PANELS, OVERLAY_FADE, PANEL, PANEL_POP,
                        RED, button, dim, label, panel, root_ui, toggle, ui)
from shapes import box, image, material, node, text

FOLDER = "scenes"
HAZARD = "hazard_stripes"
look = crane_yard.look



def without_zones(ground):
    ground["children"] = [c for c in ground["children"] if not c["name"].startswith("DropZone")]
    return ground


def yard_backdrop(base):
    """The crane yard's light, ground and scenery, without its set-down square."""
    objs = [copy.deepcopy(o) for o in base["objects"] if o.get("name") in {"Sun", "Ground", "Scenery"}]
    for o in objs:
        if o["name"] == "Ground": without_zones(o)
    return objs


def menu_scene():
    base = crane_yard.yard()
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
        ui("Title", [80, 535], [700, 90], [text("LIFTYARD", 72, GOLD, align="MiddleLeft", font=BOLD)],
           pivot=(0, 0), anchor=(0, 0)),
        ui("Subtitle", [84, 495], [700, 40], [text("Vinç ve iş makinesi simülatörü", 26,
                                                   align="MiddleLeft")], pivot=(0, 0), anchor=(0, 0)),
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
        ui("TimeHint", [0, -115], [500, 24], [text("Süreli bölümlerde saat işler", 18, "#C8D2DC")]),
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
        ui("BannerCaption", [0, -95], [400, 30], [text("Reklam bandı", 22, "#C8D2DC")]),
        ui("Banner", [0, -140], [440, 52], children=[
            button("HideBanner", [-112, 0], [210, 48], "Bandı gizle", GREY, "/Services",
                   "banner.bannerkapat", font_size=20),
            button("ShowBanner", [112, 0], [210, 48], "Bandı göster", BLUE, "/Services",
                   "banner.bannerac", font_size=20)]),
        button("Back", [-115, -200], [200, 44], "Geri", GREY, M_, "MenuManager.Back_btn", "Settings",
               font_size=20),
        button("Controls", [115, -200], [200, 44], "Kontroller", BLUE, M_ + "/ControlsPanel",
               controls.OPEN, font_size=20),
    ])
    # the quality text: a separate node so the button look stays put
    settings["children"][5]["children"] = []
    menu = root_ui("Menu", [main, play, settings, controls.placed()], comps=[
        {"type": "Animator", "controller": MENU_PANELS},
        {"type": "MenuManager", "MenuPanel": "/Menu", "txtGraphics": "/Menu/SettingsPanel/Quality",
         "chkSoundT": "/Menu/SettingsPanel/chkSound", "chkMusicT": "/Menu/SettingsPanel/chkMusic"},
        {"type": "SceneSwitch"},
        {"type": "AudioMixerSwitch", "soundToggle": "/Menu/SettingsPanel/chkSound",
         "musicToggle": "/Menu/SettingsPanel/chkMusic"}])
    objs.append(menu)
    # The start screen's services: dependency check, push registration, the start count for the
    # rating prompt, and the banner the settings panel hides and shows.
    objs.append(node("Services", comps=[{"type": "MyTelvarinMain"}, {"type": "bildirim"},
                                        {"type": "RateAppPrompt"},
                                        {"type": "GameManagerr", "ratePrompt": "/Services"},
                                        {"type": "banner"}]))
    return {"settings": base.get("settings", {}), "objects": objs}


# ---------------------------------------------------------------- level list -----------------

def select_scene():
    base = crane_yard.yard()
    objs = yard_backdrop(base)
    cam = [-12, 6, 18]
    objs.append(node("SelectCamera", cam, look(cam, [2, 1.5, 0]), comps=[
        {"type": "Camera", "fieldOfView": 50, "nearClip": 0.2, "farClip": 600}]))
    objs.append({"prefab": "prefabs/crane/truck_crane.json", "name": "Showpiece",
                 "position": [0, 0.05, 0], "rotation": [0, 120, 0]})
    ls = "/LevelSelect"
    objs.append(root_ui("LevelSelect", [
        panel("Backdrop", [640, 350], [1180, 600], anchor=(0, 0), color="#141C28D0", children=[]),
        ui("Title", [640, 620], [800, 60], [text("Bölüm Seç", 44, GOLD, font=BOLD)], anchor=(0, 0)),
        ui("Mode", [640, 578], [800, 30], [text("", 20, "#C8D2DC")], anchor=(0, 0)),
        ui("Grid", [640, 304], [1140, 420], anchor=(0, 0)),
        button("Back", [160, 90], [220, 56], "Ana Menü", GREY, ls, "SceneSwitch.load", "Giris",
               anchor=(0, 0)),
    ], comps=[{"type": "levelsecme"}, {"type": "SceneSwitch"},
              {"type": "LevelList", "card": "prefabs/ui/level_card.json", "grid": ls + "/Grid",
               "mode": ls + "/Mode", "columns": 5, "spacing": [224, 166]}]))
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
               "butons": "/Screen/Buttons"}, {"type": "ReklamInterstitial"}])


# ---------------------------------------------------------------- level pieces ---------------

GM = "/PausePanel"  # the level's manager lives on its pause panel


def mission_hud(goal, quota, zone_count=True):
    """The goal line with the delivery count and the pause button."""
    goal_width = 340 if zone_count else 430
    # Tall enough for three lines: the goal may be shown in a longer language.
    kids = [ui("Goal", [-215 + 12 + goal_width / 2, 0], [goal_width, 60],
               [dict(text(goal, 16, align="MiddleLeft"), wrap=True)])]
    if zone_count:
        kids.append(ui("Count", [170, 0], [100, 44], [text(f"0 / {quota}", 26, GOLD, font=BOLD)]))
    bar = panel("GoalBar", [-150, -42], [460, 66], anchor=(0.5, 1), children=kids)
    pause_btn = button("PauseButton", [-420, -36], [52, 52], "II", GREY, GM, "Animator.play",
                       "Shown", anchor=(0.5, 1), on_press="GameManager.Pause")
    comps = [{"type": "QuotaText", "text": "/MissionHud/GoalBar/Count", "quota": quota}]
    return root_ui("MissionHud", [bar, pause_btn], comps=comps if zone_count else None)


def pause_panel(manager=None):
    """The manager's panel: resume, restart, menu, the toggles. It carries the manager itself,
    the R reload, the level's analytics event and the mix switch, and fades in real time."""
    card = panel("Card", [0, 0], [520, 470], children=[
        ui("Heading", [0, 190], [400, 50], [text("Duraklatıldı", 36, GOLD, font=BOLD)]),
        button("Resume", [0, 115], [360, 60], "Devam", GREEN, GM, "Animator.play", "Hidden",
               on_press="GameManager.Unpause"),
        button("Restart", [0, 45], [360, 60], "Yeniden Başla", BLUE, GM, "GameManager.Restart"),
        button("Menu", [0, -25], [360, 60], "Ana Menü", GREY, GM, "GameManager.BackToMenu"),
        toggle("chkSound", [-20, -95], "Ses", GM, "GameManager.ToggleSound", GM + "/Card"),
        toggle("chkMusic", [-20, -150], "Müzik", GM, "GameManager.ToggleMusic", GM + "/Card"),
        button("Quit", [-110, -205], [200, 40], "Çıkış", RED, GM, "GameManager.QuitGame", font_size=18),
        button("Controls", [110, -205], [200, 40], "Kontroller", BLUE, GM + "/ControlsPanel",
               controls.OPEN, font_size=18),
    ])
    g = GM + "/Card/"
    c = {"type": "GameManager", "chkSoundT": g + "chkSound", "chkMusicT": g + "chkMusic"}
    c.update(manager or {})
    return dim("PausePanel", [card, controls.placed()], alpha=0, comps=[
        {"type": "Animator", "controller": OVERLAY_FADE}, c,
        {"type": "Reset"}, {"type": "analitik"},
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
    ], comps=[{"type": "Animator", "controller": PANEL_POP}])
    return dim("SuccessPanel", [card], active=False)


def parking_bay(name, pos, size, yaw=0, active=False, sign="PARK"):
    """The finish: a painted bay whose trigger carries `win`."""
    sx, sz = size
    paint = [box("EdgeL", [-sx / 2, 0.015, 0], [0.3, 0.02, sz], HAZARD),
             box("EdgeR", [sx / 2, 0.015, 0], [0.3, 0.02, sz], HAZARD),
             box("EdgeF", [0, 0.015, sz / 2], [sx, 0.02, 0.3], HAZARD),
             box("Fill", [0, 0.008, 0], [sx, 0.01, sz], "target"),
             box("Post", [sx / 2 + 0.6, 1.5, sz / 2], [0.15, 3, 0.15], "steel"),
             box("Sign", [sx / 2 + 0.6, 3.2, sz / 2], [1.6, 0.8, 0.08], "blue_paint")]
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
    base = crane_yard.yard()
    head = "/TruckCrane/Superstructure/BoomPivot/Section1/Section2/Section3/Section4/BoomHead"
    objs = [o for o in base["objects"] if o.get("name") not in
            {"Crate", "BrickPallet", "SteelBeam", "PipeBundle", "ConcreteBlock"}]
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
            "Controls/Detach": detach_button(i, tag),
            "Controls/Detach/Label": {"components": {"Text": {"text": "Bırak: " + caption}}}}})
    objs += zones
    objs.append(parking_bay("ParkingBay", [0, 0, 11], (5, 13)))
    objs += list(extra_objs)
    objs += [mission_hud(goal, quota), success_panel(stars, "/ParkingBay/Trigger"), pause_panel()]
    return {"settings": base["settings"], "objects": objs}


def detach_button(i, tag):
    """Loads the zone takes away at once are never let go by hand: they get no detach button."""
    if tag in ("kargo", "gorevtamam"):
        return {"active": False}
    return {"components": {"UiRect": {"position": [96, -40 - 48 * i]}}}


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
    clock = panel("Clock", [-150, -112], [200, 56], anchor=(0.5, 1), children=[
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
                      [crate("Crate1", 0, "gorevtamam", "Sandık 1"),
                       crate("Crate2", -30, "kargo2", "Sandık 2")],
                      [zone_at("DropZoneEast", 90, dict(z)), zone_at("DropZoneSouth", 135, dict(z))],
                      2, extra_objs=[time_up])
    for o in doc["objects"]:
        if o.get("name") == "MissionHud":
            o["children"].append(clock)
            o["components"].append({"type": "timer", "timeLeft": limit,
                                    "countdown": "/MissionHud/Clock/Seconds",
                                    "finishmenu": "/TimeUp", "kontroller": "/CranePanel"})
            # the designers' one-second beat in the log, to line the clock up against it
            o["components"].append({"type": "counters", "waitTime": 1})
    return doc


def tag_override(doc, name, path, tag):
    for o in doc["objects"]:
        if o.get("name") == name:
            o.setdefault("overrides", {}).setdefault(path, {})["tag"] = tag


def truck_yard(keep_loads=()):
    """The truck yard without its loads (but those kept); the truck's chassis carries "win"."""
    doc = serbest.serbest()
    doc["objects"] = [o for o in doc["objects"]
                      if o.get("name") not in {"Crate", "BrickPallet", "SteelBeam", "PipeBundle"}
                      or o.get("name") in keep_loads]
    tag_override(doc, "Truck", "ChassisCol", "win")
    return doc


def serbest_level():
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
        comps=[{"type": "Animator", "controller": PANEL_POP}])
    card = panel("Card", [0, 0], [560, 300], children=[
        ui("Heading", [0, 90], [500, 56], [text("Eğitim Tamam!", 40, GOLD, font=BOLD)]),
        ui("Info", [0, 30], [500, 40], [text(win_text, 22)]),
        button("Next", [0, -50], [360, 64], "Devam", GREEN, "/Tutorial", "SceneSwitch.load",
               "Gecis"),
        button("Again", [0, -120], [260, 48], "Tekrar", GREY, GM, "GameManager.Restart",
               font_size=20)])
    return panel_node, dim("WinPanel", [card], active=False)


def tutorial_scene(kind):
    base = crane_yard.yard()
    objs = [o for o in base["objects"] if o.get("name") not in {"BrickPallet", "SteelBeam",
                                                                 "PipeBundle", "ConcreteBlock"}]
    hint_text = ("Önce Motor'a, sonra Vinç Aç'a bas; kancayı Aç ile sal."
                 if kind == 1 else "Sandığı kancaya bağla ve sarı alana indir.")
    hint = panel("Hint", [0, -130], [760, 64], anchor=(0.5, 1), children=[
        ui("Text", [0, 0], [720, 56], [dict(text(hint_text, 22, font=BOLD), wrap=True)])])
    if kind == 1:
        step, done = "Aferin! Vinç paneli sağda: dönüş, bom, teleskop ve halat.", "Vinci tanıdın."
    else:
        step, done = "Sandık alanda!", "İlk teslimatını yaptın."
    panel_node, win_panel = tutorial_overlays(step, done)
    pause = button("PauseButton", [220, -36], [52, 52], "II", GREY, GM, "Animator.play", "Shown",
                   anchor=(0, 1), on_press="GameManager.Pause")
    kids = [hint, panel_node, pause]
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


def write(out):
    out.json("Giris.json", menu_scene())
    out.json("Level Selects.json", select_scene())
    out.json("Loading.json", loading_scene())
    out.json("Gecis.json", transition_scene())
    # a level keeps loads of its own: the crane's display watches those
    out.json("1.json", crane.watch_loads(level1()))
    out.json("2.json", crane.watch_loads(level2()))
    out.json("3.json", crane.watch_loads(level3()))
    out.json("4.json", crane.watch_loads(level4()))
    out.json("serbest.json", crane.watch_loads(serbest_level()))
    out.json("ogretici.json", crane.watch_loads(tutorial_scene(1)))
    out.json("ogretici2.json", crane.watch_loads(tutorial_scene(2)))
