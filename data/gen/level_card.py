"""The level list's card, filled in by LevelList from the level configuration and profile."""
from mission_ui import GOLD, BOLD, label, ui
from shapes import image, text

FOLDER = "prefabs/ui"


def level_card():
    """One level in the list; LevelList fills in the texts and binds the button."""
    return {"root": ui("LevelCard", [0, 0], [200, 150], [
        image("#243044F0", "Rounded"), {"type": "Button"},
        {"type": "LevelCard", "number": "Number", "title": "Title", "stars": "Stars",
         "done": "Done", "lock": "Lock"}], children=[
        ui("Number", [0, 42], [190, 46], [text("1", 36, GOLD, font=BOLD)]),
        ui("Title", [0, 6], [190, 30], [text("", 18)]),
        ui("Stars", [0, -28], [190, 36], [text("☆☆☆", 30, GOLD)]),
        ui("Done", [0, -58], [190, 24], [text("✓ Tamamlandı", 16, "#7CE08A", font=BOLD)],
           active=False),
        ui("Lock", [0, 0], [200, 150], [image("#0A0F18F0", "Rounded", raycast=False)],
           active=False, children=[label("Kilitli", 24, "#D0D0D0")]),
    ])}


def write(out):
    out.json("level_card.json", level_card())
