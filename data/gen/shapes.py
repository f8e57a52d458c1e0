"""Building blocks of scene objects: nodes, primitive meshes, colliders and on-screen elements.

Every helper returns plain dicts and lists in the order the loader reads them; a component is just
a dict, so anything the helpers do not cover is written out literally. Lengths in metres, angles
in degrees, materials by their name under data/materials/."""


def material(name):
    """The data path of a shared material."""
    return f"materials/{name}.json"


def node(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, active=None):
    """An object; only what is given is written, so the loader's defaults hold for the rest."""
    n = {"name": name}
    if tag: n["tag"] = tag
    if active is not None: n["active"] = active
    if pos is not None: n["position"] = list(pos)
    if rot is not None: n["rotation"] = list(rot)
    if scale is not None: n["scale"] = list(scale)
    if comps: n["components"] = comps
    if children: n["children"] = children
    return n


def mesh(kind, mat, shadows=True):
    """A MeshRenderer of a primitive (box, cylinder, sphere, plane, ...) in a material."""
    c = {"type": "MeshRenderer", "mesh": kind, "material": material(mat)}
    if not shadows: c["castShadows"] = False
    return c


def shape(name, pos, scale, mat, kind="box", rot=None, shadows=True):
    """An object that only shows a primitive, scaled to its size."""
    return node(name, pos, rot, scale, [mesh(kind, mat, shadows)])


def box(name, pos, size, mat, rot=None, shadows=True):
    return shape(name, pos, size, mat, "box", rot, shadows)


# The unit cylinder stands along Y; these turns lay it along the other axes.
_CYLINDER_TURN = {"X": [0, 0, 90], "Y": None, "Z": [90, 0, 0]}


def cylinder(name, pos, dia, length, mat, axis="Y", rot=None, shadows=True):
    """A cylinder of a diameter and a length along the node's X, Y or Z axis."""
    return shape(name, pos, [dia, length, dia], mat, "cylinder", rot or _CYLINDER_TURN[axis], shadows)


def sphere(name, pos, dia, mat):
    return shape(name, pos, [dia, dia, dia], mat, "sphere")


def box_collider(size, center=None, trigger=False, enabled=True, friction=None):
    c = {"type": "BoxCollider", "size": list(size)}
    if center is not None: c["center"] = list(center)
    if trigger: c["isTrigger"] = True
    if not enabled: c["enabled"] = False
    if friction is not None: c["friction"] = friction
    return c


def collider(name, pos, size, center=None, trigger=False, enabled=True, friction=None):
    """An object that only holds a box collider (its body is the nearest rigid body above)."""
    return node(name, pos, comps=[box_collider(size, center, trigger, enabled, friction)])


_CURVE = ("extremumSlip", "extremumValue", "asymptoteSlip", "asymptoteValue", "stiffness")


def wheel_collider(radius, mass, travel, spring, damper, target, forward, sideways, damping=None):
    """A WheelCollider with its suspension and both friction curves; a curve is
    (extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness), or a bare number
    for the stiffness alone (the rest of the curve as the component has it)."""
    c = {"type": "WheelCollider", "radius": radius, "mass": mass, "suspensionDistance": travel,
         "suspensionSpring.spring": spring, "suspensionSpring.damper": damper,
         "suspensionSpring.targetPosition": target}
    for name, curve in (("forwardFriction", forward), ("sidewaysFriction", sideways)):
        if isinstance(curve, (int, float)):
            c[f"{name}.stiffness"] = curve
        else:
            c.update({f"{name}.{k}": v for k, v in zip(_CURVE, curve)})
    if damping is not None:
        c["wheelDampingRate"] = damping
    return c


# ---------------------------------------------------------------- on-screen elements ----------

WHITE = "#FFFFFF"


def rect(pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5), anchor=None, fill=False, anchors_first=False):
    """A UiRect: pixels from its anchor (a point of the parent, 0..1), or stretched over the parent
    with `fill`. `anchors_first` writes the anchors ahead of the pivot, as the driving HUD has them."""
    lo, hi = ((0, 0), (1, 1)) if fill else (anchor, anchor)
    anchors = {} if lo is None else {"anchorMin": list(lo), "anchorMax": list(hi)}
    body = {"pivot": list(pivot), "position": list(pos), "size": list(size)}
    return {"type": "UiRect", **(anchors | body if anchors_first else body | anchors)}


def ui(name, pos, size, comps=None, children=None, pivot=(0.5, 0.5), active=None, anchor=None,
       fill=False):
    """An on-screen element: its rect first, then its other components."""
    return node(name, comps=[rect(pos, size, pivot, anchor, fill)] + (comps or []),
                children=children, active=active)


def image(color, shape=None, border=None, enabled=None, sprite=None, raycast=None, **more):
    """An Image; `more` holds the rarer fields (fillMethod, cornerRadius, ...) in the given order."""
    c = {"type": "Image", "color": color}
    if shape: c["shape"] = shape
    if border: c["border"] = border
    if sprite: c["sprite"] = sprite
    c.update(more)
    if enabled is not None: c["enabled"] = enabled
    if raycast is not None: c["raycastTarget"] = raycast
    return c


def text(s, size=18, color=WHITE, align=None, enabled=None, font=None):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color}
    if enabled is not None: c["enabled"] = enabled
    if align: c["alignment"] = align
    if font: c["font"] = font
    return c


def hold_button(name, pos, label, size=(64, 52), color="#2B3440", anchor=None, font_size=None):
    """A press-and-hold button with a bold label; what it calls is wired where it is placed."""
    # Only arrow glyphs get the large size: a word (even a short one) reads longer in another
    # language and would spill out of the button.
    font_size = font_size or (15 if any(c.isalpha() for c in label) else 24)
    return ui(name, pos, size, [image(color, "Rounded"), {"type": "Button"}], anchor=anchor, children=[
        ui("Label", [0, 0], [0, 0], [text(label, font_size, align="MiddleCenter",
                                          font="DejaVuSans-Bold")], fill=True)])
