"""What both yards share at their bounds: the wall round the edge and the recovery that
brings a machine back when it still leaves the yard or tips over. A helper module, not a family."""
from shapes import box, collider, node


def edge_walls(half, height):
    """A concrete wall round a yard `half` metres from its middle, so nothing drives off the
    world's edge."""
    at = half - 0.5
    walls = [("N", [0, height / 2, at], [2 * half, height, 1]), ("S", [0, height / 2, -at], [2 * half, height, 1]),
             ("E", [at, height / 2, 0], [1, height, 2 * half]), ("W", [-at, height / 2, 0], [1, height, 2 * half])]
    return [node("Edge" + n, pos, children=[box("Look", [0, 0, 0], size, "concrete"),
                                           collider("Col", [0, 0, 0], size)]) for n, pos, size in walls]


def recovery(name, half, message, along=()):
    """Brings the machine `name` back to where it started when it falls, leaves the yard (`half`
    from its middle, beyond the wall) or lies on its side, with what is hitched to it (`along`);
    a crane's also lets go of its hook's load (see crane.watch_loads). `message` is the plate
    with the line that tells the player."""
    return {"type": "VehicleRecovery", "rg": f"/{name}", "minHeight": -5, "areaHalfSize": [half + 5, half + 5],
            "message": message + "/Text", "messagePlate": message, "alongWith": list(along)}
