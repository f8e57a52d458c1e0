"""The operator's load display beside the crane panel's indicators: working radius, boom length,
hook height, the load on the hook, the chart's capacity at this radius and the load-moment gauge.
The crane's LoadMomentIndicator writes into it (see crane.placed)."""
from shapes import image, node, text, ui

FOLDER = "prefabs/ui"

ROWS = ["Radius", "Boom", "Height", "Load", "Capacity"]  # top to bottom
WIDTH, ROW = 236, 19


def line(name, y, size=14, bold=False):
    return ui(name, [10, y], [WIDTH - 20, ROW], [
        {**text("", size, align="MiddleLeft", font="DejaVuSans-Bold" if bold else None),
         "shadow": "#000000B0"}], pivot=(0, 0.5), anchor=(0, 1))


def load_display():
    height = 34 + ROW * len(ROWS) + 46
    rows = [line(name, -30 - ROW * i) for i, name in enumerate(ROWS)]
    gauge_y = -30 - ROW * len(ROWS) - 6
    return {"root": ui("LoadDisplay", [384, 4], [WIDTH, height], [], pivot=(0, 0), anchor=(0, 0), children=[
        ui("Plate", [0, 0], [0, 0], [image("#141A22D8", "Rounded", raycast=False)], fill=True),
        ui("Title", [10, -14], [WIDTH - 20, 18], [text("Yük göstergesi", 13, "#FFD24A", "MiddleLeft",
                                                      font="DejaVuSans-Bold")], pivot=(0, 0.5), anchor=(0, 1)),
        *rows,
        ui("Gauge", [10, gauge_y], [WIDTH - 20, 12], [image("#3A4350", "Rounded", raycast=False)],
           pivot=(0, 0.5), anchor=(0, 1), children=[
               ui("Fill", [0, 0], [0, 0], [image("#50DC6E", raycast=False, fillMethod="Horizontal",
                                                 fillAmount=0.0)], fill=True),
               # 90 % of the chart: from here the gauge warns
               ui("WarnMark", [(WIDTH - 20) * 0.9, 0], [2, 16], [image("#FFFFFF", raycast=False)],
                  anchor=(0, 0.5))]),
        line("Moment", gauge_y - 18, 15, bold=True),
    ])}


def write(out):
    out.json("load_display.json", load_display())
