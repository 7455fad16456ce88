"""Segments 17-56: moving blocks, spinners, zoomers, locks and bodies on joints."""

from shaft import Segment, WALL


def s17():
    s = Segment(17, -7.2, revive=(0.0, -0.5), item=(0.4, -1.2),
                idea="a long shelf to the left wall, where a shelf slides to and fro under the drop; a low funnel catches what it throws")
    s.zigzag(-0.8, 1, first=1)
    s.mover(-2.4, -3.5, 1.0, 1.8, 0, duration=2.2, kind="normal", rot=-8)
    s.funnel(-5.3, 0.3, 0.95, 1.0, 1.0)
    s.hoop(0.3, -5.9)
    return s


def s18():
    s = Segment(18, -5.8, revive=(-0.9, -0.5), item=(-1.2, -0.6), idea="a slide from the wall to the middle of the shaft; a slow paddle swings under a long slide")
    s.bar(WALL, -0.8, -0.5, -2.1, name="Slide")
    s.bar(-WALL, -1.9, -1.4, -2.3, name="Catch")
    s.spinner(0.9, -3.2, 1.4, duration=2.4, kind="normal", swing=70, delay=0.4)
    s.hoop(-0.8, -3.9)
    s.lower(0.8)
    s.cross_slides(-0.3, 1, reach=0.6, catch=False)
    return s


def s19():
    s = Segment(19, -5.6, revive=(-0.4, -0.5), item=(-1.2, -0.6), idea="a slide from the wall to the middle of the shaft; a lock shuts the shaft until the hoop is passed")
    s.funnel(-2.0, -0.4, 0.9, 1.1, 1.5)
    s.hoop(-0.4, -3.1, lock_y=-3.75)
    s.bar(-WALL, -4.2, 0.4, -5.0, name="Exit")
    s.lower(1.0)
    s.cross_slides(-0.3, 1, reach=0.6, catch=False)
    return s.keep_side(True, "mirrored, it asks for several times the taps")


def s20():
    s = Segment(20, -5.4, revive=(0.0, -0.4), item=(-0.6, -0.9),
                idea="a long slide drops the ball on a seesaw that tips it off to one side of a tent; under the hoop a sweep across the shaft and a kick back")
    s.seesaw(0.0, -1.3, 1.6)
    s.funnel(-3.0, 0.0, 0.95, 1.2, 1.2)
    s.hoop(0.0, -3.45)
    s.lower(1.2)
    s.cross_slides(-0.3, 1, reach=0.6)
    s.lowest = s.sweep_kick(1, -5.25)[1] - 0.6
    return s.keep_side(False, "mirrored, the sweep under the hoop runs against the ball's spin")


def s21():
    s = Segment(21, -8.8, revive=(0.6, -0.5), item=(-1.2, -1.2), idea="a spiked bar sweeps across under the funnel; a sweep across the shaft and a slide back to the hoop")
    s.funnel(-1.9, 0.6, 0.85, 1.0, 1.3)
    s.mover(-1.9, -2.85, 0.9, 3.3, 0, duration=2.6)
    s.bar(WALL, -3.6, -1.95, -5.5, name="Sweep")
    s.slide_to_hoop(-1, -6.0, drop=1.6)
    return s


def s22():
    s = Segment(22, -5.8, revive=(1.2, -0.5), item=(-1.2, -0.6),
                idea="a slide from the wall to the middle of the shaft; a spiked arm stretches out of the left wall under the mouths of a slide and a roof")
    s.bar(WALL, -1.0, -0.5, -2.3, name="Slide")
    s.bar(-WALL, -0.9, -1.4, -1.5, name="Roof")
    s.zoomer(-WALL, -3.0, 1.0, 2.3, duration=1.8, delay=0.8)
    s.bar(-WALL, -3.6, -1.4, -4.0, name="Floor")
    s.hoop(-0.7, -4.35)
    s.lower(0.7)
    s.cross_slides(-0.3, 1, reach=0.6, catch=False)
    return s


def s23():
    s = Segment(23, -8.1, revive=(-0.3, -0.5), item=(-1.2, -0.6), idea="a slide from the wall to the middle of the shaft; spikes slide out from the right wall to close the mouth; a sweep to the left wall and a corner funnel into the hoop")
    s.funnel(-2.0, -0.3, 0.9, 1.2, 1.2)
    s.extender(WALL, -2.55, 0.4, 3.2, duration=1.6, direction=-1)
    s.bar(WALL, -3.3, -1.95, -5.2, name="Sweep")
    s.corner_hoop(-1, -5.2)
    s.lower(0.9)
    s.cross_slides(-0.3, 1, reach=0.6, catch=False)
    return s


def s24():
    s = Segment(24, -5.6, revive=(0.0, -0.5), item=(0.0, -1.1),
                idea="a long slide across the shaft; a weight hangs in the drop; spikes line the walls")
    s.funnel(-1.7, 0.0, 1.0)
    s.weight(0.0, -2.55, rope=0.7)
    s.block(-2.95, -2.95, 0.8, 90, "trap", name="SpikeL")
    s.block(2.95, -2.95, 0.8, 90, "trap", name="SpikeR")
    s.bar(-2.85, -3.9, -0.6, -4.3, name="CupL")
    s.bar(0.6, -4.3, 2.85, -3.9, name="CupR")
    s.hoop(0.0, -4.5)
    s.lower(2.2)
    s.cross_slides(-0.3, 1)
    return s


def s25():
    s = Segment(25, -6.2, revive=(0.9, -0.5), item=(1.2, -0.6),
                idea="a slide from the wall to the middle of the shaft; a trapdoor over a hoop by the right, a cup for what rolls off it, a lock below")
    s.bar(-WALL, -0.9, 0.45, -2.4, name="Ramp")
    s.bar(1.35, -2.4, WALL, -1.4, name="Back")
    s.flap(0.9, -2.55, 0.9, side=1)
    s.bar(-0.5, -2.75, 0.4, -3.2, name="CupL")
    s.hoop(0.9, -3.4, lock_y=-4.05)
    s.bar(WALL, -4.5, -0.4, -5.3, name="Exit")
    s.lower(0.7)
    s.cross_slides(-0.3, 1, side=1, reach=0.6, catch=False)
    return s.keep_side(False, "mirrored, it asks for several times the taps")


def s26():
    s = Segment(26, -5.6, revive=(0.0, -0.5), item=(0.0, -1.1),
                idea="a long slide across the shaft, then two bars turn the opposite ways beside the drop; under the hoop a sweep across the shaft and a kick back")
    s.funnel(-1.6, 0.0, 0.95)
    s.spinner(-1.35, -2.9, 1.3, duration=3.0, kind="normal")
    s.spinner(1.35, -2.9, 1.3, duration=3.0, kind="normal", clockwise=True)
    s.hoop(0.0, -4.2)
    s.lower(2.7)
    s.cross_slides(-0.3, 1)
    s.lowest = s.sweep_kick(1, -7.5)[1] - 0.6
    return s.keep_side(False, "mirrored, the sweep under the hoop runs against the ball's spin")


def s27():
    s = Segment(27, -5.8, revive=(0.8, -0.5), item=(1.0, -1.0), idea="a lift carries the ball down a side shaft to the hoop; under the hoop a sweep across the shaft and a kick back")
    s.bar(WALL, -0.8, -0.4, -2.0, name="Feed")
    s.bar(-WALL, -1.0, -1.8, -1.9, name="Roof")
    s.block(0.1, -3.0, 1.4, 90, name="ShaftWall")
    s.mover(-0.75, -2.4, 1.2, 0, -1.0, duration=2.2, kind="normal", rot=12)
    s.block(-2.6, -3.9, 0.8, 90, name="Stop")
    s.hoop(-1.8, -4.45)
    s.lowest = s.sweep_kick(-1, -5.0, drop=2.2)[1] - 0.6
    return s.keep_side(True, "as written, the sweep under the hoop runs against the ball's spin")


def s28():
    s = Segment(28, -5.6, revive=(0.4, -0.5), item=(-1.2, -0.6), idea="a slide from the wall to the middle of the shaft; a spiked arm circles a hub beside the mouth; under the hoop a sweep across the shaft and a kick back")
    s.funnel(-1.8, 0.4, 0.9)
    s.spinner(-0.9, -2.9, 1.2, duration=3.2, arms=1)
    s.hoop(0.4, -4.1)
    s.lower(1.0)
    s.cross_slides(-0.3, 1, reach=0.6, catch=False)
    s.lowest = s.sweep_kick(1, -5.7)[1] - 0.6
    return s.keep_side(False, "mirrored, the sweep under the hoop runs against the ball's spin")


def s29():
    s = Segment(29, -8.8, revive=(0.0, -0.5), item=(0.0, -1.1),
                idea="a swinging gate hangs in a chute; a chain sweep to the left wall and a slide back to the hoop")
    s.funnel(-1.8, 0.0, 1.0)
    s.block(-0.62, -2.7, 1.0, 90, name="ChuteL")
    s.block(0.62, -2.7, 1.0, 90, name="ChuteR")
    s.gate(0.0, -2.3, 0.8)
    s.bar(WALL, -3.6, -1.95, -5.5, "chain", name="Sweep")
    s.slide_to_hoop(-1, -6.0, drop=1.6)
    return s


def s30():
    s = Segment(30, -5.8, revive=(0.9, -0.5), item=(-1.3, -1.2), idea="a long shelf to the left wall, then a braked turnstile beside the drop: hit it and it turns you back")
    s.bar(-WALL, -0.8, 0.45, -2.0, name="Slide")
    s.bar(WALL, -1.7, 1.25, -2.25, name="Catch")
    s.turnstile(-1.2, -3.3, 1.1)
    s.hoop(0.95, -3.6)
    s.lower(2.6)
    s.zigzag(-0.8, 1, first=1)
    return s


def s31():
    s = Segment(31, -6.6, revive=(1.5, -0.3), item=(1.0, -1.9),
                idea="a chain slide pours the ball by the left wall into chains over a sliding spike bar; under the hoop a sweep across the shaft and a kick back")
    s.bar(WALL, -0.2, -1.2, -1.5, kind="chain", name="Pour")
    s.bar(-WALL, -0.8, -2.2, -1.15, kind="chain", name="Lip")
    s.funnel(-2.8, -0.6, 0.9, 1.4, 1.0, kind="chain")
    s.mover(0.6, -3.75, 0.8, -2.4, 0, duration=2.0, delay=0.8)
    s.hoop(-0.6, -4.9)
    s.lowest = s.sweep_kick(1, -4.6, drop=2.2, kind="chain")[1] - 0.6
    return s.keep_side(False, "mirrored, the sweep under the hoop runs against the ball's spin")


def s32():
    s = Segment(32, -8.6, revive=(-1.5, -0.3), item=(0.0, -1.0),
                idea="a long shelf to the left wall, a slide back to a post, and under it the hoop riding to and fro with its own cup: whatever its place, the cup is under the post")
    s.zigzag(-0.8, 1, first=1)
    s.bar(-WALL, -3.4, 0.65, -5.0, name="Slide")
    s.block(1.45, -4.95, 0.7, 90, name="Stop")
    s.cupped_hoop(0.4, -6.3, 1.2, duration=2.4, delay=0.5)
    return s


def s33():
    s = Segment(33, -5.4, revive=(-0.2, -0.5), item=(1.3, -1.3),
                idea="a bar from the left wall bridges the mouth and pulls back; two long slides carry the ball across the shaft and back")
    s.funnel(-2.0, -0.2, 1.0, 1.3, 1.1)
    s.zoomer(-WALL, -2.45, 1.0, 3.2, duration=1.5, kind="normal", delay=0.8)
    s.hoop(-0.2, -3.7)
    s.lowest = s.cross_slides(-4.5, 2)[1] - 0.6
    return s.keep_side(False, "mirrored, many entries find no way through in time")


def s34():
    s = Segment(34, -6.0, revive=(0.0, -0.4), item=(0.0, -1.1),
                idea="a long slide across the shaft; a seesaw under the mouth flicks the ball off one end; spikes on the walls punish a wild throw")
    s.funnel(-1.2, 0.0, 1.0, 1.0, 1.0)
    s.seesaw(0.0, -1.9, 1.6, limit=20)
    s.block(-2.95, -2.1, 0.7, 90, "trap", name="SpikeL")
    s.block(2.95, -2.1, 0.7, 90, "trap", name="SpikeR")
    s.funnel(-4.4, -0.8, 1.2, 1.1, 1.6)
    s.hoop(-0.8, -4.65)
    s.lower(2.5)
    s.cross_slides(-0.3, 1)
    return s.keep_side(False, "mirrored, a ball tipped the other way spins against the low funnel")


def s35():
    s = Segment(35, -9.2, revive=(0.0, -0.5), item=(-1.5, -1.0), idea="two spiked bars slide past each other in opposite phase, resting by the walls; a sweep to the left wall and a chimney over the hoop")
    s.funnel(-1.5, 0.0, 0.95)
    s.mover(-1.6, -2.35, 0.9, 3.2, 0, duration=2.4, delay=0.7)
    s.mover(1.6, -3.25, 0.9, -3.2, 0, duration=2.4, delay=0.7)
    s.bar(WALL, -4.1, -1.95, -6.0, name="Sweep")
    s.chimney_hoop(0.3, -7.7, 1.1, 1.6)
    return s


def s36():
    s = Segment(36, -6.0, revive=(0.0, -0.5), item=(-1.2, -0.6), idea="a slide from the wall to the middle of the shaft; a slow spiked cross turns beside the drop, its arms sweeping across it")
    s.funnel(-1.5, 0.0, 0.9)
    s.spinner(-1.35, -2.9, 2.2, duration=6.0, arms=4)
    s.hoop(0.2, -4.6)
    s.lower(1.4)
    s.cross_slides(-0.3, 1, reach=0.2, catch=False)
    return s


def s37():
    s = Segment(37, -5.4, revive=(0.0, -0.5), item=(0.0, -1.1),
                idea="a long slide across the shaft, then doors slide out of both walls to meet in the middle")
    s.funnel(-1.8, 0.0, 1.0)
    s.extender(-WALL, -2.6, 0.4, 2.55, duration=1.8, direction=1, kind="normal")
    s.extender(WALL, -2.6, 0.4, 2.55, duration=1.8, direction=-1, kind="normal")
    s.hoop(0.0, -3.9)
    s.lower(2.2)
    s.cross_slides(-0.3, 1)
    return s


def s38():
    s = Segment(38, -6.0, revive=(0.5, -0.5), item=(-1.0, -1.1),
                idea="a long shelf to the right wall, through the hoop, past the lock, round a turning bar")
    s.funnel(-1.7, 0.5, 0.95, 1.5, 1.0)
    s.hoop(0.5, -2.5, lock_y=-3.1)
    s.spinner(-1.0, -4.4, 1.3, duration=4.5)
    s.lower(2.6)
    s.zigzag(-0.8, 1, first=-1)
    return s


def s39():
    s = Segment(39, -5.8, revive=(0.0, -0.5), item=(0.0, -1.1),
                idea="a long slide across the shaft, then two weights hang in the way, side by side")
    s.funnel(-1.5, 0.0, 1.1)
    s.weight(-0.7, -2.5, rope=0.8, anchor_dx=0.1)
    s.weight(0.7, -2.8, rope=1.1, anchor_dx=-0.1)
    s.bar(-WALL, -3.4, -0.75, -4.1, name="CupL")
    s.bar(0.75, -4.1, WALL, -3.4, name="CupR")
    s.hoop(0.0, -4.6)
    s.lower(2.4)
    s.cross_slides(-0.3, 1)
    return s


def s40():
    s = Segment(40, -5.4, revive=(-0.8, -0.5), item=(1.0, -0.9),
                idea="a long shelf to the right wall, a slide back to a stop over the funnel's mouth; a spiked bar darts over the hoop and rests long clear of its mouth")
    s.funnel(-1.8, -0.8, 0.9, 1.0, 1.6)
    s.mover(-2.3, -3.05, 0.55, 3.0, 0, duration=1.2, delay=2.0)
    s.hoop(-0.8, -3.65)
    s.lower(1.2)
    s.drop_slide(1, -0.3, -0.4, drop=1.4)
    s.lower(3.0)
    s.zigzag(-0.8, 1, first=-1)
    return s


def s41():
    s = Segment(41, -6.2, revive=(-0.3, -0.5), item=(1.2, -1.2),
                idea="a long shelf to the left wall, a trapdoor between spiked posts over a short cup, then a lock")
    s.funnel(-1.8, -0.3, 0.95, 1.3, 1.2)
    s.block(-1.8, -2.45, 0.6, 90, "trap", name="SpikeL")
    s.block(1.2, -2.45, 0.6, 90, "trap", name="SpikeR")
    s.flap(-0.3, -2.3, 0.95, side=-1)
    # The cup's mouth ends over the hoop's inside, so a ball never sits on a rim knob against it.
    s.funnel(-3.3, -0.3, 0.8, 0.5, 0.5, left=-1.8, right=1.2)
    s.hoop(-0.3, -3.55, lock_y=-4.3)
    s.bar(WALL, -4.8, -0.6, -5.5, name="Exit")
    s.lower(2.6)
    s.zigzag(-0.8, 1)
    return s.keep_side(False, "mirrored, it asks for several times the taps")


def s42():
    s = Segment(42, -6.8, revive=(-1.8, -0.5), item=(1.2, -1.2),
                idea="the long way round: a slide all the way right, a drop by the wall, a slide all the way back")
    s.bar(-WALL, -0.3, 1.75, -1.9, name="Slide")
    s.bar(WALL, -1.0, 2.55, -1.3, name="Catch")
    s.bar(WALL, -2.7, -1.6, -4.1, name="Return")
    s.funnel(-5.0, -1.9, 0.95, 0.8, 0.9, right=-0.5)
    s.hoop(-1.9, -5.6)
    return s.keep_side(False, "mirrored, the ball lands in the corner against its spin")


def s43():
    s = Segment(43, -6.6, revive=(0.0, -0.5), item=(-1.4, -1.0),
                idea="a long beam rocks slowly under the mouth and tips the ball into a wide funnel")
    s.funnel(-1.4, 0.0, 1.3)
    s.spinner(0.0, -2.5, 2.0, duration=4.0, kind="normal", swing=24, start_angle=-12)
    s.funnel(-4.6, 0.0, 0.95, 1.5, 1.5)
    s.hoop(0.0, -5.3)
    return s


def s44():
    s = Segment(44, -5.6, revive=(0.0, -0.5), item=(1.2, -1.0), idea="a spiked bar by the left wall grows both ways across the drop")
    s.funnel(-1.7, 0.0, 0.95)
    s.zoomer(-1.5, -2.8, 0.5, 6.0, duration=1.7, centred=True, delay=0.6)
    s.hoop(0.0, -4.1)
    return s


def s45():
    s = Segment(45, -7.0, revive=(0.7, -0.5), item=(-1.0, -1.2),
                idea="a chain funnel pours the ball past a swinging gate onto an apron that runs back across the shaft")
    s.funnel(-1.9, 0.7, 0.95, 1.5, 1.0, kind="chain")
    s.gate(0.7, -2.1, 1.0, limit=60)
    s.bar(1.9, -3.5, -2.0, -4.2, name="Apron")
    s.funnel(-5.4, -1.6, 1.2, 0.8, 1.8)
    s.hoop(-1.6, -5.65)
    return s.keep_side(False, "mirrored, the apron turns the ball against its spin")


def s46():
    s = Segment(46, -9.6, revive=(0.5, -0.5), item=(-1.0, -1.0),
                idea="two long shelves across the shaft, a corner funnel into a hoop, a spiked post and a lock")
    _, y = s.zigzag(-0.8, 2, drop=1.9)
    s.block(0.0, y - 1.8, 0.9, 90, "trap", name="Post")
    s.corner_hoop(1, y, lock_y=y - 2.9)
    s.bar(WALL, y - 3.2, 0.0, y - 4.2, name="Exit")
    return s


def s47():
    s = Segment(47, -9.6, revive=(0.0, -0.5), item=(-1.3, -1.0),
                idea="a seesaw at the top tips the ball onto two long shelves; a corner funnel by the left wall")
    s.seesaw(0.9, -1.3, 1.3, limit=30)
    _, y = s.zigzag(-2.3, 2, drop=1.9, first=-1)
    s.corner_hoop(-1, y)
    return s


def s48():
    s = Segment(48, -5.8, revive=(0.0, -0.5), item=(1.0, -1.0),
                idea="a long shelf to the left wall, a slide back to a stop over the middle; the ball drops between spiked pistons pumping beside the drop")
    s.funnel(-1.6, 0.0, 1.0)
    s.mover(-0.95, -2.0, 1.0, 0, -1.4, duration=1.4, rot=90)
    s.mover(0.95, -3.4, 1.0, 0, 1.4, duration=1.4, rot=90)
    s.hoop(0.0, -4.5)
    s.lower(1.6)
    s.drop_slide(-1, -0.3, 0.4)
    s.lower(3.0)
    s.zigzag(-0.8, 1)
    return s


def s49():
    s = Segment(49, -10.4, revive=(0.5, -0.5), item=(1.2, -1.0),
                idea="a long shelf to the left wall, a tilted shelf sliding under the drop, a spiked arm turning by the right wall, then a sweep across the shaft and a kick back")
    s.zigzag(-0.8, 1, drop=1.9)
    s.mover(-2.0, -3.5, 1.2, 1.2, 0, duration=3.0, kind="normal", rot=-18, delay=0.6)
    s.funnel(-5.6, -0.6, 0.95, 1.2, 2.0)
    s.spinner(2.2, -6.0, 0.8, duration=3.5, arms=1)
    s.block(-1.075, -5.95, 0.7, 90, name="ChuteL")
    s.block(-0.125, -5.95, 0.7, 90, name="ChuteR")
    s.hoop(-0.6, -6.9)
    s.bar(-WALL, -7.4, 2.1, -9.2, name="Sweep")
    s.bar(WALL, -9.7, 1.1, -10.4, name="Kick")
    s.lowest = -11.0
    return s


def s50():
    s = Segment(50, -8.0, revive=(-0.5, -0.5), item=(0.6, -1.0),
                idea="a long shelf to the right wall, where a bridge stretches out and draws back; spikes under the funnel")
    s.zigzag(-0.8, 1, drop=1.9, first=-1)
    s.extender(WALL, -3.75, 0.5, 2.3, duration=2.0, direction=-1, kind="normal", delay=0.4)
    s.bar(WALL, -2.9, 2.4, -3.42, name="Wedge")
    s.funnel(-5.4, 1.4, 0.95, 2.0, 1.0)
    s.bar(-2.7, -5.3, -0.6, -4.9, "trap", name="Spikes")
    s.block(0.925, -5.75, 0.7, 90, name="ChuteL")
    s.block(1.875, -5.75, 0.7, 90, name="ChuteR")
    s.hoop(1.4, -6.7)
    return s


def s51():
    s = Segment(51, -8.8, revive=(0.4, -0.5), item=(-1.2, -1.0),
                idea="a long shelf to the left wall, a braked turnstile by the wall, a chute into a hoop with a lock below, a sweep back across")
    s.funnel(-1.6, 0.4, 1.0, 1.4, 1.0)
    s.turnstile(-1.9, -2.6, 1.0, limit=90)
    s.block(-0.075, -2.2, 0.8, 90, name="ChuteL")
    s.block(0.875, -2.2, 0.8, 90, name="ChuteR")
    s.hoop(0.4, -3.3, lock_y=-4.0)
    s.bar(WALL, -4.5, -2.1, -6.4, name="Sweep")
    s.bar(-WALL, -6.9, -1.1, -7.6, name="Kick")
    s.lower(2.6)
    s.zigzag(-0.8, 1)
    return s.keep_side(False, "mirrored, it asks for several times the taps")


def s52():
    s = Segment(52, -8.2, revive=(0.0, -0.5), item=(1.2, -1.2),
                idea="a long chain shelf to the right wall, chain ramps and a spiked arm growing from the right wall")
    s.zigzag(-0.8, 1, drop=2.1, gap=1.2, first=-1, kind="chain")
    s.funnel(-4.4, 0.0, 1.0, kind="chain")
    s.zoomer(WALL, -5.2, 0.8, 3.4, duration=2.0, direction=-1, start=0.5)
    s.hoop(0.0, -6.5)
    return s


def s53():
    s = Segment(53, -6.0, revive=(0.0, -0.5), item=(1.2, -1.0),
                idea="a long shelf to the left wall, a weight over a sliding shelf; a low funnel catches what the shelf throws")
    s.funnel(-1.5, 0.0, 1.0)
    s.weight(0.5, -2.3, rope=0.6, anchor_dx=-0.15)
    s.mover(-1.3, -3.3, 1.0, 2.6, 0, duration=3.0, kind="normal", rot=-8)
    s.funnel(-4.1, 0.0, 0.95, 0.7, 0.7)
    s.hoop(0.0, -4.75)
    s.lower(2.9)
    s.zigzag(-0.8, 1)
    return s.keep_side(False, "mirrored, it asks for several times the taps")


def s54():
    s = Segment(54, -6.4, revive=(0.0, -0.5), item=(-1.0, -0.9),
                idea="a long shelf to the right wall, a slide back to a stop; from there the ball drops between two slow bars meshing like gears; a second funnel gathers what they throw")
    s.funnel(-1.5, 0.0, 1.0)
    s.spinner(-0.8, -2.7, 1.2, duration=6.0, kind="normal", start_angle=90)
    s.spinner(0.8, -2.7, 1.2, duration=6.0, kind="normal", clockwise=True)
    s.funnel(-4.3, 0.0, 0.95, 0.9, 0.9)
    s.block(-0.475, -4.65, 0.6, 90, name="ChuteL")
    s.block(0.475, -4.65, 0.6, 90, name="ChuteR")
    s.hoop(0.0, -5.5)
    s.lower(1.8)
    s.drop_slide(1, -0.3, -0.7)
    s.lower(3.0)
    s.zigzag(-0.8, 1, first=-1)
    return s


def s55():
    s = Segment(55, -8.6, revive=(-0.6, -0.5), item=(1.1, -1.0),
                idea="a long shelf to the left wall, a trapdoor over a chute, a spiked arm turning beside it")
    s.funnel(-1.6, -0.6, 1.0, 1.1, 1.5)
    s.flap(-0.6, -1.75, 1.0, side=1)
    s.block(-1.1, -3.3, 0.8, 90, name="ChuteL")
    s.block(-0.1, -3.3, 0.8, 90, name="ChuteR")
    s.spinner(1.4, -3.6, 1.1, duration=3.0, arms=1)
    s.hoop(-0.6, -4.3)
    s.lower(2.6)
    s.zigzag(-0.8, 1)
    return s


def s56():
    s = Segment(56, -6.4, revive=(0.8, -0.5), item=(-0.8, -1.0), idea="a sliding bar, a growing arm and a lock in turn")
    s.funnel(-1.5, 0.8, 0.95, 1.6, 1.0)
    s.mover(-1.6, -2.3, 0.8, 3.6, 0, duration=2.2)
    s.zoomer(-WALL, -3.2, 0.8, 3.6, duration=1.8, start=0.7)
    s.hoop(0.8, -4.1, lock_y=-4.7)
    s.bar(WALL, -5.1, -0.4, -5.7, name="Exit")
    return s.keep_side(False, "mirrored, it asks for several times the taps")


DESIGNS = [s17, s18, s19, s20, s21, s22, s23, s24, s25, s26, s27, s28, s29, s30, s31, s32, s33, s34, s35, s36, s37,
           s38, s39, s40, s41, s42, s43, s44, s45, s46, s47, s48, s49, s50, s51, s52, s53, s54, s55, s56]
