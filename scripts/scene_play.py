#!/usr/bin/env python3
"""Short scripted plays for the scenes of the catalogue, as input scripts of the app (JSON Lines).

    scripts/scene_play.py --list               the scenes: the hall's and every game's, from the sources
    scripts/scene_play.py SCENE FRAMES > s.jsonl   a play of SCENE that goes on until FRAMES

Each play repeats a short pattern (taps, holds, drags, swipes, the restart and play-again buttons)
so that any length of run keeps the scene busy the way a player would. A scene without a play of
its own here (a new game's) gets taps across the screen and a note on stderr.
"""
import json
import math
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def scenes():
    """The scenes registered by the hall and the games, in the order the sources give them."""
    found = []
    for top in ("hall", "games"):
        for dirpath, _, files in sorted(os.walk(os.path.join(ROOT, top))):
            for f in sorted(files):
                if not f.endswith(".cpp"):
                    continue
                with open(os.path.join(dirpath, f), encoding="utf-8") as src:
                    for name in re.findall(r'\br\.Scene\("([^"]+)"', src.read()):
                        if name not in found:
                            found.append(name)
    return found


class Play:
    def __init__(self, frames):
        self.frames = frames
        self.lines = []

    def at(self, frame, **action):
        if 1 <= frame <= self.frames:
            self.lines.append((frame, len(self.lines), dict(frame=frame, **action)))

    def tap(self, frame, x, y):
        self.at(frame, tap=[x, y])

    def click(self, frame, path):
        self.at(frame, click=path)

    def hold(self, frame, x, y, length, to=None):
        """A press at (x, y) let go `length` frames later, at `to` when given (a drag)."""
        self.at(frame, down=[x, y])
        if to:
            self.at(frame + length // 2, move=[(x + to[0]) // 2, (y + to[1]) // 2])
            self.at(frame + length - 1, move=to)
        self.at(frame + length, up=to or [x, y])

    def every(self, start, period):
        return range(start, self.frames + 1, period)

    def text(self):
        return "".join(json.dumps(a, separators=(",", ":")) + "\n" for _, _, a in sorted(self.lines, key=lambda t: t[:2]))


def hall(p):
    pass  # idle: the hall appearing with the sign-in panel


def again(p, start, period, panel="Canvas/UIPlayAgain/ButtonPlayAgain"):
    """After a lost game: the message box a stray tap opened closed, then play again."""
    for f in p.every(start, period):
        p.click(f, "Canvas/TipUI/Panel/ButtonNegative")
        p.click(f + 5, panel)


def tower(p):
    for f in p.every(90, 60):
        p.tap(f, 360, 100)  # below the lost-game panel
    again(p, 400, 240)


def star(p):
    cells = [(c, r) for r in range(10) for c in range(10)]
    for k, f in enumerate(p.every(60, 900)):
        p.tap(f, 360, 495)  # New game on the main menu (nothing there during play)
    for k, f in enumerate(p.every(300, 45)):
        c, r = cells[(k * 37) % 100]
        p.tap(f, 36 + 72 * c, 186 + 72 * r)


def hop(p):
    for k, f in enumerate(p.every(90, 150)):
        p.hold(f, 360, 150, 20 + (k * 7) % 25)
    again(p, 600, 300)


def ball(p):
    for k, f in enumerate(p.every(90, 420)):
        p.hold(f, 360, 700, 12, to=[200 + (k * 97) % 320, 400])
    again(p, 600, 420)


def ball_earlier(p):
    for k, f in enumerate(p.every(90, 120)):
        p.tap(f, 150 + (k * 83) % 420, 500)


def knife_home(p):
    pass  # the knife game's home: the gift's timer and the apples


def knife(p):
    for f in p.every(60, 26):
        p.tap(f, 360, 900)
    for f in p.every(400, 300):
        p.click(f, "Canvas/GameOverView/Card/ButtonRestart")


def arena(p):
    # The match from the menu, steered round a square through the stick (lower left: pressed just
    # below its centre, where the menu has no button, and pulled 80 px each way at once), a dash now and
    # then (its key: the boost button's place is the free coins' button on the menu). After being
    # eaten, no revive and a new match from the menu that comes back. The clicks and keys fall in
    # the ten frames between two pulls, so that no press of the stick is cut by a tap.
    cx, cy = 200, 250
    for k, f in enumerate(p.every(420, 90)):
        a = (k % 4) * math.pi / 2
        to = [int(cx + 80 * math.cos(a)), int(cy + 80 * math.sin(a))]
        p.at(f, down=[cx, cy - 20])
        p.at(f + 2, move=to)
        p.at(f + 80, up=to)
    for f in p.every(232, 360):
        p.click(f, "Canvas/resurgencePopUp/Card/no_But")
        p.click(f + 180, "Canvas/mainMenuPanel/ButtonStart")
    for f in p.every(505, 270):
        p.at(f, key="H")


def snake(p):
    for f in p.every(60, 240):
        p.click(f, "Canvas/StartGameUI/Card/ButtonStart")
    for k, f in enumerate(p.every(120, 50)):
        p.hold(f, 360, 400, 30, to=[360 + (120 if k % 2 else -120), 400])
    again(p, 700, 300)


def snake_older(p):
    for k, f in enumerate(p.every(60, 50)):
        p.hold(f, 360, 400, 30, to=[360 + (100 if k % 2 else -100), 400])
    for f in p.every(700, 300):
        p.click(f, "Canvas/UIPlayAgain/ButtonPlayAgain")


def moru(p):
    for k, f in enumerate(p.every(90, 420)):
        p.hold(f, 360, 600, 12, to=[300 + (k * 53) % 120, 420])
    again(p, 600, 420)


def velk(p):
    # The pointer circles the turret, which fires at it.
    for k, f in enumerate(p.every(30, 4)):
        a = k * 0.15
        p.at(f, move=[int(360 + 250 * math.cos(a)), int(640 + 250 * math.sin(a))])
    for f in p.every(600, 300):
        p.click(f, "Canvas/GameOver/Card/ButtonPlayAgain")


def game2048(p):
    dirs = [(200, 0), (0, -200), (-200, 0), (0, 200)]
    for k, f in enumerate(p.every(90, 40)):
        dx, dy = dirs[k % 4] if k % 7 else dirs[(k + 1) % 4]
        p.hold(f, 360, 560, 8, to=[360 + dx, 560 + dy])
    for f in p.every(900, 600):
        p.click(f, "Canvas/ButtonRestart")


def mine_menu(p):
    pass  # the menu of board sizes


def mine_map(p):
    # Started on its own the map has no field chosen (a board won at once): its menu, then a field.
    p.click(120, "Canvas/WinScreen/ButtonMenu")
    for k, f in enumerate(p.every(90, 30)):
        x, y = 60 + (k * 131) % 600, 300 + (k * 89) % 700
        if not 320 <= y <= 430:  # not the end cards' menu and home buttons: the run stays on the field
            p.tap(f, x, y)
    for f in p.every(600, 300):
        p.click(f, "Canvas/GameOverScreen/ButtonPlayAgain")


def puzzle_select(p):
    for k, f in enumerate(p.every(60, 2)):
        p.at(f, wheel=[360, 640], steps=-1 if (k // 150) % 2 else 1)


def puzzle_main(p):
    # Tiles of the 3 x 3 board pushed a cell's width each way in turn; those beside the gap slide.
    centres = [(166 + 194 * c, 427 + 194 * r) for r in range(3) for c in range(3)]
    dirs = [(150, 0), (0, 150), (-150, 0), (0, -150)]
    for k, f in enumerate(p.every(90, 40)):
        x, y = centres[(k * 5) % 9]
        dx, dy = dirs[(k // 9) % 4]
        p.hold(f, x, y, 10, to=[x + dx, y + dy])


def idle(p):
    pass  # a scene that stands (an editor, a page of samples)


PLAYS = {
    "Hall": hall, "Tower": tower, "Star": star, "JumpNew": hop, "BallQuib": ball, "BallQuibEarlier": ball_earlier,
    "KnifeHome": knife_home, "KnifeGame": knife, "SnakeMain": arena, "Snake": snake, "SnakeOlder": snake_older,
    "BallMoru": moru, "BallVelk": velk, "Game2048": game2048, "MineMenu": mine_menu, "MineMap": mine_map,
    "PuzzleBall_SelectLevel": puzzle_select, "PuzzleBall_Main": puzzle_main, "PuzzleBall_LevelEditor": idle,
    "GridKitSamples": idle, "PuzzleBall_WidgetSamples": idle,
}


def default(p):
    for k, f in enumerate(p.every(90, 60)):
        p.tap(f, 120 + (k * 157) % 480, 300 + (k * 211) % 700)


def main(argv):
    if argv[1:] == ["--list"]:
        print("\n".join(scenes()))
        return 0
    if len(argv) != 3 or not argv[2].isdigit():
        print(__doc__.strip(), file=sys.stderr)
        return 2
    scene, frames = argv[1], int(argv[2])
    p = Play(frames)
    play = PLAYS.get(scene)
    if play is None:
        print(f"scene_play: no play for {scene}; it gets taps across the screen", file=sys.stderr)
        play = default
    play(p)
    sys.stdout.write(p.text())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
