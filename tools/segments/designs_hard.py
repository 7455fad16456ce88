"""Segments 57-96: lasers of both kinds, pendulums, mirrored pairs, several hoops, narrow gaps
and combinations of them."""

from shaft import Segment, WALL


def s57():
    s = Segment(57, -7.7, revive=(0.0, -0.5), item=(1.3, -1.2), idea="a laser from the left wall fires across the drop; a slide takes the ball on to a second hoop and a ramp back across")
    s.funnel(-1.7, 0.0, 0.95)
    s.wall_laser(-1, -2.75, cooldown=2.0)
    s.hoop(0.0, -4.0)
    s.bar(-WALL, -4.55, 0.95, -6.35, name="Slide")
    s.block(1.75, -6.3, 0.7, 90, name="Stop")
    s.hoop(1.35, -6.85)
    s.bar(WALL, -7.45, -1.2, -8.95, name="Sweep")
    s.lowest = -9.55
    return s


def s58():
    s = Segment(58, -7.7, revive=(0.5, -0.5), item=(-1.0, -1.2), idea="a fixed beam flickers on over the hoop's mouth; a slide on to a second hoop and a ramp out past the middle")
    s.funnel(-1.8, 0.5, 0.9, 1.5, 1.1)
    s.beam(-WALL + 0.1, WALL - 0.1, -2.75, start=0.5, fire=1.2, cooldown=2.2)
    s.hoop(0.5, -3.9)
    last = s.slide_to_hoop(1, -4.4)
    s.exit_ramp(last["position"][1], -1)
    return s


def s59():
    s = Segment(59, -8.2, revive=(0.0, -0.5), item=(-1.4, -1.0), idea="a spiked ball swings wide and slow through the drop; a slide takes the ball on to a second hoop and a short ramp rolls it out")
    s.funnel(-1.5, 0.0, 0.95)
    s.pendulum(-1.6, 1.5, angle=55, period=3.6)
    s.hoop(0.0, -4.5)
    s.bar(WALL, -5.05, -0.95, -6.85, name="Slide")
    s.block(-1.75, -6.8, 0.7, 90, name="Stop")
    last = s.hoop(-1.35, -7.35)
    s.exit_ramp(last["position"][1], -1, reach=0.0, drop=1.1)
    return s


def s60():
    s = Segment(60, -6.6, revive=(-1.2, -0.5), item=(1.2, -1.0), idea="two hoops: a wide mouth over the left one, a long ramp across the shaft, a chimney under its far end")
    s.bar(WALL, -0.3, -0.75, -1.72, name="Feed")
    s.bar(-WALL, -1.2, -1.7, -1.95, name="Kick")
    s.hoop(-1.2, -2.3)
    s.bar(-WALL, -2.9, 1.9, -4.7, name="Cross")
    s.chimney_hoop(1.3, -5.6, 1.4, 0.5)
    s.lowest = -7.2
    return s


def s61():
    s = Segment(61, -5.8, revive=(0.0, -0.5), item=(1.4, -1.0), idea="two paddles push the opposite ways over the mouth; a sweep under the hoop carries the ball across and a kick turns it back")
    s.funnel(-2.4, 0.0, 0.85)
    s.mirror_pair((-0.7, -1.05), (0.7, -1.05), w=0.6, span=0.7, tilt=10.0)
    s.block(-1.8, -3.1, 0.6, 0, "trap", name="SpikeL")
    s.block(1.8, -3.1, 0.6, 0, "trap", name="SpikeR")
    # Posts under the mouth stop a ball that comes down the funnel fast and would fly the hoop.
    s.block(-0.45, -2.6, 0.35, 90, name="PostL")
    s.block(0.45, -2.6, 0.35, 90, name="PostR")
    s.hoop(0.0, -2.95)
    s.bar(WALL, -3.7, -2.1, -5.7, name="Sweep")
    s.bar(-WALL, -6.2, -1.2, -6.9, name="Kick")
    # The paddles alone leave the ball little to do: the sweep carries it across the shaft and
    # the kick turns it back towards the middle, so the next segment is not met by the wall.
    s.lowest = -7.5
    return s


def s62():
    s = Segment(62, -7.8, revive=(0.2, -0.5), item=(-1.2, -1.1), idea="a spiked neck, then a laser sweeping the hoop's mouth in short bursts; a slide on to a second hoop and a short ramp rolls the ball out")
    s.funnel(-1.8, 0.2, 0.85, 1.4, 1.2)
    s.block(-0.55, -2.35, 0.45, 90, "trap", name="LipL")
    s.block(0.95, -2.35, 0.45, 90, "trap", name="LipR")
    s.wall_laser(1, -3.0, cooldown=3.4, start=0.5, fire=0.6)
    s.hoop(0.2, -4.0)
    last = s.slide_to_hoop(-1, -4.5)
    s.exit_ramp(last["position"][1], 1, reach=0.0, drop=1.1)
    return s


def s63():
    s = Segment(63, -8.6, revive=(0.8, -0.5), item=(-0.5, -1.0), idea="a laser aims down across the slide from the left wall; a slide back across to a second hoop and a ramp out past the middle")
    s.bar(WALL, -0.9, 1.1, -2.0, name="Feed")
    s.laser(-2.9, -2.0, -35, cooldown=2.0, start=0.8)
    s.bar(-WALL, -3.0, 0.45, -4.25, name="Apron")
    s.block(1.2, -4.3, 0.7, 90, name="Stop")
    s.hoop(0.8, -4.8)
    last = s.slide_to_hoop(1, -5.3)
    s.exit_ramp(last["position"][1], -1)
    return s


def s64():
    s = Segment(64, -8.5, revive=(0.0, -0.5), item=(1.4, -1.0), idea="two beams take turns across the drop; a slide on to a second hoop and a ramp rolls the ball out past the middle")
    s.funnel(-1.5, 0.0, 0.95)
    s.beam(-WALL + 0.1, WALL - 0.1, -2.5, start=0.4, fire=1.0, cooldown=2.0)
    s.beam(-WALL + 0.1, WALL - 0.1, -3.5, start=2.0, fire=1.0, cooldown=2.0)
    s.hoop(0.0, -4.7)
    last = s.slide_to_hoop(1, -5.2)
    s.exit_ramp(last["position"][1], -1, reach=0.3, drop=1.25)
    return s


def s65():
    s = Segment(65, -8.9, revive=(0.0, -0.5), item=(-1.4, -1.0), idea="two spiked balls swing out of step; a slide on to a second hoop and a short ramp rolls the ball out")
    s.funnel(-1.4, 0.0, 1.0)
    s.pendulum(-1.5, 1.2, angle=40, period=2.6)
    s.pendulum(-3.0, 1.2, angle=-40, period=2.6)
    s.hoop(0.0, -5.1)
    last = s.slide_to_hoop(-1, -5.6)
    s.exit_ramp(last["position"][1], 1, reach=0.0, drop=1.1)
    return s


def s66():
    s = Segment(66, -7.8, revive=(-1.45, -0.5), item=(1.2, -1.2), idea="three hoops down a zigzag: a chimney over the first, a post beside the others")
    s.bar(-WALL, -1.0, -1.94, -1.6, name="FeedL")
    s.bar(WALL, -0.2, -0.96, -1.6, name="FeedR")
    s.block(-1.85, -1.85, 0.6, 90, name="PostL")
    s.block(-1.05, -1.85, 0.6, 90, name="PostR")
    s.hoop(-1.45, -2.45)
    s.bar(-WALL, -2.75, 1.15, -4.25, name="ZigA")
    s.block(1.75, -4.2, 0.7, 90, name="StopB")
    s.hoop(1.35, -4.75)
    s.bar(WALL, -5.1, -0.85, -6.5, name="ZigB")
    s.block(-1.45, -6.45, 0.7, 90, name="StopC")
    s.hoop(-1.05, -7.0)
    return s


def s67():
    s = Segment(67, -8.3, revive=(0.0, -0.5), item=(1.2, -1.1), idea="a turning bar shades the drop from a laser; a slide on to a second hoop, a sweep across the shaft under it and a kick back")
    s.funnel(-1.5, 0.0, 0.95)
    s.spinner(-1.5, -2.9, 1.4, duration=3.0, kind="normal")
    s.wall_laser(-1, -2.9, cooldown=2.0)
    s.hoop(0.0, -4.5)
    last = s.slide_to_hoop(-1, -5.0)
    s.sweep_back(last["position"][1] - 0.7, side=1, drop=2.0)
    return s


def s68():
    s = Segment(68, -6.0, revive=(-0.5, -0.5), item=(1.0, -1.0), idea="push the paddles apart to drop between spiked shoulders; a sweep across the shaft and a kick back to the middle")
    s.funnel(-1.8, -0.5, 1.0, 1.0, 1.3)
    s.mirror_pair((-1.05, -2.3), (0.05, -2.3), w=0.8, span=0.6)
    s.funnel(-3.3, -0.5, 0.9, 0.7, 1.0, left=-2.0)
    s.block(-2.6, -2.85, 0.8, 0, "trap", name="SpikesL")
    s.block(2.9, -1.9, 0.6, 90, "trap", name="SpikesR")
    s.hoop(-0.5, -3.85)
    s.bar(-WALL, -4.5, 2.1, -6.4, name="Sweep")
    s.bar(WALL, -6.9, 1.1, -7.6, name="Kick")
    s.lowest = -8.2
    return s.keep_side(True, "mirrored, it asks for several times the taps")


def s69():
    s = Segment(69, -6.4, revive=(0.6, -0.5), item=(-1.0, -1.0), idea="a swinging ball guards a hoop with a lock; under the lock the ball crosses the shaft and back")
    s.funnel(-1.5, 0.6, 0.95, 1.5, 0.9)
    s.pendulum(-1.4, 1.4, angle=42, period=3.4, pivot_x=-0.6)
    s.hoop(0.6, -3.9, lock_y=-4.5)
    s.bar(WALL, -5.0, -0.5, -5.7, name="Exit")
    s.bar(-WALL, -6.0, 1.2, -7.5, name="Sweep")
    s.lowest = -8.1
    return s.keep_side(False, "mirrored, it asks for several times the taps")


def s70():
    s = Segment(70, -7.6, revive=(1.0, -0.5), item=(-1.6, -1.3), idea="a long shelf to the right wall, then a laser that never stops, blocked by a post in the middle; a slide back across to a second hoop")
    s.funnel(-1.5, 1.0, 0.95, 1.6, 0.8)
    s.block(0.3, -2.6, 0.6, 90, name="Post")
    s.wall_laser(-1, -2.6, cooldown=0, start=0.3)
    s.hoop(1.0, -3.9)
    s.slide_to_hoop(1, -4.35)
    s.lower(3.0)
    s.zigzag(-0.8, 1, first=-1)
    return s


def s71():
    s = Segment(71, -7.0, revive=(1.2, -0.5), item=(-1.2, -1.0), idea="two hoops with a flickering beam between them: wait above it; a ramp under the second takes the ball back across")
    s.bar(-WALL, -0.4, 0.7, -1.8, name="Feed")
    s.bar(WALL, -0.9, 1.6, -1.5, name="Kick")
    s.block(1.6, -1.85, 0.7, 90, name="StopA")
    s.hoop(1.2, -2.4)
    s.beam(-WALL + 0.1, WALL - 0.1, -3.2, start=0.5, fire=1.0, cooldown=2.5)
    s.bar(WALL, -3.6, -1.05, -5.1, name="Slide")
    s.block(-1.6, -5.35, 0.9, 90, name="Stop")
    s.hoop(-1.2, -6.0)
    s.bar(-WALL, -6.6, 1.2, -8.1, name="Sweep")
    s.lowest = -8.7
    return s.keep_side(False, "mirrored, it asks for several times the taps")


def s72():
    s = Segment(72, -8.4, revive=(0.0, -0.5), item=(1.3, -1.0), idea="a laser rides up and down with a lift on the right wall; a long steep slide on to a second hoop and a ramp rolls the ball out past the middle")
    s.funnel(-1.5, 0.0, 0.95)
    lift = s.mover(2.55, -2.3, 0.8, 0, -1.4, duration=2.0, kind="normal", rail=True)
    s.laser(WALL - 0.12, -2.3, 180, cooldown=1.5, start=0.5, follow=lift)
    s.hoop(0.0, -4.6)
    last = s.slide_to_hoop(-1, -5.1, drop=2.4)
    s.exit_ramp(last["position"][1], 1)
    return s


def s73():
    s = Segment(73, -8.6, revive=(0.0, -0.5), item=(-1.3, -1.0), idea="a spiked chimney under a wide, slow swinging ball; a slide takes the ball on to a second hoop and a ramp out past the middle")
    s.funnel(-1.3, 0.0, 1.0)
    s.pendulum(-1.0, 1.3, angle=50, period=3.2)
    s.block(-0.62, -3.7, 1.0, 90, "trap", name="ChimneyL")
    s.block(0.62, -3.7, 1.0, 90, "trap", name="ChimneyR")
    s.hoop(0.0, -4.9)
    last = s.slide_to_hoop(-1, -5.3)
    s.exit_ramp(last["position"][1], 1)
    return s


def s74():
    s = Segment(74, -6.8, revive=(-0.7, -0.5), item=(1.2, -1.6), idea="mirrored paddles over a funnel to the first of two hoops; a zigzag across the shaft and back to the second")
    s.mirror_pair((-1.5, -1.0), (0.7, -1.0), w=0.8, span=0.5, tilt=20.0)
    s.funnel(-2.2, -0.7, 0.65, 0.9, 1.1)
    s.hoop(-0.7, -2.7)
    s.bar(-WALL, -3.2, 1.9, -5.0, name="Cross")
    s.slide_to_hoop(1, -5.5, drop=1.6)
    s.lowest = -8.3
    return s.keep_side(True, "mirrored, it asks for several times the taps")


def s75():
    s = Segment(75, -8.1, revive=(0.0, -0.5), item=(-1.2, -1.0), idea="a sliding shield crosses in front of a laser; a chimney by the wall holds a second hoop, and a ramp under it rolls the ball out past the middle")
    s.funnel(-1.5, 0.0, 0.95)
    s.mover(-2.2, -2.55, 0.35, 0, -0.8, duration=1.8, kind="normal", rot=90)
    s.wall_laser(-1, -2.95, cooldown=1.5, start=0.5)
    s.hoop(0.0, -4.4)
    last = s.chimney_hoop(-1.3, -6.5, 0.6, 1.7)
    s.exit_ramp(last["position"][1], -1)
    return s


def s76():
    s = Segment(76, -6.6, revive=(0.0, -0.5), item=(1.3, -1.0), idea="a swinging ball above a turning spiked bar")
    s.funnel(-1.3, 0.0, 1.0)
    s.pendulum(-1.3, 1.1, angle=40, period=3.0)
    s.spinner(0.0, -3.9, 1.0, duration=4.0, kind="trap", arms=1, offset=0.45)
    s.hoop(0.0, -5.2)
    return s


def s77():
    s = Segment(77, -6.4, revive=(0.0, -0.5), item=(1.0, -1.0), idea="a chimney over the first hoop, a slide to a second one with a lock under it, then a sweep across the shaft and a kick back")
    s.bar(-WALL, -0.2, -0.49, -1.3, name="FeedL")
    s.bar(0.49, -1.3, WALL, -0.2, name="FeedR")
    s.block(-0.4, -1.55, 0.6, 90, name="PostL")
    s.block(0.4, -1.55, 0.6, 90, name="PostR")
    s.hoop(0.0, -2.05)
    s.bar(-WALL, -2.7, 0.95, -4.5, name="Slide")
    s.block(1.75, -4.45, 0.7, 90, name="Stop")
    s.hoop(1.35, -5.0, lock_y=-5.95)
    s.bar(WALL, -6.5, -2.1, -8.4, name="Sweep")
    s.bar(-WALL, -8.9, -1.1, -9.6, name="Kick")
    s.lowest = -10.2
    return s.keep_side(True, "mirrored, it asks for several times the taps")


def s78():
    s = Segment(78, -6.5, revive=(-1.3, -0.5), item=(1.3, -1.0),
                idea="a trapdoor over a standing beam: the ball drops along the beam while it rests")
    s.funnel(-1.4, 0.0, 0.95)
    # The beam flickers twice to each opening of the door and rests while a ball let through
    # falls along it.
    s.trapdoor(0.0, -1.4, 0.95, 7.0, open_for=0.8)
    s.beam(-2.4, -4.4, 0.0, start=0.9, fire=1.0, cooldown=2.4, vertical=True)
    s.hoop(0.0, -5.0)
    s.chimney_hoop(1.3, -7.2, 1.4, 0.5)
    s.lowest = -8.8
    return s


def s79():
    s = Segment(79, -6.4, revive=(0.0, -0.5), item=(-1.3, -1.0), idea="a trapdoor under the mouth parts once a cycle, after lasers from both walls have fired under it")
    s.funnel(-1.4, 0.0, 0.95)
    # The lasers share the door's 6.4 s cycle and rest while a ball let through falls past them.
    s.trapdoor(0.0, -1.4, 0.95, 6.4)
    s.wall_laser(-1, -2.45, cooldown=3.3, fire=1.6, start=0.4)
    s.wall_laser(1, -3.45, cooldown=3.3, fire=1.6, start=1.9)
    s.hoop(0.0, -4.7)
    return s


def s80():
    s = Segment(80, -6.8, revive=(0.0, -0.5), item=(1.4, -1.0),
                idea="a long pendulum sweeps nearly wall to wall; a sweep across under the hoop and a kick back")
    s.funnel(-1.2, 0.0, 1.0)
    s.pendulum(-0.4, 2.8, angle=40, period=5.2, radius=0.3)
    s.hoop(0.0, -5.3)
    s.sweep_back(-5.9)
    return s.keep_side(False, "mirrored, several of its entries find no way through")


def s81():
    s = Segment(81, -7.0, revive=(0.0, -0.5), item=(-1.3, -1.0), idea="slip past the laser, then wedge the paddles apart over the hoop")
    s.funnel(-1.6, 0.0, 1.0, 1.2, 1.2)
    s.wall_laser(1, -2.65, cooldown=2.5, start=0.4)
    s.mirror_pair((-0.45, -3.8), (0.45, -3.8), w=0.6, span=0.6, tilt=12)
    s.funnel(-4.7, 0.0, 0.85, 0.9, 0.9)
    s.hoop(0.0, -5.25)
    return s


def s82():
    s = Segment(82, -6.0, revive=(0.0, -0.5), item=(1.3, -1.0), idea="wait on a ledge that slides out of the wall until the laser rests")
    s.funnel(-1.5, 0.0, 0.95)
    s.extender(-WALL, -2.25, 0.4, 3.6, duration=1.5, direction=1, kind="normal", delay=1.5)
    # The laser shares the ledge's 6 s cycle and fires only while the ledge holds the ball.
    s.wall_laser(1, -3.0, cooldown=3.5, start=2.3)
    s.hoop(0.0, -4.3)
    s.chimney_hoop(1.3, -6.5, 1.4, 0.5)
    s.lowest = -8.1
    return s.keep_side(False, "mirrored, the ball leaves the ledge spinning towards the laser")


def s83():
    s = Segment(83, -7.2, revive=(-1.2, -0.5), item=(1.2, -1.0), idea="two hoops and a swinging ball between them")
    s.funnel(-1.6, -1.2, 0.95, 0.6, 1.5)
    s.hoop(-1.2, -2.25)
    s.pendulum(-2.4, 1.0, angle=36, period=3.6, pivot_x=-0.1)
    s.bar(-WALL, -3.6, 0.8, -4.7, name="Slide")
    s.block(2.0, -5.0, 0.9, 90, name="Stop")
    s.funnel(-5.5, 1.3, 1.0, 0.6, 0.5, left=-0.2)
    s.hoop(1.3, -6.15)
    return s


def s84():
    s = Segment(84, -7.2, revive=(0.0, -0.5), item=(-1.3, -1.0), idea="three beams flicker down the shaft one after another under a trapdoor that parts once they rest")
    s.funnel(-1.4, 0.0, 1.0)
    # The beams share the door's 6.6 s cycle: they flicker one after another while the ball
    # waits, and all rest while a ball let through falls past them.
    s.trapdoor(0.0, -1.4, 1.0, 6.6, open_for=0.8)
    for k, y in enumerate((-2.5, -3.4, -4.3)):
        s.beam(-WALL + 0.1, WALL - 0.1, y, start=0.8 + 1.1 * k, fire=0.95, cooldown=5.55)
    s.hoop(0.0, -5.5)
    return s


def s85():
    s = Segment(85, -6.6, revive=(-0.4, -0.5), item=(1.2, -1.0), idea="a trapdoor in a narrow gap, a spiked slider below it and a lock")
    s.funnel(-1.8, -0.4, 0.7, 1.0, 1.5)
    # The door shares the slider's 6.8 s cycle and lets the ball through just after the
    # slider has crossed under it.
    s.trapdoor(-0.4, -1.8, 0.7, 6.8, open_for=0.9, move=0.25)
    s.mover(-2.0, -2.9, 0.5, 3.2, 0, duration=2.6, delay=0.8)
    s.hoop(-0.4, -3.95, lock_y=-4.55)
    s.bar(-WALL, -5.0, 0.5, -5.8, name="Exit")
    return s.keep_side(True, "mirrored, it asks for several times the taps")


def s86():
    s = Segment(86, -8.0, revive=(-2.0, -0.5), item=(-0.5, -2.35), idea="a ramp across, then spikes follow the paddle you push")
    s.funnel(-1.6, -2.0, 0.9, 0.3, 1.3)
    s.bar(-WALL, -2.0, 0.8, -3.0, name="Ramp")
    s.block(2.0, -3.3, 0.9, 90, name="Stop")
    s.funnel(-3.8, 1.3, 1.0, 0.6, 0.5, left=-0.2)
    a, b = s.mirror_pair((0.55, -4.6), (2.05, -4.6), w=0.6, span=0.5, tilt=12)
    s.follower_spikes(b, -5.6, w=0.4)
    s.funnel(-6.4, 1.3, 1.0, 0.8, 0.6, left=-0.6)
    s.hoop(1.3, -7.05)
    return s.keep_side(True, "the other way round, the ball drops onto the ramp spinning against it")


def s87():
    s = Segment(87, -6.2, revive=(0.0, -0.5), item=(-1.3, -1.0), idea="a trapdoor under the mouth parts once a cycle; below it a laser on a slider scans up and down the left wall")
    s.funnel(-1.5, 0.0, 0.95)
    # The slider, the laser and the door share one 6.6 s cycle: a ball let through falls past
    # while the laser rests.
    s.trapdoor(0.0, -1.5, 0.95, 6.6, open_for=1.2)
    lift = s.mover(-2.75, -2.2, 0.4, 0, -1.6, duration=2.4, kind="normal", rot=90, rail=True, start=1.2)
    s.laser(-2.5, -2.2, 0, cooldown=3.6, fire=1.5, start=0.5, follow=lift)
    s.hoop(0.0, -4.6)
    return s


def s88():
    s = Segment(88, -6.6, revive=(0.0, -0.5), item=(1.3, -1.0), idea="a swinging ball and a beam under it")
    s.funnel(-1.3, 0.0, 1.0)
    s.pendulum(-1.3, 1.2, angle=35, period=2.8)
    s.beam(-WALL + 0.1, WALL - 0.1, -3.7, start=1.0, fire=1.0, cooldown=2.5)
    s.hoop(0.0, -5.0)
    return s


def s89():
    s = Segment(89, -7.4, revive=(0.0, -0.5), item=(1.2, -1.0), idea="three hoops, turning bars stirring beside the first two")
    s.funnel(-1.2, 0.0, 1.0)
    s.spinner(-1.5, -2.1, 1.4, duration=5.0, kind="normal")
    s.hoop(0.0, -2.4)
    s.funnel(-3.55, 0.0, 0.85, 0.7, 0.7)
    s.spinner(1.5, -4.1, 1.4, duration=5.0, kind="normal", clockwise=True)
    s.hoop(0.0, -4.15)
    s.funnel(-5.45, 0.0, 0.85, 0.7, 0.7)
    s.hoop(0.0, -6.05)
    return s


def s90():
    s = Segment(90, -6.8, revive=(0.6, -0.5), item=(-1.2, -1.0), idea="chain ramps, a swinging ball and a corner laser")
    s.funnel(-1.5, 0.6, 0.95, 1.6, 0.9, kind="chain")
    s.pendulum(-1.4, 1.3, angle=35, period=3.0, pivot_x=-0.6)
    s.laser(2.9, -3.6, 200, cooldown=2.0, fire=1.5, start=0.5)
    s.hoop(0.6, -5.2)
    return s


def s91():
    s = Segment(91, -7.4, revive=(-2.0, -0.5), item=(0.5, -2.4), idea="a zigzag corridor under spiked roofs: roll, don't hop")
    s.funnel(-1.6, -2.0, 0.9, 0.3, 1.3)
    s.bar(-WALL, -2.0, 1.8, -3.1, name="ZigA")
    s.bar(0.0, -1.89, 1.5, -2.23, "trap", name="RoofA")
    s.block(2.55, -3.4, 0.9, 90, name="StopA")
    s.bar(WALL, -3.6, -0.8, -4.9, name="ZigB")
    s.bar(1.0, -3.54, -0.3, -3.98, "trap", name="RoofB")
    s.block(-2.0, -5.2, 0.9, 90, name="StopB")
    s.funnel(-5.7, -1.3, 1.0, 0.5, 0.6, right=0.2)
    s.hoop(-1.3, -6.35)
    return s.keep_side(True, "the other way round, the ball leaves the ramps spinning the wrong way for the stops")


def s92():
    s = Segment(92, -7.2, revive=(0.0, -0.5), item=(1.4, -1.0),
                idea="paddles above, a short chute, a swinging ball pokes into the drop below it; a sweep across under the hoop and a kick back")
    s.funnel(-1.9, 0.0, 1.0)
    s.mirror_pair((-0.7, -0.85), (0.7, -0.85), w=0.7, span=0.6)
    s.block(-0.45, -2.35, 0.7, 90, name="ChuteL")
    s.block(0.45, -2.35, 0.7, 90, name="ChuteR")
    s.pendulum(-3.2, 1.1, angle=30, period=4.6, pivot_x=-1.0)
    s.funnel(-5.2, 0.0, 1.0, 0.7, 0.7)
    s.hoop(0.0, -5.85)
    s.sweep_back(-6.45, side=-1)
    return s.keep_side(False, "mirrored, the ball leaves the chute drifting towards the swinging ball")


def s93():
    s = Segment(93, -8.0, revive=(1.2, -0.5), item=(-1.0, -1.0), idea="two hoops: a laser fires under the first, a ramp runs back to the second")
    s.funnel(-1.6, 1.2, 0.95, 1.5, 0.6)
    s.hoop(1.2, -2.25)
    s.wall_laser(-1, -3.6, cooldown=3.5, fire=0.8, start=0.6)
    s.bar(WALL, -4.3, -0.8, -5.3, name="Slide")
    s.block(-2.0, -5.6, 0.9, 90, name="Stop")
    s.funnel(-6.1, -1.3, 1.0, 0.5, 0.6, right=0.2)
    s.hoop(-1.3, -6.75)
    return s.keep_side(False, "mirrored, the ball leaves the ramp spinning the wrong way for the stop")


def s94():
    s = Segment(94, -6.0, revive=(0.0, -0.5), item=(1.3, -1.0), idea="a long roof across, then a spiked arm stretches across while a laser watches the gap")
    s.funnel(-1.5, 0.0, 0.95)
    s.zoomer(WALL, -2.4, 0.8, 3.6, duration=1.6, direction=-1)
    s.wall_laser(-1, -3.3, cooldown=2.0, start=1.5)
    s.hoop(0.0, -4.5)
    s.lower(1.3)
    s.bar(-WALL, -0.3, 0.9, -1.7, name="Roof")
    return s.keep_side(False, "mirrored, the ball comes off the roof spinning the wrong way for the gap")


def s95():
    s = Segment(95, -8.0, revive=(-1.3, -0.5), item=(1.0, -1.0), idea="a locked hoop, a beam under it, a ramp across to the second hoop")
    s.funnel(-1.5, -1.3, 0.95, 0.5, 1.4)
    s.hoop(-1.3, -2.15, lock_y=-2.75)
    s.beam(-WALL + 0.1, WALL - 0.1, -3.7, start=0.6, fire=0.6, cooldown=3.6)
    s.bar(-WALL, -4.3, 0.8, -5.4, name="Slide")
    s.block(2.0, -5.7, 0.9, 90, name="Stop")
    s.funnel(-6.2, 1.3, 1.0, 0.6, 0.5, left=-0.2)
    s.hoop(1.3, -6.85)
    return s


def s96():
    s = Segment(96, -7.6, revive=(0.0, -0.5), item=(-1.2, -1.0), idea="the last word: a swinging ball, a turning bar, a laser and two hoops")
    s.funnel(-1.3, 0.0, 1.0)
    s.pendulum(-1.3, 1.1, angle=40, period=2.6)
    s.hoop(0.0, -3.2)
    s.spinner(-1.6, -4.1, 1.2, duration=3.0, kind="normal")
    s.wall_laser(1, -4.1, cooldown=2.0, start=0.5)
    s.bar(-WALL, -4.9, -0.65, -5.5, name="CupL")
    s.bar(0.65, -5.5, WALL, -4.9, name="CupR")
    s.hoop(0.0, -6.3)
    return s


DESIGNS = [s57, s58, s59, s60, s61, s62, s63, s64, s65, s66, s67, s68, s69, s70, s71, s72, s73, s74, s75, s76, s77,
           s78, s79, s80, s81, s82, s83, s84, s85, s86, s87, s88, s89, s90, s91, s92, s93, s94, s95, s96]
