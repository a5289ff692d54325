// Every family of play behaviours is one class template over a traits struct; the game's class
// names are aliases of its instantiations. Declared here together so that partners can name each
// other (a guide names its player piece, the player piece its guide) before either is defined.
// Each family's traits and template live in its subsystem's folder.
#pragma once

namespace game {

// ---- templates
template <class Traits>
class Guide;  // round/guide.hpp
template <class Traits>
class TilePicker;  // player/tile_picker.hpp
template <class Traits>
class PlayerPiece;  // player/player_piece.hpp
template <class Traits>
class CountdownBar;  // gameflow/countdown_bar.hpp
template <class Traits>
class GameOverControl;  // gameflow/game_over_control.hpp
template <class Traits>
class ScoreDisplay;  // gameflow/score_display.hpp
template <class Traits>
class Scoreboard;  // gameflow/scoreboard.hpp

// ---- plain classes a family names as a partner
class starscount;  // menu/starscount.hpp

// ---- one traits struct per member (defined with the family)
struct EasyPlayGuideTraits;
struct HardPlayGuideTraits;
struct CrazyPlayGuideTraits;
struct EasyReviveGuideTraits;
struct HardReviveGuideTraits;
struct CrazyReviveGuideTraits;
using NewBehaviourScript = Guide<EasyPlayGuideTraits>;
using NewBehaviourScript2 = Guide<HardPlayGuideTraits>;
using NewBehaviourScript3 = Guide<CrazyPlayGuideTraits>;
using RNewBehaviourScript = Guide<EasyReviveGuideTraits>;
using RRNewBehaviourScript2 = Guide<HardReviveGuideTraits>;
using RRRNewBehaviourScript3 = Guide<CrazyReviveGuideTraits>;

struct EasyPlayPickerTraits;
struct HardPlayPickerTraits;
struct CrazyPlayPickerTraits;
struct EasyRevivePickerTraits;
struct HardRevivePickerTraits;
struct CrazyRevivePickerTraits;
using CameraPerspective = TilePicker<EasyPlayPickerTraits>;
using CameraPerspective2 = TilePicker<HardPlayPickerTraits>;
using CameraPerspective3 = TilePicker<CrazyPlayPickerTraits>;
using RCameraPerspective = TilePicker<EasyRevivePickerTraits>;
using RRCameraPerspective2 = TilePicker<HardRevivePickerTraits>;
using RRRCameraPerspective3 = TilePicker<CrazyRevivePickerTraits>;

struct EasyPlayPieceTraits;
struct HardPlayPieceTraits;
struct CrazyPlayPieceTraits;
struct EasyRevivePieceTraits;
struct HardRevivePieceTraits;
struct CrazyRevivePieceTraits;
using Character = PlayerPiece<EasyPlayPieceTraits>;
using Character2 = PlayerPiece<HardPlayPieceTraits>;
using Character3 = PlayerPiece<CrazyPlayPieceTraits>;
using RCharacter = PlayerPiece<EasyRevivePieceTraits>;
using RRCharacter2 = PlayerPiece<HardRevivePieceTraits>;
using RRRCharacter3 = PlayerPiece<CrazyRevivePieceTraits>;

struct EasyPlayTimerTraits;
struct HardPlayTimerTraits;
struct CrazyPlayTimerTraits;
struct EasyReviveTimerTraits;
struct HardReviveTimerTraits;
struct CrazyReviveTimerTraits;
using TimerEasy = CountdownBar<EasyPlayTimerTraits>;
using TimerHard = CountdownBar<HardPlayTimerTraits>;
using TimerCrazy = CountdownBar<CrazyPlayTimerTraits>;
using RTimerEasy = CountdownBar<EasyReviveTimerTraits>;
using RRTimerHard = CountdownBar<HardReviveTimerTraits>;
using RRRTimerCrazy = CountdownBar<CrazyReviveTimerTraits>;

struct EasyPlayGameOverTraits;
struct HardPlayGameOverTraits;
struct CrazyPlayGameOverTraits;
struct EasyReviveGameOverTraits;
struct HardReviveGameOverTraits;
struct CrazyReviveGameOverTraits;
using GameoverManager = GameOverControl<EasyPlayGameOverTraits>;
using GameoverManager2 = GameOverControl<HardPlayGameOverTraits>;
using GameoverManager3 = GameOverControl<CrazyPlayGameOverTraits>;
using RGameoverManager = GameOverControl<EasyReviveGameOverTraits>;
using RRGameoverManager2 = GameOverControl<HardReviveGameOverTraits>;
using RRRGameoverManager3 = GameOverControl<CrazyReviveGameOverTraits>;

struct PlayScoreDisplayTraits;
struct EasyReviveScoreDisplayTraits;
struct HardReviveScoreDisplayTraits;
struct CrazyReviveScoreDisplayTraits;
using ScoreManager = ScoreDisplay<PlayScoreDisplayTraits>;
using RScoreManager = ScoreDisplay<EasyReviveScoreDisplayTraits>;
using RRScoreManager2 = ScoreDisplay<HardReviveScoreDisplayTraits>;
using RRRScoreManager3 = ScoreDisplay<CrazyReviveScoreDisplayTraits>;

struct EasyPlayScoreboardTraits;
struct HardPlayScoreboardTraits;
struct CrazyPlayScoreboardTraits;
struct EasyReviveScoreboardTraits;
struct HardReviveScoreboardTraits;
struct CrazyReviveScoreboardTraits;
using ScoreboardManager = Scoreboard<EasyPlayScoreboardTraits>;
using ScoreboardManager2 = Scoreboard<HardPlayScoreboardTraits>;
using ScoreboardManager3 = Scoreboard<CrazyPlayScoreboardTraits>;
using RScoreboardManager = Scoreboard<EasyReviveScoreboardTraits>;
using RRScoreboardManager2 = Scoreboard<HardReviveScoreboardTraits>;
using RRRScoreboardManager3 = Scoreboard<CrazyReviveScoreboardTraits>;

}  // namespace game
