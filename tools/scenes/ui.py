"""Small builders for UI and scene objects in the scene file format (see SceneLoader.h)."""

WHITE = [1, 1, 1, 1]
INK = [0.06, 0.07, 0.08, 0.92]       # panel backgrounds
PANEL = [0.11, 0.13, 0.15, 0.94]
BUTTON = [0.2, 0.24, 0.27, 1]
ACCENT = [0.95, 0.62, 0.12, 1]       # play, buy
ACCENT_DIM = [0.55, 0.36, 0.08, 1]
GOLD = [1.0, 0.82, 0.25, 1]
PLATINUM = [0.75, 0.86, 0.95, 1]
MUTED = [0.62, 0.66, 0.7, 1]
GOOD = [0.35, 0.85, 0.45, 1]
BAD = [0.95, 0.35, 0.3, 1]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform",
                "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": list(size) if size != (100, 100) else [0, 0],
                           "anchoredPosition": list(pos)}}
    f = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def obj(name, components=(), children=(), active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


# Every screen is laid out on 1280x720; Expand keeps all of that on any screen (a 20:9 phone gets room
# at the sides instead of losing it at the top and bottom).
SCALER = {"uiScaleMode": "ScaleWithScreenSize", "screenMatchMode": "Expand", "referenceResolution": [1280, 720],
          "matchWidthOrHeight": 0.5}


def canvas(name, children, order=0, active=True, extra=()):
    return obj(name, [{"type": "Canvas", "fields": {"sortingOrder": order}},
                      {"type": "CanvasScaler", "fields": SCALER},
                      {"type": "RectTransform"}] + list(extra), children, active)


def image(name, color, r, children=(), active=True, raycast=True, extra=(), **fields):
    f = {"color": color}
    if not raycast:
        f["raycastTarget"] = False
    f.update(fields)
    return obj(name, [r, {"type": "Image", "fields": f}] + list(extra), children, active)


def panel(name, children, color=PANEL, r=None, active=True, extra=()):
    return image(name, color, r or rect(stretch=True), children, active, extra=extra)


def text(name, s, r, size=24, color=WHITE, align="MiddleCenter", bold=False, active=True):
    f = {"text": s, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    return obj(name, [r, {"type": "Text", "fields": f}], active=active)


def call(target, op, *args):
    b = {"target": target, "op": op}
    if args:
        b["args"] = list(args)
    return b


def button(name, label, clicks, r, color=BUTTON, size=22, active=True, interactable=True, children=(), label_color=WHITE,
           under=()):
    """`under` children draw beneath the label, `children` above it."""
    fields = {"onClick": clicks}
    if not interactable:
        fields["interactable"] = False
    kids = [text("Label", label, rect(stretch=True), size, label_color, bold=True)] if label else []
    return obj(name, [r, {"type": "Image", "fields": {"color": color}}, {"type": "Button", "fields": fields}],
               list(under) + kids + list(children), active)


def slider(name, path, r, color=ACCENT, active=True):
    """`path` is the slider's own object path; scene references are absolute."""
    return obj(name, [r, {"type": "Image", "fields": {"color": [0, 0, 0, 0.6]}},
                      {"type": "Slider", "fields": {"fillRect": path + "/Fill", "interactable": False}}],
               [image("Fill", color, rect(stretch=True), raycast=False)], active)


def mesh(name, shape, pos, scale, color, rotation=None, children=(), active=True, extra=()):
    o = {"name": name, "position": list(pos), "scale": list(scale)}
    if rotation:
        o["rotation"] = list(rotation)
    if not active:
        o["active"] = False
    o["components"] = [{"type": "MeshRenderer", "fields": {"mesh": shape, "material": {"color": color}}}] + list(extra)
    if children:
        o["children"] = list(children)
    return o


def audio(clip=None, loop=False, play=False, volume=1.0):
    f = {"loop": loop, "playOnAwake": play, "volume": volume, "spatialBlend": 0}
    if clip:
        f["clip"] = clip
    return {"type": "AudioSource", "fields": f}


def tab_face(color=(0.16, 0.19, 0.22, 1)):
    """The plain face of a tab or list entry; a highlight hides it to reveal the "Selected" look beneath."""
    return image("Face", list(color), rect(stretch=True), raycast=False)


SELECTED = [0.62, 0.4, 0.08, 1]
