"""Building blocks for the shaft's segment files.

Each segment is written as a short Python description (see designs_*.py) and saved as
content/segments/TrapGroup<N>.json in the format the game's segment loader reads. Coordinates are
world units with the segment's top at y = 0; the stage is 6.3 units wide and its side walls' inner
faces stand at x = +-3.05.
"""

import json
import math

WALL = 3.05
STAGE_WIDTH = 6.3


def r3(v):
    return round(v, 3)


class Segment:
    """One segment under construction: its objects, hoops, movers, bodies and marker points."""

    def __init__(self, index, lowest, revive=(0.0, -0.6), item=(0.0, -1.2), flippable=True, idea=""):
        self.index = index
        self.idea = idea
        self.flippable = flippable
        # Set by keep_side(): the layout is played the other way round, and only that way.
        self.turned = False
        self.children = []
        self.names = set()
        self.hoops = []
        self.tweeners = []
        self.rigids = []
        self.joints = []
        self.lowest = lowest
        self.revive = revive
        self.item = item

    # ---- naming and raw objects -------------------------------------------------------------

    def unique(self, base):
        name, n = base, 2
        while name in self.names:
            name = f"{base}{n}"
            n += 1
        self.names.add(name)
        return name

    def add(self, obj, parent=None):
        (parent["children"] if parent is not None else self.children).append(obj)
        return obj

    @staticmethod
    def obj(name, x=0.0, y=0.0, rot=None, tag=None, comps=None, children=None, active=None, scale=None):
        o = {"name": name}
        if tag:
            o["tag"] = tag
        if active is not None:
            o["active"] = active
        o["position"] = [r3(x), r3(y)]
        if rot:
            o["rotation"] = r3(rot)
        if scale is not None:
            o["scale"] = scale
        if comps:
            o["components"] = comps
        if children:
            o["children"] = children
        return o

    # ---- still blocks -----------------------------------------------------------------------

    KINDS = {
        "normal": ("NormalBlock", "BlockNormal", "Sliced", 0.18),
        "trap": ("Trap", "BlockTrap", "Tiled", 0.18),
        "chain": ("NormalBlock", "chainBlock", "Tiled", 0.125),
    }

    def block_object(self, name, x, y, w, rot=0.0, kind="normal", h=None, path=None, extra=()):
        tag, sprite, mode, thick = self.KINDS[kind]
        h = h or thick
        path = path or name
        comps = [
            {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 5, "drawMode": mode, "size": [r3(w), r3(h)]},
            {"type": "BoxCollider2D", "size": [r3(w), r3(h)]},
            {"type": "Block", "Avatar": path, "Col2D": path},
        ]
        comps.extend(extra)
        return self.obj(name, x, y, rot, tag, comps)

    def block(self, x, y, w, rot=0.0, kind="normal", h=None, name="Block"):
        name = self.unique(name)
        return self.add(self.block_object(name, x, y, w, rot, kind, h))

    def bar(self, x1, y1, x2, y2, kind="normal", h=None, name="Ramp"):
        """A block from one point to another."""
        dx, dy = x2 - x1, y2 - y1
        w = math.hypot(dx, dy)
        return self.block((x1 + x2) / 2, (y1 + y2) / 2, w, math.degrees(math.atan2(dy, dx)), kind, h, name)

    def funnel(self, y, gap_x=0.0, gap=0.9, rise_left=1.2, rise_right=1.2, kind="normal", left=-WALL, right=WALL):
        """Two ramps from the walls down to a gap centred on gap_x at height y."""
        a = self.bar(left, y + rise_left, gap_x - gap / 2, y, kind, name="FunnelL")
        b = self.bar(gap_x + gap / 2, y, right, y + rise_right, kind, name="FunnelR")
        return a, b

    def slide_to_hoop(self, side, y, drop=2.0):
        """A steep slide from the wall on `side` (-1 left, +1 right) down from height y, a post past
        its foot and a hoop under that: a fast ball stops against the post and drops through, and
        the slope is steep enough that a spinning ball never creeps on it."""
        self.bar(side * WALL, y, -side * 0.65, y - drop, name="Slide")
        self.block(-side * 1.45, y - drop + 0.05, 0.7, 90, name="Stop")
        return self.hoop(-side * 1.05, y - drop - 0.5)

    def exit_ramp(self, y, side, reach=0.6, drop=1.4):
        """Under a last hoop at height y: a ramp from the wall on `side` that rolls the ball out
        to `reach` past the middle, `drop` lower. Sets the segment's bottom under its foot."""
        foot = y - 0.6 - drop
        self.bar(side * WALL, y - 0.6, -side * reach, foot, name="Exit")
        self.lowest = r3(foot - 0.6)
    def drop_slide(self, side, y, foot_x, drop=1.5, roof=False, roof_rise=0.6):
        """A slide from the wall on `side` (-1 left, +1 right) down from height y to `foot_x` and a
        post 0.8 past its foot: the ball stops against the post and drops straight down between the
        two, however fast it came. `roof` adds a ramp from the other wall down to the post's top,
        rising `roof_rise` to that wall, so a ball falling beyond the post joins the same drop.
        Returns the x it drops at."""
        self.bar(side * WALL, y, foot_x, y - drop, name="Slide")
        post = foot_x - side * 0.8
        self.block(post, y - drop + 0.05, 0.7, 90, name="Stop")
        if roof:
            self.bar(-side * WALL, y - drop + 0.4 + roof_rise, post, y - drop + 0.4, name="Roof")
        return foot_x - side * 0.4

    def chimney_hoop(self, x, y, rise_left, rise_right):
        """Ramps from both walls down to the tops of two posts at height y and a hoop under the
        posts: a ball off either ramp meets the far post and drops through the hoop."""
        self.bar(-WALL, y + rise_left, x - 0.49, y, name="FeedL")
        self.bar(x + 0.49, y, WALL, y + rise_right, name="FeedR")
        self.block(x - 0.4, y - 0.25, 0.6, 90, name="PostL")
        self.block(x + 0.4, y - 0.25, 0.6, 90, name="PostR")
        return self.hoop(x, y - 0.8)

    def zigzag(self, top, count, drop=1.9, gap=1.1, step=0.7, first=1, kind="normal"):
        """`count` long shelves from alternate walls, each sloping down to stop `gap` short of the
        other wall, so the ball rolls the width of the shaft on every one (below a drop of about
        1.6 a ball landing on a shelf can stall). `first` is the wall of the top shelf (+1 right,
        -1 left). Returns the (x, y) where the last shelf ends."""
        side, y, end = first, top, None
        for _ in range(count):
            low = -side * (WALL - gap)
            self.bar(side * WALL, y, low, y - drop, kind, name="Shelf")
            end = (low, y - drop)
            y -= drop + step
            side = -side
        return end

    def corner_hoop(self, side, top, lock_y=None, kind="normal"):
        """A short funnel by the wall `side` (+1 right, -1 left) under a shelf ending at height
        `top`, and a hoop under its mouth."""
        self.bar(side * 0.6, top - 1.15, side * 1.5, top - 1.6, kind, name="FunnelIn")
        self.bar(side * 2.3, top - 1.6, side * WALL, top - 1.0, kind, name="FunnelOut")
        return self.hoop(side * 1.9, top - 2.25, lock_y=lock_y)

    def cross_slides(self, y, legs, side=-1, reach=1.75, slope=0.36, step=0.8, catch=True):
        """Slides from alternate walls, the first from the wall on `side`, each ending `reach` past
        the centre above the next one's high end, so a ball crosses the shaft `legs` times; a short
        catch on the far wall by the first slide's end turns a ball falling there back inwards.
        Returns the foot of the last slide."""
        x1 = y1 = 0.0
        for leg in range(legs):
            x0, x1 = side * WALL, -side * reach
            y1 = y - slope * abs(x1 - x0)
            self.bar(x0, y, x1, y1, name="Zig")
            if catch and leg == 0:
                self.bar(-side * WALL, y - 0.7, -side * (WALL - 0.5), y - 1.0, name="Catch")
            y = y1 - step
            side = -side
        return x1, y1

    def sweep_kick(self, side, y, reach=2.1, drop=1.9, kick=0.7, kind="normal"):
        """A long slide from the wall on `side` down across the shaft to `reach` past the centre,
        and a kick on the far wall under its end that turns the ball back inwards: the way out
        under a hoop. Returns the kick's foot."""
        self.bar(side * WALL, y, -side * reach, y - drop, kind, name="Sweep")
        foot = (-side * 1.1, y - drop - 0.5 - kick)
        self.bar(-side * WALL, y - drop - 0.5, foot[0], foot[1], kind, name="Kick")
        return foot

    def sweep_back(self, top, side=1, reach=2.1, drop=1.9, kind="normal"):
        """A sweep and kick (see sweep_kick) from height `top` that ends the segment: sets its
        bottom under the kick and returns it."""
        self.sweep_kick(side, top, reach, drop, 0.7, kind)
        self.lowest = r3(top - drop - 0.5 - 1.3)
        return self.lowest

    # ---- hoops and locks --------------------------------------------------------------------

    def hoop(self, x, y, lock_y=None, container=None, parent=None):
        """A hoop; the first one is the segment's main hoop. `lock_y` adds a lock across the shaft."""
        name = self.unique("Hoop")
        prefix = (container + "/") if container else ""
        p = prefix + name
        h = self.obj(
            name, x, y,
            comps=[{"type": "SpriteRenderer", "sprite": "HoopBack", "sortingOrder": 0},
                   {"type": "Basket", "colliders": [p + "/Top", p + "/Bot", p + "/RimL", p + "/RimR"], "avatar": p}],
            children=[
                self.obj("Front", comps=[{"type": "SpriteRenderer", "sprite": "HoopFront", "sortingOrder": 25}]),
                self.obj("Top", 0, 0.225, tag="BasketTop",
                         comps=[{"type": "BoxCollider2D", "size": [0.72, 0.45], "isTrigger": True}]),
                self.obj("Bot", 0, -0.15, tag="BasketBot",
                         comps=[{"type": "BoxCollider2D", "size": [0.72, 0.3], "isTrigger": True}]),
                self.obj("RimL", -0.44, 0, tag="BasketEdge",
                         comps=[{"type": "CircleCollider2D", "radius": 0.06},
                                {"type": "SpriteRenderer", "sprite": "HoopKnob", "sortingOrder": 26}]),
                self.obj("RimR", 0.44, 0, tag="BasketEdge",
                         comps=[{"type": "CircleCollider2D", "radius": 0.06},
                                {"type": "SpriteRenderer", "sprite": "HoopKnob", "sortingOrder": 26}]),
            ])
        self.add(h, parent)
        self.hoops.append(p)
        if lock_y is not None:
            lock = self.unique("Lock")
            self.add(self.obj(
                lock, 0, lock_y, tag="Lock",
                comps=[{"type": "BoxCollider2D", "size": [STAGE_WIDTH, 0.16]},
                       {"type": "Block", "Col2D": lock, "doors": [lock + "/DoorL", lock + "/DoorR"]}],
                children=[
                    self.obj("DoorL", -3.15, 0, comps=[{"type": "SpriteRenderer", "sprite": "LockDoor", "sortingOrder": 6,
                                                        "drawMode": "Sliced", "size": [3.25, 0.2]}]),
                    self.obj("DoorR", 3.15, 0, comps=[{"type": "SpriteRenderer", "sprite": "LockDoor", "sortingOrder": 6,
                                                       "drawMode": "Sliced", "size": [3.25, 0.2], "flipX": True}]),
                ]))
            h["components"][1]["Lock"] = lock
        return h

    def moving_hoop(self, x, y, dx, duration, delay=0.3):
        """A hoop in a container that slides back and forth."""
        name = self.unique("MovingBasket")
        c = self.add(self.obj(name, x, y, comps=[
            self.kinematic(),
            {"type": "Mover", "moveDelta": [r3(dx), 0], "duration": duration, "loopType": "Yoyo",
             "loopDelay": delay, "easeType": "InOutSine"}]))
        c["children"] = []
        self.tweeners.append(name)
        self.hoop(0, 0, container=name, parent=c)
        return c

    def cupped_hoop(self, x, y, dx, duration, delay=0.3, half=1.05, rise=0.45):
        """A sliding hoop with a cup of two short ramps riding with it, so it catches a ball
        that drops anywhere within `half` of its centre."""
        c = self.moving_hoop(x, y, dx, duration, delay)
        for side, bar in ((-1, "CupL"), (1, "CupR")):
            x1, y1, x2, y2 = side * half, rise, side * 0.6, 0.12
            w = math.hypot(x2 - x1, y2 - y1)
            rot = math.degrees(math.atan2(side * (y2 - y1), side * (x2 - x1)))
            c["children"].append(self.block_object(bar, (x1 + x2) / 2, (y1 + y2) / 2, w, rot,
                                                   path=f"{c['name']}/{bar}"))
        return c

    # ---- tweened movers ---------------------------------------------------------------------

    @staticmethod
    def kinematic():
        return {"type": "Rigidbody2D", "bodyType": "Kinematic"}

    def rail(self, x1, y1, x2, y2):
        dx, dy = x2 - x1, y2 - y1
        name = self.unique("Rail")
        self.add(self.obj(name, (x1 + x2) / 2, (y1 + y2) / 2, math.degrees(math.atan2(dy, dx)), comps=[
            {"type": "SpriteRenderer", "sprite": "MoverRail", "sortingOrder": 2, "drawMode": "Tiled",
             "size": [r3(math.hypot(dx, dy) + 0.2), 0.0625], "color": "#FFFFFF80"}]))

    def mover(self, x, y, w, dx, dy, duration=2.5, kind="trap", rot=0.0, delay=0.3, start=0.0, ease="InOutSine",
              rail=True):
        """A block sliding by (dx, dy) and back."""
        name = self.unique("Slider")
        extra = [self.kinematic(),
                 {"type": "Mover", "moveDelta": [r3(dx), r3(dy)], "duration": duration, "loopType": "Yoyo",
                  "loopDelay": delay, "startDelay": start, "easeType": ease}]
        if rail:
            self.rail(x, y, x + dx, y + dy)
        self.add(self.block_object(name, x, y, w, rot, kind, extra=extra))
        self.tweeners.append(name)
        return name

    def trapdoor(self, x, y, gap, period, open_for=0.5, move=0.35):
        """Two leaves under a mouth `gap` wide centred on x, their tops just under the mouth's
        height y, shut for most of every `period` seconds: a ball waits on them and drops when
        they part, at the same moment of every cycle, so what it meets below can be timed from
        that moment. Shut, they leave a slot narrower than the ball, so the way down still shows to
        anything that plans round the pieces as they stand. Returns the time into each cycle at
        which the leaves start to part."""
        slot = 0.34
        w, d = (gap - slot) / 2 + 0.2, (gap - slot) / 2 + 0.15
        start = period - 2 * open_for - 2 * move
        for side in (-1, 1):
            self.mover(x + side * (slot + w) / 2, y - 0.25, w, side * d, 0, duration=move, kind="normal",
                       delay=open_for, start=start, rail=False)
        return start + open_for

    def spinner(self, x, y, length, duration=4.0, clockwise=False, kind="trap", arms=2, offset=0.0, start_angle=0.0,
                delay=0.0, swing=None):
        """Bars turning about a hub. arms=2: one bar through the hub; arms=1: one bar from the hub;
        arms=4: a cross. `swing` makes it swing between 0 and that angle instead of turning round."""
        name = self.unique("Spinner")
        comp = {"type": "Spinner", "duration": duration, "isClockWise": clockwise, "easeType": "Linear"}
        if swing is None:
            comp.update({"spinAngle": 360, "loopType": "Restart", "loopDelay": 0})
        else:
            comp.update({"spinAngle": swing, "loopType": "Yoyo", "loopDelay": delay or 0.2, "easeType": "InOutSine"})
        s = self.add(self.obj(name, x, y, start_angle, comps=[self.kinematic(), comp]))
        s["children"] = []
        tag, sprite, mode, _ = self.KINDS[kind]
        bars = []
        if arms == 1:
            bars.append((length / 2 + offset, 0.0, 0.0))
        elif arms == 4:
            bars += [(0.0, 0.0, 0.0), (0.0, 0.0, 90.0)]
        else:
            bars.append((0.0, 0.0, 0.0))
        for i, (bx, by, br) in enumerate(bars):
            bn = f"Bar{i + 1}"
            path = f"{name}/{bn}"
            s["children"].append(self.obj(bn, bx, by, br, tag, [
                {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 6, "drawMode": mode,
                 "size": [r3(length), 0.16]},
                {"type": "BoxCollider2D", "size": [r3(length), 0.16]},
                {"type": "Block", "Avatar": path, "Col2D": path}]))
        s["children"].append(self.obj("Hub", comps=[{"type": "SpriteRenderer", "sprite": "SpinnerHub", "sortingOrder": 7}]))
        self.tweeners.append(name)
        return name

    def zoomer(self, x, y, w, scale_to, duration=2.0, direction=1, kind="trap", delay=0.4, start=0.0, centred=False):
        """A bar anchored at (x, y) that stretches to `scale_to` times its length and back."""
        name = self.unique("Zoomer")
        z = self.add(self.obj(name, x, y, comps=[
            self.kinematic(),
            {"type": "Zoomer", "scaleFrom": [1, 1], "scaleTo": [r3(scale_to), 1], "duration": duration,
             "loopType": "Yoyo", "loopDelay": delay, "startDelay": start, "easeType": "InOutSine"}]))
        bx = 0.0 if centred else direction * w / 2
        z["children"] = [self.block_object("Bar", bx, 0, w, 0, kind, path=f"{name}/Bar")]
        self.tweeners.append(name)
        return name

    def extender(self, x, y, w_from, w_to, duration=2.0, direction=1, kind="trap", delay=0.4, start=0.0):
        """A block whose picture and collider widen from an anchor and narrow again."""
        name = self.unique("Extender")
        tag, sprite, mode, thick = self.KINDS[kind]
        self.add(self.obj(name, x, y, comps=[
            self.kinematic(),
            {"type": "Block", "Avatar": f"{name}/Avatar", "Col2D": f"{name}/Avatar"},
            {"type": "BlockZoomerX", "zoomToX": r3(w_to), "posRatio": [0.25, 0], "initialPos": [0, 0],
             "zoomDirection": direction, "duration": duration, "loopType": "Yoyo", "loopDelay": delay,
             "startDelay": start, "easeType": "InOutSine"}],
            children=[self.obj("Avatar", direction * w_from / 2, 0, tag=tag, comps=[
                {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 5, "drawMode": mode,
                 "size": [r3(w_from), thick]},
                {"type": "BoxCollider2D", "size": [r3(w_from - 0.04), r3(thick - 0.04)]}])]))
        self.tweeners.append(name)
        return name

    # ---- lasers -----------------------------------------------------------------------------

    def laser(self, x, y, angle, start=1.0, warn=1.5, fire=1.0, cooldown=3.0, parent=None, follow=None):
        """A ray-cast laser: warns, then fires along its facing until something stops the beam."""
        name = self.unique("Laser")
        path = (parent["name"] + "/" if parent is not None else "") + name
        comps = [{"type": "SpriteRenderer", "sprite": "LaserEmitter", "sortingOrder": 11},
                 {"type": "LaserRaycast", "startDelay": start, "trailWarnDuration": warn, "duration": fire,
                  "cooldown": cooldown, "laserTrail": path + "/Trail", "laserEnergy": path + "/Energy",
                  "laserStart": path + "/Muzzle", "laserHit": path + "/Hit"}]
        if follow:
            comps.append({"type": "TargetFollower", "target": follow, "followDirection": "Vertical"})
        o = self.obj(name, x, y, angle, comps=comps, children=[
            self.obj("Trail", active=False, comps=[{"type": "SpriteRenderer", "sprite": "LaserBeam", "sortingOrder": 9,
                                                    "drawMode": "Sliced", "size": [0.1, 0.3], "color": "#FFFFFF00"}]),
            self.obj("Energy", active=False, comps=[{"type": "SpriteRenderer", "sprite": "LaserWarning", "sortingOrder": 12}]),
            self.obj("Muzzle", active=False, comps=[{"type": "SpriteRenderer", "sprite": "LaserMuzzle", "sortingOrder": 12}]),
            self.obj("Hit", active=False, comps=[{"type": "SpriteRenderer", "sprite": "LaserImpact", "sortingOrder": 12}]),
        ])
        return self.add(o, parent)

    def wall_laser(self, side, y, angle=0.0, **timing):
        """A laser on the left (side -1) or right (+1) wall, aimed `angle` degrees below level, inwards."""
        x = side * (WALL - 0.12)
        a = -angle if side < 0 else 180 + angle
        return self.laser(x, y, a, **timing)

    def beam(self, x1, x2, y, start=1.0, fire=1.0, cooldown=3.0, vertical=False):
        """A collider laser: a fixed beam that fades in, is deadly for a while and fades out."""
        name = self.unique("Beam")
        length = abs(x2 - x1)
        rot = -90 if vertical else 0
        ox, oy = (x1, y) if not vertical else (y, x1)
        self.add(self.obj(name, ox, oy, rot, comps=[
            {"type": "LaserCollider", "startDelay": start, "duration": fire, "trailEffectDuration": 0.1,
             "cooldown": cooldown, "laser": f"{name}/Ray", "col2D": f"{name}/Ray"}],
            children=[
                self.obj("Ray", tag="Trap", active=False, comps=[
                    {"type": "SpriteRenderer", "sprite": "LaserBeam", "sortingOrder": 9, "drawMode": "Sliced",
                     "size": [r3(length), 0.3], "color": "#FFFFFF00"},
                    {"type": "BoxCollider2D", "size": [r3(length), 0.1], "offset": [r3(length / 2), 0],
                     "isTrigger": True, "enabled": False}]),
                self.obj("EmitterA", 0, 0, comps=[{"type": "SpriteRenderer", "sprite": "LaserEmitter", "sortingOrder": 11}]),
                self.obj("EmitterB", length, 0, 180, comps=[{"type": "SpriteRenderer", "sprite": "LaserEmitter",
                                                              "sortingOrder": 11}]),
            ]))
        return name

    # ---- pendulums --------------------------------------------------------------------------

    def pendulum(self, pivot_y, rope, angle=35.0, period=3.5, pivot_x=0.0, radius=0.24, start_speed=0.0):
        """A trap ball swinging on a chain from a pivot."""
        name = self.unique("Pendulum")
        gravity = rope * (2 * math.pi / period) ** 2
        # The pendulum swings about x = -(authored x).
        self.add(self.obj(self.unique("Pivot"), pivot_x, pivot_y,
                          comps=[{"type": "SpriteRenderer", "sprite": "HingePin", "sortingOrder": 7}]))
        self.add(self.obj(name, -pivot_x, pivot_y, tag="Trap", comps=[
            self.kinematic(),
            {"type": "CircleCollider2D", "radius": radius},
            {"type": "SpriteRenderer", "sprite": "PendulumBall", "sortingOrder": 8},
            {"type": "Pendulum", "RopeLength": r3(rope), "Gravity": r3(gravity), "initAngle": angle,
             "initAngularVelocity": start_speed, "isLocal": True}],
            children=[self.obj("Chain", 0, r3(rope / 2), comps=[
                {"type": "SpriteRenderer", "sprite": "chainLink", "sortingOrder": 4, "drawMode": "Tiled",
                 "size": [0.1, r3(rope - radius)]}])]))
        return name

    # ---- interactive bodies -----------------------------------------------------------------

    def _body(self, name, x, y, comps, children=None, rot=0.0, joint=True):
        self.add(self.obj(name, x, y, rot, "InteractiveBlock", comps, children))
        self.rigids.append(name)
        if joint:
            self.joints.append(name)

    def seesaw(self, x, y, w=1.6, limit=25.0, mass=0.2):
        name = self.unique("Seesaw")
        self._body(name, x, y, [
            {"type": "SpriteRenderer", "sprite": "InteractiveBlock", "sortingOrder": 6, "drawMode": "Sliced",
             "size": [r3(w), 0.14]},
            {"type": "BoxCollider2D", "size": [r3(w), 0.12]},
            {"type": "Rigidbody2D", "mass": mass, "angularDrag": 1.5},
            {"type": "HingeJoint2D", "useLimits": True, "limits": [-limit, limit]}],
            [self.obj("Pin", comps=[{"type": "SpriteRenderer", "sprite": "HingePin", "sortingOrder": 7}])])
        return name

    def flap(self, x, y, w=0.7, side=-1, open_angle=75.0):
        """A trapdoor hinged at one end, held shut by a weak motor; the ball's weight opens it."""
        name = self.unique("Flap")
        limits = [-open_angle, 0] if side < 0 else [0, open_angle]
        self._body(name, x, y, [
            {"type": "SpriteRenderer", "sprite": "InteractiveBlock", "sortingOrder": 6, "drawMode": "Sliced",
             "size": [r3(w), 0.1]},
            {"type": "BoxCollider2D", "size": [r3(w), 0.08]},
            {"type": "Rigidbody2D", "gravityScale": 0, "mass": 0.05, "angularDrag": 2},
            {"type": "HingeJoint2D", "anchor": [r3(side * w / 2), 0], "useLimits": True, "limits": limits,
             "useMotor": True, "motorSpeed": 90 if side < 0 else -90, "maxMotorTorque": 0.05}],
            [self.obj("Pin", side * w / 2, 0, comps=[{"type": "SpriteRenderer", "sprite": "HingePin", "sortingOrder": 7}])])
        return name

    def gate(self, x, y, length=0.9, limit=70.0):
        """A bar hanging from a hinge at its top that the ball swings aside."""
        name = self.unique("Gate")
        self._body(name, x, y - length / 2, [
            {"type": "SpriteRenderer", "sprite": "InteractiveBlock", "sortingOrder": 6, "drawMode": "Sliced",
             "size": [0.12, r3(length)]},
            {"type": "BoxCollider2D", "size": [0.1, r3(length)]},
            {"type": "Rigidbody2D", "mass": 0.08, "angularDrag": 1.0},
            {"type": "HingeJoint2D", "anchor": [0, r3(length / 2)], "useLimits": True, "limits": [-limit, limit]}],
            [self.obj("Pin", 0, length / 2, comps=[{"type": "SpriteRenderer", "sprite": "HingePin", "sortingOrder": 7}])])
        return name

    def turnstile(self, x, y, length=1.2, limit=120.0):
        """A cross turning freely on a pin, its spin capped."""
        name = self.unique("Turnstile")
        self._body(name, x, y, [
            {"type": "SpriteRenderer", "sprite": "InteractiveBlock", "sortingOrder": 6, "drawMode": "Sliced",
             "size": [r3(length), 0.12]},
            {"type": "BoxCollider2D", "size": [r3(length), 0.1]},
            {"type": "Rigidbody2D", "mass": 0.1, "angularDrag": 0.8, "gravityScale": 0},
            {"type": "HingeJoint2D"},
            {"type": "RotationLimitor", "rotationLimit": limit, "rigid2D": name}],
            [self.obj("Cross", rot=90, tag="InteractiveBlock", comps=[
                {"type": "SpriteRenderer", "sprite": "InteractiveBlock", "sortingOrder": 6, "drawMode": "Sliced",
                 "size": [r3(length), 0.12]},
                {"type": "BoxCollider2D", "size": [r3(length), 0.1]}]),
             self.obj("Pin", comps=[{"type": "SpriteRenderer", "sprite": "HingePin", "sortingOrder": 7}])])
        return name

    def weight(self, x, y, rope=1.2, anchor_dx=0.0, mass=0.15):
        """A ball hanging on a chain from a point above it; the ball knocks it aside."""
        name = self.unique("Weight")
        self._body(name, x, y, [
            {"type": "SpriteRenderer", "sprite": "InteractiveRound", "sortingOrder": 6},
            {"type": "CircleCollider2D", "radius": 0.19},
            {"type": "Rigidbody2D", "mass": mass, "angularDrag": 1, "linearDrag": 0.3},
            {"type": "DistanceJoint2D", "connectedAnchor": [r3(x + anchor_dx), r3(y + rope)], "distance": r3(rope)}],
            [self.obj("Chain", anchor_dx / 2, rope / 2, math.degrees(math.atan2(anchor_dx, rope)), comps=[
                {"type": "SpriteRenderer", "sprite": "chainLink", "sortingOrder": 5, "drawMode": "Tiled",
                 "size": [0.125, r3(math.hypot(anchor_dx, rope))]}])])
        self.add(self.obj(self.unique("Hook"), x + anchor_dx, y + rope,
                          comps=[{"type": "SpriteRenderer", "sprite": "HingePin", "sortingOrder": 7}]))
        return name

    def mirror_pair(self, a, b, w=0.7, h=0.14, span=0.9, vertical=False, follow_spikes=None, tilt=0.0):
        """Two pushable bars: the one the ball touches leads, the other moves the opposite way.
        Each keeps within `span` of where it starts along its axis. `tilt` (degrees) leans both
        down towards each other, so a ball never settles on them."""
        na, nb = self.unique("MirrorA"), self.unique("MirrorB")
        for name, (x, y), other, rot in ((na, a, nb, -tilt), (nb, b, na, tilt)):
            lo = [x - span, y] if not vertical else [x, y - span]
            hi = [x + span, y] if not vertical else [x, y + span]
            self._body(name, x, y, [
                {"type": "SpriteRenderer", "sprite": "InteractiveBlock", "sortingOrder": 6, "drawMode": "Sliced",
                 "size": [r3(w), r3(h)]},
                {"type": "BoxCollider2D", "size": [r3(w), r3(h)]},
                {"type": "Rigidbody2D", "gravityScale": 0, "mass": 0.3, "linearDrag": 3, "freezeRotation": True},
                {"type": "MovementMirrorer", "Follower": other, "Rigid2D": name, "hasLimit": True,
                 "minLimit": [r3(v) for v in lo], "maxLimit": [r3(v) for v in hi]}], rot=rot, joint=False)
        return na, nb

    def follower_spikes(self, target, y, w=0.6):
        """Spikes that keep under a target's x."""
        name = self.unique("Shadow")
        self.add(self.block_object(name, 0, y, w, 0, "trap", extra=[
            self.kinematic(), {"type": "TargetFollower", "target": target, "followDirection": "Horizontal"}]))
        return name

    # ---- layout -----------------------------------------------------------------------------

    def lower(self, dy):
        """Moves everything placed so far, and the segment's bottom, down by dy: room for a new
        top part. The revive and item points stay where they are."""
        for c in self.children:
            c["position"][1] = r3(c["position"][1] - dy)
        self.lowest = r3(self.lowest - dy)
        return self

    # ---- orientation ------------------------------------------------------------------------

    def keep_side(self, turned, why):
        """Plays the layout in one orientation only, as described (turned=False) or mirrored
        (turned=True): the hop always spins the ball the same way, so some layouts ask for far
        more taps one way round than the other."""
        self.flippable = False
        self.turned = turned
        self.side_reason = why
        return self

    def _prefixed(self, value, top):
        if isinstance(value, str) and value.split("/")[0] in top:
            return "Layout/" + value
        if isinstance(value, list):
            return [self._prefixed(v, top) for v in value]
        return value

    def _prefix_tree(self, obj, top):
        for comp in obj.get("components", []):
            for key in list(comp):
                if key != "type":
                    comp[key] = self._prefixed(comp[key], top)
        for child in obj.get("children", []):
            self._prefix_tree(child, top)

    # ---- output -----------------------------------------------------------------------------

    def to_json(self):
        tg = {"type": "TrapGroup", "lowestTransform": "Lowest", "basket": self.hoops[0],
              "revivePoint": "RevivePoint", "reversePoint": "ItemPoint"}
        if len(self.hoops) > 1:
            tg["additionalBaskets"] = self.hoops[1:]
        if self.rigids:
            tg["interactiveRigids"] = self.rigids
        if self.joints:
            tg["interactiveJoints"] = self.joints
        if self.tweeners:
            tg["tweeners"] = self.tweeners
        markers = [
            self.obj("RevivePoint", *self.revive),
            self.obj("ItemPoint", *self.item),
            self.obj("Lowest", 0, self.lowest),
        ]
        children = markers + self.children
        if self.turned:
            # Everything under one mirrored object: the same turn the stage gives a segment.
            top = {c["name"] for c in children}
            layout = {"name": "Layout", "position": [0, 0], "scale": [-1, 1], "children": children}
            self._prefix_tree(layout, top)
            for key in list(tg):
                if key != "type":
                    tg[key] = self._prefixed(tg[key], top)
            children = [layout]
        return {"name": f"TrapGroup{self.index}", "components": [tg], "children": children}


def dump(segment, folder):
    path = f"{folder}/TrapGroup{segment.index}.json"
    with open(path, "w") as f:
        json.dump(segment.to_json(), f, indent=1)
        f.write("\n")
    return path
