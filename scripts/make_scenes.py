#!/usr/bin/env python3
"""Writes the game's scene files (scenes/*.json).

The six play and revive scenes share one layout and differ only in their board and their
classes, so they are made here from one description; the menu is described here too. Edit this
script, run it, and commit both it and the scene files:

    scripts/make_scenes.py              writes scenes/*.json
    scripts/make_scenes.py --out DIR    writes them into DIR instead
    scripts/make_scenes.py --check      exits 1, naming the files, if scenes/ differs from what
                                        this script writes (./test runs it: a hand edit fails)

Computed numbers are rounded to a hundredth (of a world unit or of a reference pixel), which is
all the layout means by them, and the files are written with short arrays and small objects on
one line so that a change reads as a small diff.
"""
import argparse
import difflib
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENES = ROOT / "scenes"


def vec(*values):
    """A position, scale or direction: each value rounded to what the layout means."""
    return [round(v, 2) if isinstance(v, float) else v for v in values]

# Tile objects: name -> (x, z), in the order of the tile table.
TILES = [("Cube", 0, 0), ("Cube2", 0, 1), ("Cube3", 0, 2), ("Cube4", 1, 0), ("Cube5", 1, 1),
         ("Cube6", 1, 2), ("Cube7", 2, 0), ("Cube8", 2, 1), ("Cube9", 2, 2), ("Cube10", 0, 3),
         ("Cube11", 1, 3), ("Cube12", 2, 3), ("Cube15", 3, 1), ("Cube14", 3, 2), ("Cube13", 3, 3),
         ("Cube16", 3, 0)]

WHITE = [255, 255, 255, 255]
# Button faces behind white words (the same colours as src/render/art/palette.hpp, where a test
# checks that white text on them stays readable): teal for moving about, plum for spending stars.
BUTTON_TEAL = [19, 128, 122, 255]
BUTTON_PLUM = [130, 87, 200, 255]  # a light violet: 3:1 brighter than an unlock not yet reached
BUTTON_TEXT = [15, 93, 88, 255]  # the dark teal of the level selector's and play button's words
BUTTON_RED = [179, 38, 30, 255]  # the one button that destroys something: RESET in its question
DIM = [6, 10, 20, 190]           # behind a panel that asks or tells
PANEL = [28, 40, 62, 245]
TUTORIAL_FACE = [24, 35, 58, 255]  # the tutorial pictures' lower colour (kTutorialCardBottom)
BEST_PLATE = [28, 40, 62, 200]  # under the menu's best: not a button, so dark and see-through

# `bar` is the countdown bar's fill: 3:1 or more against its dark track in every level
# (tests/render_art/palette_test.cpp), as the warm hurry colours are.
LEVELS = {
    "easy": dict(board=3, tile=[64, 178, 170, 255], plane=[22, 52, 70, 255], guide=[190, 255, 240, 255],
                 bar=[64, 178, 170, 255],
                 restart="Restart", revive="Revive",
                 play=dict(scene="SampleScene", guide="NewBehaviourScript", piece="Character",
                           picker="CameraPerspective", timer="TimerEasy", gameover="GameoverManager",
                           display="ScoreManager", board="ScoreboardManager"),
                 again=dict(scene="ReviveScene", guide="RNewBehaviourScript", piece="RCharacter",
                            picker="RCameraPerspective", timer="RTimerEasy", gameover="RGameoverManager",
                            display="RScoreManager", board="RScoreboardManager")),
    "hard": dict(board=4, tile=[120, 96, 214, 255], plane=[30, 28, 66, 255], guide=[230, 210, 255, 255],
                 bar=[157, 139, 234, 255],
                 restart="Restart2", revive="Revive2",
                 play=dict(scene="HardScene", guide="NewBehaviourScript2", piece="Character2",
                           picker="CameraPerspective2", timer="TimerHard", gameover="GameoverManager2",
                           display="ScoreManager", board="ScoreboardManager2"),
                 again=dict(scene="HardReviveScene", guide="RRNewBehaviourScript2", piece="RRCharacter2",
                            picker="RRCameraPerspective2", timer="RRTimerHard", gameover="RRGameoverManager2",
                            display="RRScoreManager2", board="RRScoreboardManager2")),
    "crazy": dict(board=4, tile=[150, 128, 170, 255], plane=[18, 12, 26, 255], guide=[255, 236, 200, 255],
                  bar=[150, 128, 170, 255],
                  restart="Restart3", revive="Revive3", light=True,
                  play=dict(scene="CrazyScene", guide="NewBehaviourScript3", piece="Character3",
                            picker="CameraPerspective3", timer="TimerCrazy", gameover="GameoverManager3",
                            display="ScoreManager", board="ScoreboardManager3"),
                  again=dict(scene="CrazyReviveScene", guide="RRRNewBehaviourScript3", piece="RRRCharacter3",
                             picker="RRRCameraPerspective3", timer="RRRTimerCrazy",
                             gameover="RRRGameoverManager3", display="RRRScoreManager3",
                             board="RRRScoreboardManager3")),
}


def ref(name):
    return {"object": name}


def rect(anchor=None, size=(100, 100), position=(0, 0), pivot=(0.5, 0.5), stretch=False):
    r = {"type": "rect", "pivot": list(pivot), "position": list(position), "size": list(size)}
    if stretch:
        r["anchorMin"], r["anchorMax"] = [0, 0], [1, 1]
    else:
        r["anchor"] = list(anchor if anchor is not None else (0.5, 0.5))
    return r


def label(name, text, size, font, colour=WHITE, stretch=True):
    return {"name": name, "components": [rect(size=size, stretch=stretch),
                                         {"type": "text", "text": text, "fontSize": font, "colour": colour}]}


def button(name, text, position, size, on_click, sprite="button", anchor=(0.5, 0.5), pivot=(0.5, 0.5),
           behaviours=None, children=(), colour=WHITE, font=64, text_colour=WHITE):
    obj = {"name": name,
           "components": [rect(anchor, size, position, pivot),
                          {"type": "image", "sprite": sprite, "colour": colour},
                          {"type": "button", "onClick": on_click}],
           "children": ([label(name + "Label", text, [0, 0], font, text_colour)] if text else [])
           + list(children)}
    if behaviours:
        obj["behaviours"] = behaviours
    return obj


def sound(name, clip):
    return {"name": name, "components": [{"type": "audio", "clip": clip}]}


def with_sound(obj, clip):
    """Gives a button its own sound: a child source that a ButtonSound plays first in the click
    list, before any handler that may load another scene."""
    name = obj["name"] + "Sound"
    obj.setdefault("children", []).append(sound(name, clip))
    obj.setdefault("behaviours", []).append({"class": "ButtonSound", "fields": {"source": ref(name)}})
    click = next(c for c in obj["components"] if c["type"] == "button")
    click["onClick"].insert(0, {"object": obj["name"], "behaviour": "ButtonSound", "call": "Play"})
    return obj


def effect(name, look, duration=0.8, looping=False):
    return {"name": name, "components": [{"type": "particles", "look": look, "duration": duration,
                                          "looping": looping}]}


def play_scene(level, cfg, revive_scene):
    k = cfg["board"]
    c = cfg["again"] if revive_scene else cfg["play"]
    centre = (k - 1) / 2.0
    objects = []

    # Camera above the near edge of the board, looking down at it: portrait framing of the board
    # in the lower middle of the screen, with the score and the bar above it.
    objects.append({"name": "Main Camera", "position": vec(centre, 1.5 + 1.1 * k, centre + 0.35 * k + 0.3),
                    "lookAt": vec(centre, 0, centre - 0.25),
                    "components": [{"type": "camera", "fieldOfView": 44 + 2 * (k - 3)}],
                    "behaviours": [{"class": c["picker"]}]})
    objects.append({"name": "Sun", "position": vec(centre - 2, 6, centre + 3),
                    "components": [{"type": "light", "intensity": 1.0, "range": 30}]})

    # The board's base; the guide turns it when the mirror line changes, at once.
    objects.append({"name": "Plane", "position": vec(centre, -0.12, centre),
                    "children": [
                        {"name": "PlaneBase", "scale": vec(k + 0.5, 0.1, k + 0.5),
                         "components": [{"type": "renderer", "mesh": "cube", "colour": cfg["plane"]}]}]})
    # The line the path is mirrored over, as drawn: it follows the Plane's turn over 0.3 s. Just
    # above the tiles' tops (0.06), so on the 3x3 board it reads over the middle column: a thin
    # light stroke on a dark edge, narrow enough to leave the tiles' colour and under the guide.
    objects.append({"name": "MirrorLine", "position": vec(centre, 0.068, centre),
                    "behaviours": [{"class": "MirrorLineLook", "fields": {
                        "plane": ref("Plane"), "turnSound": ref("LineTurnSound"),
                        "stroke": ref("MirrorLineStroke"), "edge": ref("MirrorLineEdge")}}],
                    "children": [
                        {"name": "MirrorLineEdge", "scale": vec(0.1, 0.01, k + 0.3),
                         "components": [{"type": "renderer", "mesh": "cube", "colour": [14, 28, 46, 255]}]},
                        {"name": "MirrorLineStroke", "position": [0, 0.004, 0], "scale": vec(0.045, 0.01, k + 0.25),
                         "components": [{"type": "renderer", "mesh": "cube", "colour": [236, 248, 255, 255]}]},
                        sound("LineTurnSound", "line_turn")]})

    for name, x, z in TILES[: k * k]:
        objects.append({"name": name, "position": [x, 0, z], "scale": [0.9, 0.12, 0.9],
                        "components": [{"type": "renderer", "mesh": "cube", "colour": cfg["tile"]},
                                       {"type": "collider"}]})

    # What a game over marks on the board (the controller puts them on their tiles): the tile the
    # path wanted as a bright plate, the tile tapped instead as a dark red one with a cross, so
    # the two differ in brightness and in shape, not in hue alone.
    objects.append({"name": "RightMark", "active": False, "position": [0, 0.02, 0], "scale": [0.96, 0.14, 0.96],
                    "components": [{"type": "renderer", "mesh": "cube", "colour": [170, 250, 190, 255]}]})
    objects.append({"name": "WrongMark", "active": False, "position": [0, 0.02, 0], "children": [
        {"name": "WrongPlate", "scale": [0.96, 0.14, 0.96],
         "components": [{"type": "renderer", "mesh": "cube", "colour": [150, 36, 48, 255]}]},
        {"name": "WrongCross", "position": [0, 0.08, 0], "rotation": [0, 45, 0], "scale": [0.8, 0.03, 0.13],
         "components": [{"type": "renderer", "mesh": "cube", "colour": [255, 226, 220, 255]}]},
        {"name": "WrongCross2", "position": [0, 0.08, 0], "rotation": [0, -45, 0], "scale": [0.8, 0.03, 0.13],
         "components": [{"type": "renderer", "mesh": "cube", "colour": [255, 226, 220, 255]}]}]})

    guide_components = [{"type": "renderer", "mesh": "sphere", "colour": cfg["guide"], "visible": False}]
    if cfg.get("light"):
        guide_components.append({"type": "light", "enabled": False, "colour": [255, 210, 150, 255],
                                 "intensity": 2.5, "range": 3})
    objects.append({"name": "Sphere", "scale": [0.55, 0.55, 0.55], "components": guide_components,
                    "behaviours": [{"class": c["guide"], "fields": {
                        "VenomSpell": ref("GuideSparks"), "ParticleSystem": ref("GuideGlow"),
                        "HopSound": ref("HopSound")}}],
                    "children": [effect("GuideSparks", "sparks"), effect("GuideGlow", "glow", 1.5),
                                 sound("HopSound", "hop_0")]})

    piece_components = [{"type": "renderer", "mesh": "sphere", "colour": [255, 196, 90, 255], "visible": False}]
    if cfg.get("light"):
        piece_components.append({"type": "light", "enabled": False, "colour": [255, 196, 90, 255],
                                 "intensity": 2.0, "range": 3})
    piece_fields = {"VenomSpell2": ref("PieceCelebration"), "Ring": ref("PieceRing"),
                    "clip1": {"clip": "round_clear"}, "MusicSource": ref("RoundClearSound"),
                    "clip2": {"clip": "right_step"}, "MusicSource2": ref("RightStepSound")}
    objects.append({"name": "Character", "scale": [0.45, 0.45, 0.45], "components": piece_components,
                    "behaviours": [{"class": c["piece"], "fields": piece_fields}],
                    "children": [effect("PieceCelebration", "confetti", 1.2), effect("PieceRing", "ring", 0.5),
                                 sound("RoundClearSound", "round_clear"), sound("RightStepSound", "right_step")]})

    # Behind the board: the level's own sky, the same picture its look shows in the menu.
    objects.append({"name": "BackdropCanvas", "components": [{"type": "canvas", "sortOrder": -1}], "children": [
        {"name": "LevelBackdrop", "components": [rect(size=(0, 0), stretch=True),
                                                 {"type": "image", "sprite": level + "_background"}]}]})

    # ---- user interface
    hud = []
    hud.append({"name": "Score", "components": [rect((0.5, 0), (600, 170), (0, 150), (0.5, 0)),
                                                {"type": "text", "text": "0", "fontSize": 140}],
                "behaviours": [{"class": c["display"]}]})
    hud.append({"name": "Timer", "components": [rect((0.5, 0), (880, 48), (0, 360), (0.5, 0))],
                "behaviours": [{"class": c["timer"], "fields": {
                    "image2": ref("TimerBar"), "clip4": {"clip": "hurry"}, "MusicSource4": ref("HurrySound")}},
                               {"class": "HurryLook", "fields": {"bar": ref("TimerBar"),
                                                                  "hurrySprite": {"sprite": "bar_hurry"}}}],
                "children": [
                    {"name": "TimerBack", "components": [rect(size=(0, 0), stretch=True),
                                                         {"type": "image", "sprite": "bar_back",
                                                          "colour": [255, 255, 255, 255]}]},
                    {"name": "TimerBar", "components": [rect((0, 0.5), (880, 48), (0, 0), (0, 0.5)),
                                                        {"type": "image", "sprite": "bar", "colour": cfg["bar"]}]},
                    sound("HurrySound", "hurry")]})

    board_fields = {"bronzeStar": {"sprite": "medal_bronze"}, "silverStar": {"sprite": "medal_silver"},
                    "goldStar": {"sprite": "medal_gold"}, "platStar": {"sprite": "medal_platinum"},
                    "image": ref("PulseRight"), "image2": ref("PulseLeft")}
    # The game-over panel. A play scene's has the continue slot between the medal and RETRY and
    # MENU; a revive scene offers no second revive, so its panel ends under RETRY and MENU.
    buttons_y = 290 if revive_scene else 530
    panel_top, panel_bottom = -610, buttons_y + 160
    card = [
        {"name": "Panel", "components": [rect(size=(920, panel_bottom - panel_top),
                                              position=(0, (panel_top + panel_bottom) / 2)),
                                         {"type": "image", "sprite": "panel", "colour": [28, 40, 62, 245]}]},
        {"name": "GameOverTitle", "components": [rect(size=(860, 150), position=(0, -500)),
                                                 {"type": "text", "text": "GAME OVER", "fontSize": 110}]},
        # Set at the game over: "Wrong tile" or "Time's up".
        {"name": "GameOverCause", "components": [rect(size=(820, 90), position=(0, -395)),
                                                 {"type": "text", "text": "", "fontSize": 72,
                                                  "colour": [255, 178, 160, 255]}]},
        {"name": "Scoreboard", "components": [rect(size=(820, 240), position=(0, -235)),
                                              {"type": "text", "text": "Score 0\r\nBest 0", "fontSize": 84}],
         "behaviours": [{"class": c["board"], "fields": board_fields}]},
        {"name": "MedalImage", "components": [rect(size=(230, 230), position=(0, 0)),
                                              {"type": "image", "sprite": "medal_none"}]},
        # The scoreboard pulses these between a tenth and about a third of their size.
        {"name": "PulseLeft", "components": [rect(size=(420, 420), position=(-290, 0)),
                                             {"type": "image", "sprite": "star"}]},
        {"name": "PulseRight", "components": [rect(size=(420, 420), position=(290, 0)),
                                              {"type": "image", "sprite": "star"}]},
    ]
    restart_on_click = [{"object": "RetryButton", "behaviour": cfg["restart"], "call": "RestartGame"}]
    if not revive_scene:
        # The continue slot: the video button while a video is ready, "TRY AGAIN" while none is.
        # The revive behaviour binds its own click (ShowAd) when it starts.
        card.append(with_sound(button("ReviveButton", "", (0, 270), (700, 180), [],
                           sprite="button_video", colour=[255, 196, 90, 255],
                           behaviours=[{"class": cfg["revive"], "fields": {
                               "restartImage": ref("TryAgainButton"), "image": ref("TryAgainLabel"),
                               "image2": ref("ReviveFace"), "image3": ref("VideoIcon")}}],
                           children=[
                               # The words are part of the indicator pictures, which fade with readiness.
                               {"name": "ReviveFace", "components": [rect(size=(0, 0), stretch=True),
                                                                     {"type": "image", "sprite": "continue_label"}]},
                               {"name": "VideoIcon", "components": [rect((0, 0.5), (110, 110), (90, 0)),
                                                                    {"type": "image", "sprite": "video_icon"}]}]), "click"))
        card.append({"name": "TryAgainButton",
                     "components": [rect((0.5, 0.5), (700, 180), (0, 270)), {"type": "button", "onClick": [
                         {"object": "TryAgainButton", "behaviour": cfg["restart"], "call": "RestartGame"}]}],
                     "behaviours": [{"class": cfg["restart"], "fields": {"MusicSource9": ref("TryAgainSound")}}],
                     "children": [{"name": "TryAgainLabel", "components": [
                         rect(size=(0, 0), stretch=True), {"type": "image", "sprite": "try_again_label"}]},
                         sound("TryAgainSound", "click")]})
    card.append(button("RetryButton", "RETRY", (-220, buttons_y), (380, 160), restart_on_click, colour=BUTTON_TEAL,
                       behaviours=[{"class": cfg["restart"], "fields": {"MusicSource9": ref("RetrySound")}}],
                       children=[sound("RetrySound", "click")]))
    card.append(with_sound(button("MenuButton", "MENU", (220, buttons_y), (380, 160),
                       [{"object": "MenuButton", "behaviour": "Menu", "call": "EndGame"}], colour=BUTTON_TEAL,
                       behaviours=[{"class": "Menu"}]), "click"))
    over = [
        {"name": "Dim", "components": [rect(size=(0, 0), stretch=True),
                                       {"type": "image", "sprite": "blank", "colour": [6, 10, 20, 190],
                                        "blocksTouches": True}]},
        # The controller eases this in from above; everything on the card moves with it.
        {"name": "GameOverCard", "components": [rect(size=(0, 0), stretch=True)], "children": card},
        sound("GameOverSound", "game_over"),
        # Over everything and drawn clear: takes every touch until the card has settled, so a tap
        # meant for the board just after a wrong tile presses nothing.
        {"name": "GameOverGuard", "components": [rect(size=(0, 0), stretch=True),
                                                 {"type": "image", "sprite": "blank", "colour": [0, 0, 0, 0],
                                                  "blocksTouches": True}]},
    ]

    hud.append({"name": "GameOverScreen", "components": [rect(size=(0, 0), stretch=True),
                                                         {"type": "canvas", "enabled": False, "sortOrder": 1}],
                "children": over})
    objects.append({"name": "Canvas", "components": [{"type": "canvas"}],
                    "behaviours": [{"class": c["gameover"], "fields": {
                        "CanvasObject": ref("GameOverScreen"), "clip3": {"clip": "game_over"},
                        "MusicSource3": ref("GameOverSound"), "Panel": ref("GameOverCard"),
                        "Dim": ref("Dim"), "Guard": ref("GameOverGuard"), "Cause": ref("GameOverCause"),
                        "WrongMark": ref("WrongMark"), "RightMark": ref("RightMark")}}],
                    "children": hud})
    return c["scene"], {"objects": objects}


def menu_scene():
    objects = []
    # The sphere's swing (world heights -1 to 1) is framed in the gap between the title and the
    # unlock buttons: from this far the whole swing, outline and all, fits that gap on a 9:16
    # phone, and the camera sits low so the gap's middle is where the swing's middle shows.
    objects.append({"name": "Main Camera", "position": [0, -1.4, 10], "lookAt": [0, -1.4, 0],
                    "components": [{"type": "camera", "fieldOfView": 40}]})
    objects.append({"name": "Sun", "position": [-3, 4, 6], "components": [{"type": "light", "range": 30}]})
    # The menu sphere bobs up and down in the middle of the screen; its colour follows the level.
    objects.append({"name": "MenuSphere", "position": [0, 1, 0], "scale": [1.3, 1.3, 1.3],
                    "components": [{"type": "renderer", "mesh": "sphere", "colour": [37, 215, 162, 0]}],
                    "behaviours": [{"class": "floatingsphere"}]})
    # Kept across scene loads by its own behaviour; later copies remove themselves.
    objects.append({"name": "GameMusic", "components": [{"type": "audio", "clip": "music", "loop": True}],
                    "behaviours": [{"class": "GameMusicPlayer", "fields": {
                        "clip7": {"clip": "music"}, "MusicSource7": ref("GameMusic")}}]})
    objects.append({"name": "BannerAds", "behaviours": [{"class": "Ads"}]})
    objects.append({"name": "SpaceSound", "components": [{"type": "audio", "clip": "chime"}],
                    "behaviours": [{"class": "AudioScript", "fields": {
                        "clip1": {"clip": "chime"}, "MusicSource": ref("SpaceSound")}}]})
    objects.append({"name": "Confetto", "position": [0, -60, 0], "scale": [0.3, 0.3, 0.3],
                    "components": [{"type": "renderer", "mesh": "cube", "colour": [255, 196, 90, 255]}]})
    objects.append({"name": "ConfettiSpawner", "behaviours": [{"class": "Test", "fields": {
        "testObject": ref("Confetto")}}]})

    # Behind the 3D scene: the level's background picture.
    objects.append({"name": "BackdropCanvas", "components": [{"type": "canvas", "sortOrder": -1}], "children": [
        {"name": "Background", "components": [rect(size=(0, 0), stretch=True),
                                              {"type": "image", "sprite": "easy_background"}]}]})

    ui = []
    ui.append({"name": "Title", "components": [rect((0.5, 0), (1000, 170), (0, 300), (0.5, 0)),
                                               {"type": "text", "text": "MIRRORSTEP", "fontSize": 130}]})
    ui.append({"name": "StarIcon", "components": [rect((1, 0), (100, 100), (-290, 70), (1, 0)),
                                                  {"type": "image", "sprite": "star"}]})
    ui.append({"name": "StarCount", "components": [rect((1, 0), (240, 110), (-30, 65), (1, 0)),
                                                   {"type": "text", "text": "0", "fontSize": 90, "align": "left"}],
               "behaviours": [{"class": "starscount"}]})
    ui.append(with_sound({"name": "SoundButton",
               "components": [rect((0, 0), (150, 150), (60, 60), (0, 0)), {"type": "image", "sprite": "sound_icon"},
                              {"type": "button", "onClick": [
                                  {"object": "SoundButton", "behaviour": "Sound", "call": "PlaySound"}]}],
               "behaviours": [{"class": "Sound", "fields": {"image": ref("SoundButton"),
                                                            "offSprite": {"sprite": "sound_icon_off"}}}],
               "children": [{"name": "SoundLabel", "components": [
                   rect((0.5, 1), (220, 60), (0, 10), (0.5, 0)), {"type": "text", "text": "SOUND", "fontSize": 40}]}]}, "soft_click"))
    # Every icon of the top row says what it does, as SOUND does: the ones a first visit would guess at.
    def caption(name, text):
        return {"name": name, "components": [rect((0.5, 1), (240, 60), (0, 10), (0.5, 0)),
                                             {"type": "text", "text": text, "fontSize": 40}]}
    ui.append(with_sound(button("TutorialButton", "?", (240, 60), (150, 150),
                     [{"object": "TutorialButton", "behaviour": "TutManager", "call": "ChooseMode"}],
                     anchor=(0, 0), pivot=(0, 0), font=90, colour=BUTTON_TEAL,
                     children=[caption("TutorialCaption", "HELP")],
                     behaviours=[{"class": "TutManager", "fields": {
                         "TutScene": ref("TutorialPanel"), "exitButton": ref("ExitTutorialButton"),
                         "Sphere": ref("MenuSphere")}}]), "soft_click"))
    # RESET only asks (the question is its own canvas, below); the wipe is the question's RESET.
    ui.append(button("ResetButton", "RESET", (420, 60), (220, 150),
                     [{"object": "ResetButton", "behaviour": "reset", "call": "AskReset"}],
                     anchor=(0, 0), pivot=(0, 0), font=48, colour=BUTTON_TEAL,
                     behaviours=[{"class": "reset", "fields": {
                         "confirmation": ref("ResetConfirm"), "panel": ref("ResetPanel"),
                         "outside": ref("ResetOutside"), "cancelButton": ref("ResetCancelButton"),
                         "confirmButton": ref("ResetConfirmButton"), "notice": ref("ResetNotice"),
                         "askSound": ref("ResetClick"), "cancelSound": ref("ResetCancelClick"),
                         "confirmSound": ref("ResetConfirmClick")}}],
                     children=[sound("ResetClick", "click"), caption("ResetCaption", "PROGRESS")]))
    # Said for a while by the menu a reset loads.
    notice = rect((0.5, 0), (760, 130), (0, 510))
    ui.append({"name": "ResetNotice", "active": False,
               "components": [notice, {"type": "image", "sprite": "panel", "colour": PANEL}],
               "children": [label("ResetNoticeText", "Progress reset", [0, 0], 60)]})

    # Bottom block, above the banner: unlock buttons, level selector, the level's best, play.
    # It keeps below the sphere's swing (tests/presentation/menu_sphere_clearance_test.cpp).
    # An unlock button reads "UNLOCK <level>" over a star and the price; its behaviour
    # mutes it while the stars fall short, shows the unlock happening and hides it once done.
    for name, cls, call, level, price, lock_field, lock, x in (
            ("UnlockHardButton", "UnlockLevel", "UnlockingLevel", "MEDIUM", 50, "lockedImage", "HardLock", -265),
            ("UnlockCrazyButton", "UnlockLevel2", "UnlockingLevel2", "HARD", 100, "lockedImage2", "CrazyLock",
             265)):
        words = {"name": name + "Label", "components": [
            rect(size=(480, 60), position=(0, -26)),
            {"type": "text", "text": "UNLOCK " + level, "fontSize": 42}]}
        star = {"name": name + "Star", "components": [rect(size=(46, 46), position=(-30, 26)),
                                                     {"type": "image", "sprite": "star"}]}
        cost = {"name": name + "Price", "components": [
            rect(size=(120, 60), position=(60, 28)),
            {"type": "text", "text": str(price), "fontSize": 42, "align": "left"}]}
        ui.append(button(name, None, (x, -810), (500, 150), [{"object": name, "behaviour": cls, "call": call}],
                         anchor=(0.5, 1), colour=BUTTON_PLUM,
                         behaviours=[{"class": cls, "fields": {
                             lock_field: ref(lock), "MusicSource6": ref(name + "Refused"),
                             "MusicSource7": ref(name + "Accepted"), "UnlockedParticle": ref(name + "Sparkle"),
                             "shake": ref(name), "label": ref(name + "Label"), "priceText": ref(name + "Price"),
                             "priceStar": ref(name + "Star"), "openedLock": {"sprite": "padlock_open"},
                             "damageTime": 0.3}}],
                         children=[words, star, cost, sound(name + "Refused", "refused"),
                                   sound(name + "Accepted", "unlocked"), effect(name + "Sparkle", "sparkle", 1.0)]))
    ui.append(with_sound(button("DifficultyButton", "BASIC", (0, -610), (660, 180),
                     [{"object": "DifficultyButton", "behaviour": "Difficulty", "call": "PlayDifficulty"}],
                     anchor=(0.5, 1), font=80, colour=[255, 255, 255, 255], text_colour=BUTTON_TEXT,
                     behaviours=[{"class": "Difficulty", "fields": {
                         "EasyImage": {"sprite": "easy_background"}, "HardImage": {"sprite": "hard_background"},
                         "DarkImage": {"sprite": "crazy_background"}, "Sphere": ref("MenuSphere"),
                         "lockedImage": ref("HardLock"), "lockedImage2": ref("CrazyLock")}}]), "soft_click"))
    for lock in ("HardLock", "CrazyLock"):
        ui.append({"name": lock, "components": [rect((0.5, 1), (120, 120), (270, -610)),
                                               {"type": "image", "sprite": "padlock"}]})
    # The selected level's best and its medal, between the selector and play; a quiet line
    # while the level has none. It stands on a dark plate, as light water and sun lie behind it.
    ui.append({"name": "LevelBest", "components": [rect((0.5, 1), (520, 88), (0, -460)),
                                                   {"type": "image", "sprite": "panel", "colour": BEST_PLATE}],
               "behaviours": [{"class": "LevelBest", "fields": {
                   "selector": ref("DifficultyButton"), "score": ref("LevelBestScore"),
                   "medal": ref("LevelBestMedal"), "none": ref("LevelBestNone"),
                   "bronze": {"sprite": "medal_bronze"}, "silver": {"sprite": "medal_silver"},
                   "gold": {"sprite": "medal_gold"}, "platinum": {"sprite": "medal_platinum"}}}],
               "children": [
                   {"name": "LevelBestMedal", "active": False, "components": [
                       rect(size=(84, 84), position=(-190, 0)), {"type": "image", "sprite": "medal_bronze"}]},
                   {"name": "LevelBestScore", "active": False, "components": [
                       rect(size=(380, 88), position=(60, 0)),
                       {"type": "text", "text": "BEST", "fontSize": 52, "align": "left"}]},
                   {"name": "LevelBestNone", "active": False, "components": [
                       rect(size=(480, 88)), {"type": "text", "text": "No best yet", "fontSize": 48}]}]})
    ui.append(button("PlayButton", "PLAY", (0, -300), (660, 200),
                     [{"object": "PlayButton", "behaviour": "Play", "call": "PlayGame"}], anchor=(0.5, 1),
                     font=100, text_colour=BUTTON_TEXT,
                     behaviours=[{"class": "Play", "fields": {"clip5": {"clip": "play"},
                                                              "MusicSource5": ref("PlaySound")}}],
                     children=[sound("PlaySound", "play")]))

    ui.append(tutorial_panel())
    objects.append({"name": "MenuCanvas", "components": [{"type": "canvas"}], "children": ui})
    objects.append(reset_question())
    return {"objects": objects}


def tutorial_panel():
    """The tutorial: TutManager and ExitTutorial switch only the panel's own image (clear, but it
    keeps touches from the menu), the close control's interactable flag and the sphere. What shows
    is TutorialCards' work: it follows that image, eases the dim and the card in and out and steps
    through the cards. The card is a fixed 960 x 1500 on the reference grid, so the layout's scale
    (the smaller of width and height) always fits it whole on the screen."""
    def words(name, text, position, size, font, colour=WHITE):
        return {"name": name, "components": [rect(size=size, position=position),
                                             {"type": "text", "text": text, "fontSize": font, "colour": colour}]}
    # The pictures are drawn on the same grid (render/art/sprites_tutorial.cpp): the boards' middles
    # 250 px above the card's middle, the bar 260 px below it.
    mint, gold = [190, 255, 240, 255], [255, 196, 90, 255]
    def board_labels(prefix):
        return [words(prefix + "Watch", "WATCH", (-230, -505), (300, 70), 44, mint),
                words(prefix + "Tap", "TAP", (230, -505), (300, 70), 44, gold)]
    close_tutorial = {"object": "ExitTutorialButton", "behaviour": "ExitTutorial", "call": "ExitTut"}
    def picture(name, sprite):
        return {"name": name, "components": [rect(size=(0, 0), stretch=True),
                                             {"type": "image", "sprite": sprite}]}
    rule = {"name": "TutorialRule", "components": [rect(size=(0, 0), stretch=True)],
            "children": [picture("TutorialRulePicture", "tutorial")] + board_labels("TutorialRule") + [
                words("TutorialRuleKeys", "Keys: QWE / ASD / ZXC, Enter", (0, 185), (940, 80), 48),
                words("TutorialRuleText", "Tap the guide's path\nmirrored across the line", (0, 55), (900, 160), 54),
                words("TutorialRuleBar", "before the bar runs out", (0, 335), (900, 80), 54),
                with_sound(button("TutorialNextButton", "NEXT", (0, 590), (440, 150),
                                  [{"object": "TutorialPanel", "behaviour": "TutorialCards", "call": "Next"}],
                                  font=64, colour=BUTTON_TEAL), "soft_click")]}
    turn = {"name": "TutorialTurn", "components": [rect(size=(0, 0), stretch=True)],
            "children": [picture("TutorialTurnPicture", "tutorial_turn")] + board_labels("TutorialTurn") + [
                words("TutorialTurnText", "On MEDIUM and HARD\nthe line can turn", (0, 55), (900, 160), 54),
                words("TutorialTurnMirror", "Mirror across the line\nas it stands", (0, 285), (900, 160), 54),
                with_sound(button("TutorialDoneButton", "DONE", (0, 590), (440, 150), [close_tutorial],
                                  font=64, colour=BUTTON_TEAL), "close")]}
    for b in (rule["children"][-1], turn["children"][-1]):
        b["components"][2]["interactable"] = False
    dots = [{"name": name, "components": [rect(size=(40, 40), position=(x, 460)),
                                          {"type": "image", "sprite": "dot"}]}
            for name, x in (("TutorialDot1", -36), ("TutorialDot2", 36))]
    close = with_sound({"name": "ExitTutorialButton", "components": [
        rect(size=(140, 140), position=(385, -640)), {"type": "image", "sprite": "close_icon"},
        {"type": "button", "interactable": False, "onClick": [close_tutorial]}],
        "behaviours": [{"class": "ExitTutorial", "fields": {
            "TutScene": ref("TutorialPanel"), "exitButton": ref("ExitTutorialButton"),
            "Sphere": ref("MenuSphere")}}]}, "close")
    # The wide card's own face: the landscape card is wider than the pictures, which stand on it
    # as framed pictures; opaque, so the menu does not show through its words. In portrait it
    # has no size and the picture is the card.
    face = {"name": "TutorialCardFace", "components": [
        rect(size=(0, 0)), {"type": "image", "sprite": "panel", "colour": TUTORIAL_FACE}]}
    card = {"name": "TutorialCard", "components": [rect(size=(960, 1500))],
            "children": [face, rule, turn, words("TutorialTitle", "HOW TO PLAY", (0, -640), (640, 110), 72)]
            + dots + [close]}
    return {"name": "TutorialPanel", "components": [
        rect(size=(0, 0), stretch=True),
        {"type": "image", "sprite": "blank", "colour": [0, 0, 0, 0], "enabled": False, "blocksTouches": True}],
        "behaviours": [{"class": "TutorialCards", "fields": {
            "panel": ref("TutorialPanel"), "card": ref("TutorialCard"), "first": ref("TutorialRule"),
            "second": ref("TutorialTurn"), "firstDot": ref("TutorialDot1"), "secondDot": ref("TutorialDot2"),
            "next": ref("TutorialNextButton"), "done": ref("TutorialDoneButton"),
            "close": ref("ExitTutorialButton"), "keys": ref("TutorialRuleKeys")}}],
        "children": [{"name": "TutorialDim", "components": [rect(size=(0, 0), stretch=True),
                                                           {"type": "image", "sprite": "blank", "colour": DIM}]},
                     card]}


def reset_question():
    """The question RESET asks, over the whole menu: CANCEL is the larger, safe answer; a tap on
    the dim around the panel cancels too. Its buttons start unpressable: the reset behaviour lets
    them answer once the panel has eased in."""
    cancel = [{"object": "ResetButton", "behaviour": "reset", "call": "CancelReset"}]
    panel = [
        {"name": "ResetQuestion", "components": [rect(size=(840, 130), position=(0, -300)),
                                                 {"type": "text", "text": "Reset all progress?", "fontSize": 84}]},
        {"name": "ResetDetail", "components": [
            rect(size=(840, 220), position=(0, -110)),
            {"type": "text", "text": "Your stars, best scores and\nunlocked levels will be lost.", "fontSize": 54}]},
        {"name": "ResetUndo", "components": [rect(size=(840, 80), position=(0, 50)),
                                             {"type": "text", "text": "This cannot be undone.", "fontSize": 50,
                                              "colour": [201, 214, 227, 255]}]},
    ]
    panel.append(button("ResetCancelButton", "CANCEL", (-180, 250), (480, 180), cancel, font=72,
                        colour=BUTTON_TEAL, children=[sound("ResetCancelClick", "click")]))
    panel.append(button("ResetConfirmButton", "RESET", (234, 250), (300, 150),
                        [{"object": "ResetButton", "behaviour": "reset", "call": "Reset"}], font=56,
                        colour=BUTTON_RED, children=[sound("ResetConfirmClick", "click")]))
    for b in panel[-2:]:
        b["components"][2]["interactable"] = False
    return {"name": "ResetConfirm", "components": [{"type": "canvas", "enabled": False, "sortOrder": 2}],
            "children": [
                {"name": "ResetOutside", "components": [
                    rect(size=(0, 0), stretch=True),
                    {"type": "image", "sprite": "blank", "colour": DIM, "blocksTouches": True},
                    {"type": "button", "interactable": False, "onClick": cancel}]},
                {"name": "ResetPanel", "components": [
                    rect(size=(920, 840)), {"type": "image", "sprite": "panel", "colour": PANEL,
                                            "blocksTouches": True}],
                 "children": panel}]}


# ---- landscape
# On a screen wider than tall the canvases lay out on a 1920 x 1080 reference, and an element
# with a "landscape" placement takes its parts instead of its portrait ones (parts left out
# follow the portrait ones, so the panels' easing still moves them). The placements live here,
# apart from the portrait layout above, and are put on the objects by name after the scenes are
# built: the board or the sphere on the left, what is read and pressed on the right.

def place(anchor=None, size=None, position=None, pivot=None):
    p = {}
    if anchor is not None:
        p["anchor"] = list(anchor)
    if pivot is not None:
        p["pivot"] = list(pivot)
    if position is not None:
        p["position"] = vec(*position)
    if size is not None:
        p["size"] = list(size)
    return p


RIGHT = (0.75, 0.5)  # the middle of the right half
# The camera aims the board (or the sphere) at the middle of the left half; a wider field of
# view for the larger board keeps both boards clear of the screen's edges.
def play_camera_landscape(board):
    return {"fieldOfView": 50 + 6 * (board - 3), "shift": [-0.25, -0.06]}


MENU_CAMERA_LANDSCAPE = {"fieldOfView": 50, "shift": [-0.25, 0]}

# With that framing the sphere's swing (y from -1 to 1, radius 0.65, 7 in front of the camera)
# spans y 267 to 813 of the 1080 and x 373 to 587 at 16:9: the title above it, every button and
# the stars in the right half, clear of the banner along the bottom.
MENU_LANDSCAPE = {
    "Title": place((0.25, 0.5), (900, 170), (0, -470), (0.5, 0)),
    # The top row: the icons from the right half's left, the stars at its end.
    "StarIcon": place(RIGHT, pivot=(0.5, 0.5), position=(240, -405)),
    "StarCount": place(RIGHT, (180, 110), (300, -405), (0, 0.5)),
    "SoundButton": place(RIGHT, pivot=(0, 0), position=(-440, -480)),
    "TutorialButton": place(RIGHT, pivot=(0, 0), position=(-260, -480)),
    "ResetButton": place(RIGHT, pivot=(0, 0), position=(-80, -480)),
    "ResetNotice": place((0.25, 1), position=(0, -150)),
    # Below the icons' captions, down to the banner: a little lower than in portrait, so that
    # the selector, the best line, the unlock row and PLAY fit the 1080 with room between.
    "DifficultyButton": place(RIGHT, (600, 150), (0, -155)),
    "HardLock": place(RIGHT, position=(260, -155)),
    "CrazyLock": place(RIGHT, position=(260, -155)),
    "LevelBest": place(RIGHT, position=(0, -20)),
    "UnlockHardButton": place(RIGHT, (430, 140), (-225, 116)),
    "UnlockCrazyButton": place(RIGHT, (430, 140), (225, 116)),
    "UnlockHardButtonLabel": place(size=(420, 60)),
    "UnlockCrazyButtonLabel": place(size=(420, 60)),
    "PlayButton": place(RIGHT, (600, 170), (0, 295)),
}


def tutorial_landscape():
    """The tutorial as one wide card a little above the middle, so that NEXT and DONE keep clear
    of the banner even while the card rises in: the picture, at its own aspect, on the left with
    WATCH and TAP over its boards; the words, the dots and the buttons on the right; the close
    control at the card's top right. The card's position is left to the portrait one, which the
    ease moves."""
    card_w, card_h = 1760, 880
    pic_h = 850
    pic_w = round(pic_h * 960 / 1500)
    k = pic_h / 1500  # the picture's scale against the portrait card it was drawn for
    pic_x = -card_w // 2 + 16 + pic_w // 2
    words_x = (pic_x + pic_w // 2 + card_w // 2) // 2  # the middle of the room on the right
    # WATCH and TAP keep the portrait font, so on the smaller picture they stand a little further
    # out, clear of the arrow between them.
    label_y = round(-pic_h / 2 + 245 * k)
    placements = {
        "TutorialCard": place((0.5, 0.48), (card_w, card_h)),
        "TutorialCardFace": place(size=(card_w, card_h)),
        "TutorialTitle": place(position=(words_x, -350)),
        "ExitTutorialButton": place(position=(card_w // 2 - 90, -card_h // 2 + 80)),
        "TutorialDot1": place(position=(words_x - 36, 175)),
        "TutorialDot2": place(position=(words_x + 36, 175)),
        "TutorialRuleText": place(position=(words_x, -185)),
        "TutorialRuleBar": place(position=(words_x, -45)),
        "TutorialRuleKeys": place(size=(1100, 80), position=(words_x, 60)),
        "TutorialNextButton": place(position=(words_x, 320)),
        "TutorialTurnText": place(position=(words_x, -185)),
        "TutorialTurnMirror": place(position=(words_x, 10)),
        "TutorialDoneButton": place(position=(words_x, 320)),
    }
    for card in ("TutorialRule", "TutorialTurn"):
        placements[card + "Picture"] = place((0.5, 0.5), (pic_w, pic_h), (pic_x, 0))
        placements[card + "Watch"] = place(size=(240, 70), position=(pic_x - 160, label_y))
        placements[card + "Tap"] = place(size=(240, 70), position=(pic_x + 137, label_y))
    return placements


def play_landscape(revive_scene):
    """The score and the bar in the right half; the game-over card laid out in two columns: what
    is read on the left, what is pressed on the right."""
    buttons_y = 0 if revive_scene else 140
    left, right = -420, 400
    placements = {
        "Score": place(RIGHT, position=(0, -150), pivot=(0.5, 0.5)),
        "Timer": place(RIGHT, position=(0, 40), pivot=(0.5, 0.5)),
        "Panel": place(size=(1680, 860), position=(0, 0)),
        "GameOverTitle": place(size=(760, 150), position=(left, -310)),
        "GameOverCause": place(size=(760, 90), position=(left, -205)),
        "Scoreboard": place(size=(760, 240), position=(left, -50)),
        "MedalImage": place(position=(left, 230)),
        "PulseLeft": place(position=(left - 290, 230)),
        "PulseRight": place(position=(left + 290, 230)),
        "RetryButton": place(position=(right - 220, buttons_y)),
        "MenuButton": place(position=(right + 220, buttons_y)),
    }
    if not revive_scene:
        placements["ReviveButton"] = place(position=(right, -150))
        placements["TryAgainButton"] = place(position=(right, -150))
    return placements


def with_landscape(scene, placements, camera):
    """Puts each named element's landscape placement on its rect, and the landscape framing on
    the camera; a name that matches no element is an error, so a renamed object cannot leave its
    placement behind unnoticed."""
    found = set()

    def visit(obj):
        name = obj["name"]
        for component in obj.get("components", []):
            if component["type"] == "rect" and name in placements:
                component["landscape"] = placements[name]
                found.add(name)
            if component["type"] == "camera":
                component["landscape"] = dict(camera)
        for child in obj.get("children", []):
            visit(child)

    for obj in scene["objects"]:
        visit(obj)
    missing = sorted(set(placements) - found)
    if missing:
        raise SystemExit("make_scenes.py: landscape placements for elements not in the scene: "
                         + ", ".join(missing))
    return scene


# ---- writing

WIDTH = 100  # a container whose one-line form fits in this many columns stays on one line


def dump(value, indent=0, column=0):
    """JSON text with two-space indents; short arrays and small objects (whose members hold at
    most one more level of arrays or objects) on one line when they fit. column is where on its
    line the value starts."""
    flat = json.dumps(value, ensure_ascii=False)
    if not isinstance(value, (list, dict)) or not value:
        return flat
    if depth(value) <= 2 and column + len(flat) <= WIDTH:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2, indent + 2) for v in value]
    else:
        items = []
        for k, v in value.items():
            key = pad + json.dumps(k, ensure_ascii=False) + ": "
            items.append(key + dump(v, indent + 2, len(key)))
    opening, closing = ("[", "]") if isinstance(value, list) else ("{", "}")
    return opening + "\n" + ",\n".join(items) + "\n" + " " * indent + closing


def depth(value):
    if isinstance(value, list):
        return 1 + max((depth(v) for v in value), default=0)
    if isinstance(value, dict):
        return 1 + max((depth(v) for v in value.values()), default=0)
    return 0


def check_numbers(value, where):
    """Refuses a computed number left unrounded (4.800000000000001): round it with vec()."""
    if isinstance(value, float) and len(repr(value)) > 8:
        raise SystemExit(f"make_scenes.py: {where}: {value!r} is not rounded")
    if isinstance(value, list):
        for v in value:
            check_numbers(v, where)
    elif isinstance(value, dict):
        for k, v in value.items():
            check_numbers(v, f"{where}.{k}")


def scenes():
    """Every scene file this script writes: file name -> text."""
    made = {"Menu": with_landscape(menu_scene(), MENU_LANDSCAPE | tutorial_landscape(), MENU_CAMERA_LANDSCAPE)}
    for level, cfg in LEVELS.items():
        for revive in (False, True):
            name, scene = play_scene(level, cfg, revive)
            made[name] = with_landscape(scene, play_landscape(revive), play_camera_landscape(cfg["board"]))
    texts = {}
    for name, scene in made.items():
        check_numbers(scene, name)
        texts[name + ".json"] = dump(scene) + "\n"
    return texts


def check(texts):
    """Compares scenes/ with what this script writes; prints what differs."""
    stale = []
    on_disk = {p.name for p in SCENES.glob("*.json")}
    for name in sorted(on_disk - texts.keys()):
        stale.append(f"scenes/{name}: not written by scripts/make_scenes.py")
    for name, text in sorted(texts.items()):
        path = SCENES / name
        if not path.exists():
            stale.append(f"scenes/{name}: missing")
            continue
        current = path.read_text(encoding="utf-8")
        if current != text:
            diff = difflib.unified_diff(current.splitlines(), text.splitlines(), f"scenes/{name}",
                                        "scripts/make_scenes.py", lineterm="", n=1)
            stale.append(f"scenes/{name}: differs from what scripts/make_scenes.py writes:\n"
                         + "\n".join(list(diff)[:40]))
    for line in stale:
        print(line)
    if stale:
        print("Edit scripts/make_scenes.py, not the scene files, and run it to rewrite them.")
    return 1 if stale else 0


def main():
    parser = argparse.ArgumentParser(description="Writes the game's scene files.")
    parser.add_argument("--out", type=pathlib.Path, default=SCENES, help="folder to write into")
    parser.add_argument("--check", action="store_true",
                        help="only compare scenes/ with what would be written")
    args = parser.parse_args()
    texts = scenes()
    if args.check:
        return check(texts)
    args.out.mkdir(parents=True, exist_ok=True)
    for name, text in texts.items():
        (args.out / name).write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
