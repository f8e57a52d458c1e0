"""The controls screen: every binding of the keyboard record by what it does, the fixed keys, the
gamepad layout (read from config/gamepad.json, the same file the game reads) and the language.
Texts are the game's own words; data/strings holds what each language shows for them."""
import json
import os

from shapes import image, node, rect, text, ui

FOLDER = "prefabs/ui"
BOLD = "DejaVuSans-Bold"
KEY_COLOUR = "#2B3440"
ROW_H = 34
ROWS = 12  # per column; two columns a page
CORNERS = [("FL", "Ön sol"), ("FR", "Ön sağ"), ("BL", "Arka sol"), ("BR", "Arka sağ")]

DRIVING = [
    ("cameraOnMouse", "Fareyle bakışı durdur (basılı tut)"),
    ("cameraCraneA_B", "Kamera: dış / kabin"),
    ("beepSound", "Korna"),
    ("handBrake", "El freni"),
    ("headlinghts", "Farlar"),
    ("turning", "Sinyaller"),
    ("uPTruckLift", "Süspansiyonu yükselt"),
    ("downTruckLift", "Süspansiyonu indir"),
    ("onOffCrane", "Vinç çalıştır / durdur"),
    ("joinTrailer", "Römork bağla / çöz"),
    ("openTrailer", "Römork kapaklarını aç / kapat"),
]
CRANE = [
    ("rotationCraneLeft", "Kuleyi sola döndür"),
    ("rotationCraneRight", "Kuleyi sağa döndür"),
    ("arrowDown", "Bomu kaldır"),
    ("arrowUp", "Bomu indir"),
    ("arrowBack_B", "Bomu uzat (+ teleskop tuşu)"),
    ("arrowForward_A", "Bomu kısalt (+ teleskop tuşu)"),
    ("arrow_AB", "Teleskop tuşu"),
    ("hookUp_A", "Kancayı indir (+ halat tuşu)"),
    ("hookDown_B", "Kancayı kaldır (+ halat tuşu)"),
    ("hook_AB", "Halat tuşu"),
    ("onOffHook", "Kancayı sal / yerine koy"),
    ("cargoCapture", "Yükü bağla / bırak"),
    ("rotationHookLeft", "Kanca sola (ayrılmış, işlevsiz)"),
    ("rotationHookRight", "Kanca sağa (ayrılmış, işlevsiz)"),
]
OUTRIGGERS = [row for code, name in CORNERS for row in [
    (f"supportsLift{code}_A", f"{name} kiriş: dışarı (+ kiriş tuşu)"),
    (f"supportsLift{code}_B", f"{name} kiriş: içeri (+ kiriş tuşu)"),
    (f"supportsLift{code}_AB", f"{name} kiriş tuşu"),
]] + [row for code, name in CORNERS for row in [
    (f"supports{code}_A", f"{name} kriko: indir (+ kriko tuşu)"),
    (f"supports{code}_B", f"{name} kriko: topla (+ kriko tuşu)"),
    (f"supports{code}_AB", f"{name} kriko tuşu"),
]]
# Keys the game reads directly, by their use (the screen fills in the keys).
FIXED = [
    ("driveForward", "İleri / gaz"), ("driveBack", "Geri / fren"),
    ("steerLeft", "Sola dön"), ("steerRight", "Sağa dön"),
    ("reload", "Bölümü yeniden başlat"),
    ("turnLeft", "Kamerayı 90° çevir (sol)"), ("turnRight", "Kamerayı 90° çevir (sağ)"),
    ("lookFreeze", "Bakışı dondur (basılı tut)"),
    ("mastUp", "Forklift direğini kaldır"), ("mastDown", "Forklift direğini indir"),
    ("loaderBrake", "Kazıcı yükleyici el freni"),
    ("fullscreen", "Tam ekran"), ("screenshot", "Ekran görüntüsü"),
    ("frameTimes", "Kare süresi göstergesi"),
]
FIXED_NOTE = ("F3 arka sol krikonun tuşuyla ortaktır: gösterge yalnızca süreleri gösterir, "
              "oyunda hiçbir şeyi değiştirmez.")
CONTROL_NAMES = {
    "LeftX": "Sol çubuk ←/→", "LeftY": "Sol çubuk ↑/↓",
    "LeftX-": "Sol çubuk ←", "LeftX+": "Sol çubuk →", "LeftY+": "Sol çubuk ↑", "LeftY-": "Sol çubuk ↓",
    "RightX-": "Sağ çubuk ←", "RightX+": "Sağ çubuk →", "RightY+": "Sağ çubuk ↑", "RightY-": "Sağ çubuk ↓",
    "LeftTrigger": "Sol tetik (LT)", "RightTrigger": "Sağ tetik (RT)",
    "LeftShoulder": "Sol omuz (LB)", "RightShoulder": "Sağ omuz (RB)",
    "A": "A", "B": "B", "X": "X", "Y": "Y", "Back": "Back", "Start": "Start",
    "DPadUp": "Yön tuşu ↑", "DPadDown": "Yön tuşu ↓", "DPadLeft": "Yön tuşu ←", "DPadRight": "Yön tuşu →",
}
TABS = [("Arac", "Araç"), ("Vinc", "Vinç"), ("Destekler", "Destekler"), ("Sabit", "Sabit tuşlar"),
        ("Oyunkolu", "Oyun kolu")]


def top_left(name, pos, size, comps=None, children=None):
    return ui(name, pos, size, comps, children, pivot=(0, 1), anchor=(0, 1))


def label(s, size=18, align="MiddleLeft", bold=False, color="#FFFFFF"):
    return node("Label", comps=[rect(fill=True),
                                text(s, size, color, align, font=BOLD if bold else None)])


def button(name, pos, size, caption, method, arg=None, anchor=(0.5, 0), colour=KEY_COLOUR):
    click = {"type": "Button", "target": ".", "onClick": f"ControlsScreen.{method}"}
    if arg is not None:
        click["onClickArg"] = arg
    return ui(name, pos, size, [image(colour, "Rounded", cornerRadius=8), click],
              [label(caption, 18, "MiddleCenter", True)], anchor=anchor)


def cell(i, rows=ROWS, row_h=ROW_H):
    """Where the i-th row of a page sits: two columns of `rows`."""
    return (60 + 600 * (i // rows), -165 - row_h * (i % rows))


def key_row(field, words, i):
    key = ui("Key", (-10, 0), (190, ROW_H - 4), [
        image(KEY_COLOUR, "Rounded", cornerRadius=6),
        {"type": "Button", "target": ".", "onClick": "ControlsScreen.capture", "onClickArg": field},
    ], [node("Text", comps=[rect(fill=True),
                            text("", 17, "#FFFFFF", "MiddleCenter", font=BOLD)])],
             pivot=(1, 0.5), anchor=(1, 0.5))
    return top_left(field, cell(i), (570, ROW_H), children=[
        ui("Label", (0, 0), (360, ROW_H), [text(words, 17, "#E8ECF0", "MiddleLeft")],
           pivot=(0, 0.5), anchor=(0, 0.5)), key])


def shown_row(name, words, shown, i, rows=ROWS, row_h=ROW_H):
    """A row whose right side only shows (fixed keys filled in by the screen, gamepad controls)."""
    size = 17 if row_h == ROW_H else 15
    value = node("Text", comps=[rect(fill=True),
                                text(shown, size, "#9FD3FF", "MiddleCenter", font=BOLD)])
    return top_left(name, cell(i, rows, row_h), (570, row_h), children=[
        ui("Label", (0, 0), (360, row_h), [text(words, size, "#E8ECF0", "MiddleLeft")],
           pivot=(0, 0.5), anchor=(0, 0.5)),
        ui("Key", (-10, 0), (190, row_h - 4), [image("#1B2330", "Rounded", cornerRadius=6, raycastTarget=False)],
           [value], pivot=(1, 0.5), anchor=(1, 0.5))])


def click_hint():
    """Over the pages whose keys can be changed."""
    return ui("Hint", (0, -138), (1160, 24), [text("Bir tuşu değiştirmek için üstüne tıklayın.", 15,
                                                "#9AA6B2", "MiddleCenter")], anchor=(0.5, 1))


def page(name, rows, active, extra=()):
    return node(name, comps=[rect(fill=True)],
                children=rows + list(extra), active=active)


def gamepad_page(layout):
    """Driving in the left column, crane work in the right, each under its heading; the rows are
    tighter than the key pages' so a layout of fifteen lines a column fits."""
    rows_per_column, row_h = 15, 26
    layer = CONTROL_NAMES[layout["layerButton"]]
    rows = []
    for column, (prefix, words, entries) in enumerate([("Drive", "Sürüş", layout["driving"]),
                                                      ("Crane", f"Vinç: {layer} basılı", layout["crane"])]):
        first = column * rows_per_column
        if len(entries) >= rows_per_column:
            raise SystemExit(f"config/gamepad.json: {len(entries)} controls do not fit a column of the page")
        rows.append(top_left(f"{prefix}Heading", cell(first, rows_per_column, row_h), (570, row_h),
                             [text(words, 18, "#FFD166", "MiddleLeft", font=BOLD)]))
        for n, entry in enumerate(entries):
            rows.append(shown_row(f"{prefix}{n}", entry["use"], CONTROL_NAMES[entry["control"]],
                                  first + n + 1, rows_per_column, row_h))
    return page("Oyunkolu", rows, False)


def screen(layout):
    tabs = [button(f"Tab{i}", (-480 + 240 * i, -96), (224, 44), words, "showPage", str(i), anchor=(0.5, 1))
            for i, (_, words) in enumerate(TABS)]
    pages = [
        page("Arac", [key_row(f, w, i) for i, (f, w) in enumerate(DRIVING)], True, [click_hint()]),
        page("Vinc", [key_row(f, w, i) for i, (f, w) in enumerate(CRANE)], False, [click_hint()]),
        page("Destekler", [key_row(f, w, i) for i, (f, w) in enumerate(OUTRIGGERS)], False, [click_hint()]),
        page("Sabit", [shown_row(f, w, "", i) for i, (f, w) in enumerate(FIXED)], False, [
            top_left("Note", (660, -165 - ROW_H * 3), (560, 120),
                     [dict(text(FIXED_NOTE, 16, "#C9D1DA", "UpperLeft"), wrap=True)])]),
        gamepad_page(layout),
    ]
    bottom = [
        button("Reset", (-400, 40), (300, 50), "Varsayılan tuşlar", "resetDefaults"),
        ui("Language", (0, 40), (300, 50), [image(KEY_COLOUR, "Rounded", cornerRadius=8),
                                            {"type": "Button", "target": ".", "onClick": "ControlsScreen.switchLanguage"}],
           [ui("Name", (14, 0), (130, 50), [text("Dil", 18, "#FFFFFF", "MiddleLeft", font=BOLD)],
               pivot=(0, 0.5), anchor=(0, 0.5)),
            ui("Value", (-14, 0), (150, 50), [text("", 18, "#9FD3FF", "MiddleRight", font=BOLD)],
               pivot=(1, 0.5), anchor=(1, 0.5))], anchor=(0.5, 0)),
        button("Close", (400, 40), (300, 50), "Kapat", "close", colour="#1F6FA8"),
    ]
    return node("ControlsPanel", comps=[
        rect(fill=True),
        image("#10151CFA"),
        {"type": "ControlsScreen"},
    ], children=[
        ui("Title", (0, -40), (800, 50), [text("Kontroller", 34, "#FFFFFF", "MiddleCenter", font=BOLD)],
           anchor=(0.5, 1)),
    ] + tabs + [node("Pages", comps=[rect(fill=True)],
                     children=pages),
                ui("Status", (0, 110), (1160, 40), [text("", 18, "#FFB4A8", "MiddleCenter")],
                   anchor=(0.5, 0))] + bottom)


def placed(name="ControlsPanel"):
    """The screen as a menu or panel hosts it: placed inactive, last among its siblings so that
    it covers them; a button opens it with `OPEN` on the placed object."""
    return {"name": name, "prefab": f"{FOLDER}/controls.json", "active": False}


OPEN = "ControlsScreen.open"


def write(out):
    with open(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                           "config", "gamepad.json"), encoding="utf-8") as f:
        layout = json.load(f)
    out.json("controls.json", {"root": screen(layout)})
