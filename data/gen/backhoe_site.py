"""The backhoe site: a levelled yard with a spoil heap of sandbags and blocks, a trench edge, a
walled drop bay and the backhoe loader with its control panel and orbit camera."""
import backhoe
from shapes import box, collider, cylinder, node, shape

FOLDER = "scenes"

BAY = [14, 0, 6]  # centre of the drop bay


def plane(name, pos, sx, sz, mat):
    return shape(name, pos, [sx, 1, sz], mat, "plane", shadows=False)


def solid(name, pos, size, mat):
    return node(name, pos, children=[box("Look", [0, 0, 0], size, mat), collider("Col", [0, 0, 0], size)])


def ground():
    return node("Ground", children=[
        plane("Grass", [0, 0, 0], 200, 200, "grass"),
        collider("GroundCollider", None, [200, 1, 200], [0, -0.5, 0], friction=0.9),
        plane("Yard", [4, 0.01, 0], 44, 34, "dirt"),
        plane("Road", [-30, 0.012, 0], 10, 120, "asphalt"),
        plane("BayFloor", [BAY[0], 0.02, BAY[2]], 6, 6, "concrete"),
        box("BayMark", [BAY[0], 0.03, BAY[2] - 3], [6, 0.01, 0.15], "hazard_stripes", shadows=False),
        solid("BayWallBack", [BAY[0], 0.4, BAY[2] + 3.1], [6.4, 0.8, 0.25], "concrete"),
        solid("BayWallL", [BAY[0] - 3.1, 0.4, BAY[2]], [0.25, 0.8, 6.4], "concrete"),
        solid("BayWallR", [BAY[0] + 3.1, 0.4, BAY[2]], [0.25, 0.8, 6.4], "concrete"),
        solid("Cabin", [-12, 1.3, 12], [6, 2.6, 2.5], "white_paint"),
        solid("PipeStack", [-10, 0.45, -10], [5, 0.9, 1.2], "steel"),
        solid("Fence", [4, 0.6, -17], [44, 1.2, 0.1], "steel"),
    ])


def load(name, pos, size, mass, mat, kind="box"):
    # Loads are plain bodies: the buckets move them by contact; the bay counts their tag.
    return node(name, pos, tag="kargo2", comps=[
        {"type": "RigidBody", "mass": mass, "drag": 0.05, "angularDrag": 0.3},
        {"type": "BoxCollider", "size": list(size), "friction": 0.8}],
        children=[shape("Look", [0, 0, 0], size, mat, kind)])


def loads():
    return [
        load("Sandbag1", [6, 0.2, 2], [0.8, 0.4, 0.5], 120, "wood_crate"),
        load("Sandbag2", [6.2, 0.2, 3.1], [0.8, 0.4, 0.5], 120, "wood_crate"),
        load("Block1", [7.4, 0.3, 2.5], [0.6, 0.6, 0.6], 220, "concrete"),
        load("Block2", [-4, 0.3, -6], [0.6, 0.6, 0.6], 220, "concrete"),
        load("Block3", [-5, 0.3, -7], [0.6, 0.6, 0.6], 220, "concrete"),
    ]


def camera():
    return node("MainCamera", [0, 6, -10], comps=[
        {"type": "Camera", "fieldOfView": 55, "nearClip": 0.2, "farClip": 500, "depth": 1},
        {"type": "AudioSource", "loop": True},
        {"type": "CameraOrbitEx", "target_Car": "/Backhoe/CamPivot", "distance": 12, "x": 130, "y": 22,
         "yMinLi": 2, "yMaxLi": 80}])


def site():
    sun = node("Sun", [0, 30, 0], [50, -35, 0], comps=[{
        "type": "Light", "kind": "Directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.15,
        "shadows": True}])
    return {
        "settings": {"physics": {"fixedStep": 0.02, "solverIterations": 20},
                     "render": {"fogStart": 120, "fogEnd": 420}},
        "objects": [sun, ground(), backhoe.placed("Backhoe", [0, 0.05, 0], 90)] + loads() +
                   [camera(), backhoe.placed_panel("/Backhoe")],
    }


def write(out):
    out.json("backhoe_site.json", site())
