"""The level list's card, filled in by LevelList from the level configuration and profile."""
from mission_ui import GOLD, BOLD, label, ui
from shapes import image, text

FOLDER = "prefabs/ui"


def level_card():
    """One level in the list; LevelList fills in the texts and binds the button."""
    return {"root": ui("LevelCard", [0, 0], [210, 156], [
        image("#243044F0", "Rounded"), {"type": "Button"},
        {"type": "LevelCard", "number": "Number", "title": "Title", "stars": "Stars",
         "done": "Done", "lock": "Lock"}], children=[
        ui("Number", [0, 44], [200, 46], [text("1", 34, GOLD, font=BOLD)]),
        ui("Title", [0, 8], [200, 28], [text("", 18)]),
        ui("Stars", [0, -26], [200, 34], [text("☆☆☆", 28, GOLD)]),
        ui("Done", [0, -56], [200, 22], [text("✓ Tamamlandı", 16, "#7CE08A", font=BOLD)],
           active=False),
        ui("Lock", [0, 0], [210, 156], [image("#0A0F18F0", "Rounded", raycast=False)],
           active=False, children=[label("Kilitli", 24, "#D0D0D0")]),
    ])}


def write(out):
    out.json("level_card.json", level_card())
