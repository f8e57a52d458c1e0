#!/usr/bin/env python3
"""Writes the scripted plays of the crane levels (level1_play.txt .. level3_play.txt beside it).

The crane levels place their loads and zones on the circle the hook sweeps as the crane slews
(data/gen/missions.py: on_circle); a play is a list of picks, each carried from its angle to a
zone's angle. Timings follow the crane: slew 9 degrees a second, rope 1.6 m/s, 60 frames a
second. Run `python3 tests/missions/crane_plays.py` after changing the crane or the levels."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SLEW = 60 / 9  # frames per degree


def crane_play(picks):
    """picks: (load angle, zone angle, let go by hand, boom lift frames to clear what stands)."""
    out = ["2 call /Controls ONOFFTruckCrane.StartCrane", "5 call /Controls ONOFFTruckCrane.vincaktif",
           "10 tap H", "20 down LeftControl"]
    f = 20

    def hold(key, n):
        nonlocal f
        if n > 0:
            out.extend([f"{f} down {key}", f"{f + n} up {key}"])
            f += n + 8

    def tap(key):
        nonlocal f
        out.append(f"{f} tap {key}")
        f += 10

    def slew(frm, to):
        hold("J", round((to - frm) * SLEW)) if to > frm else hold("L", round((frm - to) * SLEW))

    at, payout = 0, 12  # the hook starts over the first load, stowed at the head
    for load, zone, let_go, lift in picks:
        slew(at, load)
        hold("N", payout)   # down onto the load
        tap("P")            # attach
        hold("M", 30)       # lift it off
        hold("I", lift)     # raise the boom over what stands in the way
        slew(load, zone)
        if lift: hold("K", lift)  # and lower it again to set down
        else: hold("N", 35)
        f += 20
        if let_go: tap("P")
        hold("M", 30)
        at, payout = zone, 7
    # Slew home, crane off, drive the carrier into the bay, stop, and take the success panel's Devam.
    slew(at, 0)
    out += [f"{f} up LeftControl", f"{f + 10} call /Controls ONOFFTruckCrane.vinckapali",
            f"{f + 20} down W", f"{f + 220} up W", f"{f + 220} down Space", f"{f + 340} up Space",
            f"{f + 360} click /SuccessPanel/Card/Next"]
    return "\n".join(out) + "\n"


PLAYS = {
    # three crates at 0, -30 and -60 degrees into the zone at 90; each is taken away on arrival
    "level1_play.txt": [(0, 90, False, 0), (-30, 90, False, 0), (-60, 90, False, 0)],
    # east zone first; the other two go south over the crate standing east, boom raised
    "level2_play.txt": [(0, 90, True, 0), (-30, 135, True, 60), (-60, 135, False, 60)],
    "level3_play.txt": [(0, 135, True, 0), (-30, 90, True, 0)],
}

if __name__ == "__main__":
    for name, picks in PLAYS.items():
        with open(os.path.join(HERE, name), "w") as f:
            f.write(crane_play(picks))
