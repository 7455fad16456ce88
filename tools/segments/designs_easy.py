"""Segments 0 and 2-16: one hoop and a few still blocks (a trap strip at most)."""

from shaft import Segment, WALL


def s0():
    s = Segment(0, -8.5, revive=(0.0, -0.5), item=(0.0, -1.2),
                idea="the welcome: two long shelves across the shaft and back, then a chimney over the hoop")
    s.zigzag(-0.8, 2, drop=1.9)
    s.chimney_hoop(0.0, -6.7, 1.2, 1.3)
    return s.keep_side(False, "mirrored, a ball falling by the wall meets the chimney against its spin")


def s2():
    s = Segment(2, -7.4, revive=(1.0, -0.6), item=(1.0, -1.4),
                idea="a long shelf to the left wall, then one long slide to a hoop off to the right")
    s.zigzag(-0.8, 1, drop=1.9)
    s.bar(-WALL, -3.5, 0.65, -5.3, name="Slide")
    s.bar(1.45, -5.35, WALL, -4.2, name="Backstop")
    s.hoop(1.05, -6.2)
    return s


def s3():
    s = Segment(3, -10.1, revive=(-1.6, -0.5), item=(0.5, -1.0),
                idea="two long shelves across the shaft and back, then a diagonal shelf pours the ball into a corner hoop")
    s.zigzag(-0.8, 2, drop=1.9)
    s.bar(WALL, -5.9, -1.15, -7.7, name="Shelf")
    s.bar(-WALL, -7.3, -2.35, -7.95, name="Corner")
    s.bar(-0.45, -8.05, 0.6, -7.5, name="Lip")
    s.hoop(-1.6, -8.9)
    return s.keep_side(False, "mirrored, a ball landing by the first shelf's end rolls off against its spin")


def s4():
    s = Segment(4, -6.0, revive=(0.0, -0.5), item=(-1.5, -2.2), idea="zigzag: right-down shelf, then left-down shelf")
    s.bar(-WALL, -0.5, 0.9, -1.85, name="ShelfA")
    s.bar(WALL, -2.15, -1.0, -3.55, name="ShelfB")
    s.block(-2.2, -4.0, 1.2, 90, name="Stop")
    s.hoop(-1.6, -4.6)
    return s.keep_side(False, "mirrored, it asks for several times the taps")


def s5():
    s = Segment(5, -7.9, revive=(0.0, -0.5), item=(0.0, -1.6),
                idea="a long shelf to the left wall, then a wide bowl with spiked walls below its rim")
    s.zigzag(-0.8, 1, drop=1.9)
    s.funnel(-5.6, 0.0, 0.95, 1.3, 1.3)
    s.block(-2.95, -6.6, 1.1, 90, "trap", name="SpikeL")
    s.block(2.95, -6.6, 1.1, 90, "trap", name="SpikeR")
    s.hoop(0.0, -6.5)
    return s


def s6():
    s = Segment(6, -9.0, revive=(0.75, -0.5), item=(-1.2, -1.2),
                idea="the long way round: a slide to the right wall, a slide back, then ramps into a narrow chute over the hoop")
    s.bar(-WALL, -0.3, 1.75, -1.9, name="Slide")
    s.bar(WALL, -1.0, 2.55, -1.3, name="Catch")
    s.bar(WALL, -2.7, -1.6, -4.1, name="Return")
    s.bar(-WALL, -4.5, 0.35, -6.0, name="FeedL")
    s.bar(1.2, -6.0, WALL, -4.7, name="FeedR")
    s.block(0.3, -6.55, 1.0, 90, name="ChuteL")
    s.block(1.25, -6.55, 1.0, 90, name="ChuteR")
    s.hoop(0.78, -7.7)
    return s.keep_side(False, "mirrored, the ball lands in the corner against its spin")


def s7():
    s = Segment(7, -10.1, revive=(0.0, -0.5), item=(0.0, -1.6),
                idea="two long shelves across the shaft and back, then a spiked chute under an open V")
    s.zigzag(-0.8, 2, drop=1.9)
    s.bar(-WALL, -5.88, -0.611, -6.771, name="EntryL")
    s.bar(0.611, -6.771, WALL, -5.88, name="EntryR")
    s.block(-0.95, -7.7, 1.0, 90, "trap", h=0.14, name="ChuteL")
    s.block(0.95, -7.7, 1.0, 90, "trap", h=0.14, name="ChuteR")
    s.bar(-0.72, -8.3, -0.3, -8.72, name="RampL")
    s.bar(0.3, -8.72, 0.72, -8.3, name="RampR")
    s.hoop(0.0, -9.1)
    return s


def s8():
    s = Segment(8, -10.8, revive=(-2.2, -0.5), item=(0.0, -1.4),
                idea="two long shelves across the shaft and back, then a staircase of short steps down to the right")
    s.zigzag(-0.8, 2, drop=1.9, first=-1)
    s.bar(-WALL, -6.0, -1.5, -6.55, name="Step1")
    s.bar(-1.8, -7.15, -0.25, -7.7, name="Step2")
    s.bar(-0.15, -8.25, 1.3, -8.75, name="Step3")
    s.bar(2.15, -8.8, WALL, -8.1, name="Catch")
    s.hoop(1.72, -9.6)
    return s


def s9():
    s = Segment(9, -9.5, revive=(0.0, -0.5), item=(0.0, -1.3),
                idea="two long chain shelves across the shaft and back, then a funnel of hanging chains")
    s.zigzag(-0.8, 2, drop=1.9, kind="chain")
    s.funnel(-7.2, 0.0, 0.9, 1.35, 1.35, kind="chain")
    s.hoop(0.0, -8.15)
    return s.keep_side(False, "mirrored, a ball landing by the first shelf's end rolls off against its spin")


def s10():
    s = Segment(10, -7.6, revive=(0.4, -0.5), item=(0.4, -1.2),
                idea="a long shelf to the left wall, then a funnel over a spiked floor with a gap for the hoop")
    s.zigzag(-0.8, 1, drop=1.9)
    s.funnel(-4.7, 0.4, 0.9, 1.1, 1.4)
    s.bar(-WALL, -6.7, -0.45, -6.7, "trap", name="FloorL")
    s.bar(1.25, -6.7, WALL, -6.7, "trap", name="FloorR")
    s.hoop(0.4, -5.7)
    return s


def s11():
    s = Segment(11, -5.6, revive=(-0.5, -0.5), item=(1.0, -1.3), idea="two overlapping steep shelves, then the hoop")
    s.bar(-WALL, -0.8, 0.5, -2.0, name="ShelfA")
    s.bar(WALL, -1.9, -0.7, -3.3, name="ShelfB")
    s.bar(-WALL, -3.2, -2.25, -3.7, name="Sill")
    s.hoop(-1.45, -4.45)
    return s.keep_side(True, "as written, it asks for several times the taps")


def s12():
    s = Segment(12, -7.6, revive=(-0.2, -0.5), item=(-0.2, -1.3),
                idea="a long shelf to the right wall, then a neck between two spiked posts")
    s.zigzag(-0.8, 1, drop=2.1, gap=1.2, first=-1)
    s.funnel(-4.6, -0.2, 0.9, 1.3, 1.2)
    s.block(-1.05, -5.55, 0.5, 90, "trap", name="PostL")
    s.block(0.65, -5.55, 0.5, 90, "trap", name="PostR")
    s.hoop(-0.2, -6.4)
    return s


def s13():
    s = Segment(13, -10.2, revive=(1.5, -0.5), item=(-1.0, -1.3),
                idea="two long shelves across the shaft and back, then a ramp to a pocket by the right wall, spikes over it")
    s.zigzag(-0.8, 2, drop=1.9, first=-1)
    s.bar(-WALL, -6.0, 1.1, -7.7, name="Ramp")
    s.block(2.05, -6.85, 1.3, 0, "trap", name="Awning")
    s.bar(WALL, -7.5, 2.45, -8.1, name="Cup")
    s.hoop(1.8, -8.65)
    return s


def s14():
    s = Segment(14, -6.9, revive=(0.0, -0.5), item=(-1.0, -1.2),
                idea="a funnel off to the left, then a long ramp back across the shaft to a chimney by the right wall")
    s.funnel(-1.8, -1.0, 0.85, 0.9, 1.5)
    s.bar(-WALL, -2.6, 1.9, -4.4, name="Cross")
    s.chimney_hoop(1.3, -5.3, 1.4, 0.5)
    return s.keep_side(True, "as written, the ramp carries the ball against its spin")


def s15():
    s = Segment(15, -8.5, revive=(-1.5, -0.5), item=(1.5, -1.3),
                idea="a long shelf to the right wall, then a spiked island just beside the drop from the funnel")
    s.zigzag(-0.8, 1, drop=1.9, first=-1)
    s.funnel(-4.6, 0.0, 0.9, 1.2, 1.2)
    s.block(-0.62, -5.65, 0.5, 0, "trap", name="Island")
    s.block(0.95, -6.2, 0.45, 0, "trap", name="Islet")
    s.hoop(0.2, -7.0)
    return s


def s16():
    s = Segment(16, -5.8, revive=(1.5, -0.5), item=(-1.0, -1.2), idea="an S of two ramps ending at a hoop on the right")
    s.bar(WALL, -0.9, -0.9, -2.1, name="Upper")
    s.bar(-WALL, -1.9, -2.4, -2.4, name="Kick")
    s.bar(-2.2, -3.0, 1.3, -3.7, name="Lower")
    s.block(2.55, -4.25, 1.0, 90, name="Stop")
    s.hoop(1.85, -4.55)
    return s.keep_side(True, "mirrored, it asks for several times the taps")


DESIGNS = [s0, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14, s15, s16]
