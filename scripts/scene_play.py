#!/usr/bin/env python3
"""Short scripted plays for the scenes of the catalogue, as input scripts of the app (JSON Lines).

    scripts/scene_play.py --list               the scenes: the hall's and every game's, from the sources
    scripts/scene_play.py SCENE FRAMES > s.jsonl   a play of SCENE, started with --scene, until FRAMES
    scripts/scene_play.py --from-hall SCENE FRAMES > s.jsonl
                                               the same play reached as a player does, from the hall
    scripts/scene_play.py --entry SCENE        the frame the scene is entered on from the hall (0: the
                                               hall leads nowhere to it, start it with --scene)
    scripts/scene_play.py --passes SCENE       the scenes its play passes through and comes back from
                                               (the pipe puzzle's level list between two rounds)
    scripts/scene_play.py SCENE+PLAY FRAMES    a further play of SCENE (SnakeMain+shop: the arena's
                                               skin shop, its rows dragged to and fro the whole run)

Each play repeats a short pattern (taps, holds, drags, swipes, the restart and play-again buttons)
so that any length of run keeps the scene busy the way a player would. A scene without a play of
its own here (a new game's) gets taps across the screen and a note on stderr.

From the hall (a run without --scene, which opens at the hall): the sign-in panel is closed at
frame 140 and the game's card in the hall's grid tapped at 160, or the "more games" list opened
at 160 and the game's row tapped at 170 (as tests/support/FromTheHall.h does); a scene inside a
game is then opened by the button a player uses, a second after its outer scene came. The play
runs FRAMES frames from the frame the scene is entered on (its own frames shifted by that), so
the run's --frames is that frame plus FRAMES. Reached from the hall: the grid's JumpNew,
KnifeHome, BallMoru, BallQuib, Game2048, Star, Tower, Snake and PuzzleBall_SelectLevel; the
list's SnakeMain and MineMenu; KnifeGame (KnifeHome's play button), PuzzleBall_Main (the level
list's first level) and MineMap (the menu's 16 x 16 field); the Hall itself (its play idle, the
sign-in panel left open). No way leads from the hall to BallQuibEarlier, BallVelk, SnakeOlder
(earlier and other versions of games), PuzzleBall_LevelEditor, GridKitSamples or
PuzzleBall_WidgetSamples (a tool and pages of samples): --from-hall gives their direct play.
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
                    for name in re.findall(r'(?:\br\.Scene\(|RegisterScene\(\s*r,\s*)"([^"]+)"', src.read()):
                        if name not in found:
                            found.append(name)
    return found


class Play:
    """A scene's play over `frames` frames of the scene; `entry` is the run's frame the scene is
    entered on (0 when started with --scene), added to each of the play's frames."""

    def __init__(self, frames, entry=0):
        self.frames = frames
        self.entry = entry
        self.lines = []

    def at(self, frame, **action):
        if 1 <= frame <= self.frames:
            self.put(frame + self.entry, **action)

    def put(self, frame, **action):
        """An action at the run's own frame, not shifted (the way from the hall)."""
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
    # A hop is 1.6 units a second of press; the first stage waits 1.7 units away and the others
    # 0.95 to 2 (their tops about a unit wide): a press of 62 frames, 1.65 units, lands on most,
    # so a game scores a few hops before a miss, and the lost game is played again.
    for f in p.every(90, 150):
        p.hold(f, 360, 150, 62)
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
    # A strike's revive panel waits for an answer: the advert's continue (the next strike then
    # ends the run at once), then a new run from the result.
    for f in p.every(60, 26):
        p.tap(f, 360, 900)
    for f in p.every(250, 300):
        p.click(f, "Canvas/AdsShowView/Card/ButtonAdContinue")
    for f in p.every(400, 300):
        p.click(f, "Canvas/GameOverView/Card/ButtonRestart")


def arena(p):
    # The match from the menu, steered round a square through the stick (lower left: pressed just
    # below its centre, where the menu has no button, and pulled 80 px each way at once), a dash now and
    # then (its key: the boost button's place is the free coins' button on the menu). After being
    # eaten, no revive, the XP as it is, the new level's and the figures' panels closed, and a new
    # match from the menu that comes back. The clicks and keys fall in the ten frames between two
    # pulls, so that no press of the stick is cut by a tap.
    cx, cy = 200, 250
    for k, f in enumerate(p.every(420, 90)):
        a = (k % 4) * math.pi / 2
        to = [int(cx + 80 * math.cos(a)), int(cy + 80 * math.sin(a))]
        p.at(f, down=[cx, cy - 20])
        p.at(f + 2, move=to)
        p.at(f + 80, up=to)
    for f in p.every(232, 360):
        p.click(f, "Canvas/resurgencePopUp/Card/no_But")
        p.click(f + 90, "Canvas/doubleXpPopup/Card/ButtonSure")
        p.click(f + 180, "Canvas/popUpxpLevelReached/Card/closeBtnLevelReached")
        p.click(f + 182, "Canvas/statisticsPopUp/Card/ButtonClose")
        p.click(f + 270, "Canvas/mainMenuPanel/ButtonStart")
    for f in p.every(505, 270):
        p.at(f, key="H")


def arena_shop(p):
    # The arena's skin shop from its menu, its rows dragged left and right by 196 px over 50
    # frames each way, round after round: a list scrolling the whole run.
    p.click(400, "Canvas/mainMenuPanel/SkinCard/ButtonSkin")
    for f in p.every(460, 104):
        for start, x0, dx in ((f, 900, -4), (f + 52, 400, 4)):
            p.at(start, down=[x0, 509])
            for k in range(1, 50):
                p.at(start + k, move=[x0 + dx * k, 509])
            p.at(start + 50, up=[x0 + dx * 49, 509])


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
    # Started on its own the map has no field chosen (a board won at once): its menu, then a field
    # (the 16 x 16 one, which the first tap below lands on). From the hall the menu chose it.
    if not p.entry:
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


# The pipe puzzle's levels as the build made them (the release build's, else the dev build's):
# cells row by row from the bottom, type 0 start, 1 goal, 2 fixed, 3 a tile that slides, 4 a free
# cell; openings 0 up, 1 down, 2 left, 3 right.
STEPS = {0: (0, 1), 1: (0, -1), 2: (-1, 0), 3: (1, 0)}


def level_file(mode, world, level):
    for build in ("release", "dev"):
        path = os.path.join(ROOT, "build", build, "assets", "Quenzara", mode, f"World_{world}", f"Level_{level}.json")
        if os.path.exists(path):
            return path
    return None


def pipe(size, cells):
    """The cells the pipe runs through from the start, and whether it reaches the goal."""
    start = next(i for i, c in enumerate(cells) if c and c[0] == 0)
    at, out, walked = start, cells[start][1][0], [start]
    for _ in range(size * size):
        x, y = at % size + STEPS[out][0], at // size + STEPS[out][1]
        if not (0 <= x < size and 0 <= y < size) or not cells[y * size + x] or not cells[y * size + x][1]:
            return walked, False
        nxt = y * size + x
        back = [d for d in cells[nxt][1] if STEPS[d][0] == -STEPS[out][0] and STEPS[d][1] == -STEPS[out][1]]
        walked.append(nxt)
        if not back:
            return walked, False
        if cells[nxt][0] == 1:
            return walked, True
        out = next(d for d in cells[nxt][1] if d not in back)
        at = nxt
    return walked, False


def solve(path):
    """The fewest slides (cell from, cell to) that lay the level's pipe along its hint path, found
    breadth first over the layouts (tiles of one look are one); a layout whose pipe joins another
    way ends the level, so none is passed through. None when there is none within reach."""
    level = json.load(open(path))
    size = level["size"]
    cells = tuple(None if m["type"] == 4 else (m["type"], tuple(sorted(m["paths"])), m["hasStar"]) for m in level["maps"])
    hint = [c["y"] * size + c["x"] for c in level["hintPath"]]
    seen, frontier = {cells: None}, [cells]
    while frontier:
        nxt = []
        for state in frontier:
            for free in (i for i, c in enumerate(state) if c is None):
                fx, fy = free % size, free // size
                for dx, dy in STEPS.values():
                    x, y = fx + dx, fy + dy
                    if not (0 <= x < size and 0 <= y < size) or not state[y * size + x] or state[y * size + x][0] != 3:
                        continue
                    cell = list(state)
                    cell[free], cell[y * size + x] = state[y * size + x], None
                    cell = tuple(cell)
                    if cell in seen:
                        continue
                    seen[cell] = (state, y * size + x, free)
                    walked, joined = pipe(size, cell)
                    if joined and walked == hint:
                        slides = []
                        while seen[cell]:
                            cell, frm, to = seen[cell]
                            slides.append((frm, to))
                        return size, slides[::-1]
                    if not joined and len(seen) < 400000:
                        nxt.append(cell)
        frontier = nxt
    return None


def puzzle_main(p):
    # The world's first ten levels solved from their hint paths, again and again: each slide a
    # drag of the tile a third of a cell towards the free cell, 20 frames apart, from a second
    # after the level came; the ball's roll, the stars and the win card take the next 4 seconds,
    # then "next" (the scene comes again 32 frames later). The eleventh level is behind a gate, so
    # the tenth's "next" goes to the level list, where the first level's button starts again.
    # Opened from the hall the first visit plays Star levels, started in the scene Classic ones.
    mode = "Star" if p.entry else "Classic"
    board, origin = 580, (70, 330)  # the board's side and its lower-left corner on the screen
    frame, level, load = 60, 0, 32
    while frame < p.frames:
        path = level_file(mode, 0, level)
        found = solve(path) if path else None
        if not found:
            print(f"scene_play: no solution for {mode} level {level}", file=sys.stderr)
            break
        size, slides = found
        w = board / size
        for frm, to in slides:
            x, y = origin[0] + (frm % size + 0.5) * w, origin[1] + (frm // size + 0.5) * w
            dx, dy = (to % size - frm % size) * w / 3, (to // size - frm // size) * w / 3
            p.hold(frame, int(x), int(y), 10, to=[int(x + dx), int(y + dy)])
            frame += 20
        frame += 240
        p.click(frame, "Canvas/Dialogs/WinDialog/Card/ButtonNext")
        frame += load + 60
        level = (level + 1) % 10
        if level == 0:  # to the list, and its first level again
            p.click(frame, "Canvas/LevelList/Viewport/Content/ButtonLevel1")
            frame += load + 60

def idle(p):
    pass  # a scene that stands (an editor, a page of samples)


# Scenes a play passes through on its way back to its own scene.
PASSES = {"PuzzleBall_Main": ["PuzzleBall_SelectLevel"]}

PLAYS = {
    "Hall": hall, "Tower": tower, "Star": star, "JumpNew": hop, "BallQuib": ball, "BallQuibEarlier": ball_earlier,
    "KnifeHome": knife_home, "KnifeGame": knife, "SnakeMain": arena, "Snake": snake, "SnakeOlder": snake_older,
    "BallMoru": moru, "BallVelk": velk, "Game2048": game2048, "MineMenu": mine_menu, "MineMap": mine_map,
    "PuzzleBall_SelectLevel": puzzle_select, "PuzzleBall_Main": puzzle_main, "PuzzleBall_LevelEditor": idle,
    "GridKitSamples": idle, "PuzzleBall_WidgetSamples": idle,
    # Further plays of a scene, named SCENE+PLAY (not in --list): run with --scene SCENE.
    "SnakeMain+shop": arena_shop,
}


# The way from the hall (tests/support/FromTheHall.h): the hall is entered at frame 84, after the
# start scene; a scene opened by a click comes 24 frames later, behind the fader (the arena, opened
# by its name, the next frame).
HALL_ENTRY, CLOSE, FADE = 84, "Canvas/SignUI/Panel/ButtonClose", 24
GRID, MORE, LIST = "Canvas/Scroll View/Viewport/Content/", "Canvas/JumpAndJump/ButtonMore", "Canvas/JumpAndJump/MoreGame/Panel/"


def grid(button):
    """The sign-in panel closed at frame 140, the card tapped at 160 (counted from the hall's entry)."""
    return [(56, CLOSE), (76, GRID + button)], FADE


def row(name, load=FADE):
    """The sign-in panel closed, the "more games" list opened at frame 160 and the row tapped at 170."""
    return [(56, CLOSE), (76, MORE), (86, LIST + name)], load


def inner(path):
    """A game's button that opens its next scene, a second after the scene it is on came."""
    return [(60, path)], FADE


WAYS = {
    "Hall": [], "JumpNew": [grid("ButtonJump")], "KnifeHome": [grid("ButtonKnife")],
    "KnifeGame": [grid("ButtonKnife"), inner("Canvas/MainMenu/ButtonPlay")],
    "BallMoru": [grid("ButtonMoru")], "BallQuib": [grid("ButtonQuib")], "Game2048": [grid("Button2048")],
    "Star": [grid("ButtonStar")], "Tower": [grid("ButtonTower")], "Snake": [grid("ButtonSnake")],
    "PuzzleBall_SelectLevel": [grid("ButtonPuzzleBall")],
    "PuzzleBall_Main": [grid("ButtonPuzzleBall"), inner("Canvas/LevelList/Viewport/Content/ButtonLevel1")],
    "SnakeMain": [row("SnakeMain", load=1)], "MineMenu": [row("Mine")],
    "MineMap": [row("Mine"), inner("Canvas/Button16x16")],
}


def way(scene):
    """The clicks (frame, path) that take a player from the hall to the scene and the frame the
    scene is entered on; None for a scene the hall leads nowhere to."""
    if scene not in WAYS:
        return None
    frame, clicks = HALL_ENTRY, []
    for steps, load in WAYS[scene]:
        clicks += [(frame + d, path) for d, path in steps]
        frame += steps[-1][0] + load
    return clicks, frame


def default(p):
    for k, f in enumerate(p.every(90, 60)):
        p.tap(f, 120 + (k * 157) % 480, 300 + (k * 211) % 700)


def main(argv):
    if argv[1:] == ["--list"]:
        print("\n".join(scenes()))
        return 0
    if len(argv) == 3 and argv[1] == "--passes":
        print("\n".join(PASSES.get(argv[2], [])))
        return 0
    if len(argv) == 3 and argv[1] == "--entry":
        w = way(argv[2])
        print(w[1] if w else 0)
        return 0
    from_hall = len(argv) == 4 and argv[1] == "--from-hall"
    if from_hall:
        argv = argv[:1] + argv[2:]
    if len(argv) != 3 or not argv[2].isdigit():
        print(__doc__.strip(), file=sys.stderr)
        return 2
    scene, frames = argv[1], int(argv[2])
    w = way(scene) if from_hall else None
    p = Play(frames, w[1] if w else 0)
    for frame, path in w[0] if w else []:
        p.put(frame, click=path)
    play = PLAYS.get(scene)
    if play is None:
        print(f"scene_play: no play for {scene}; it gets taps across the screen", file=sys.stderr)
        play = default
    play(p)
    sys.stdout.write(p.text())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
