#pragma once
// What the star game's windows share: terms with arguments, the tip line, numbers in labels and
// their counting, the root's effects placed in a window, and the rewarded video tied to a window.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "games/star/StarWindow.h"

namespace MiniGamesStar {

class GameMgrStar;
class MatchMgr;
class ModuleStar;

namespace window_parts {

template <class... A>
std::string TermF(const std::string& term, const A&... args) {
    return engine::text::Format(Term(term), args...);
}

ModuleStar* Module();
MatchMgr* Match();
// The tip line of the box's tip window (a warning in the log without one).
void Tip(const std::string& text);
// The number a label shows (0 when it shows none).
uint32_t NumberIn(const TextField* label);
void SetNumber(TextField* label, uint32_t v);
// Counts a label's number from `from` to `to`; holds the label weakly (a window disposed while
// it counts takes the label with it).
engine::tween::Tween CountLabel(TextField* label, uint32_t from, uint32_t to, float duration,
                                std::function<std::string(uint32_t)> text = {});
void PlayEffect(const engine::Handle<engine::GameObject>& fx);
// A copy of one of the root's effects shown at a holder graph's place.
engine::Handle<engine::GameObject> PlaceEffect(Graph* holder, const std::string GameMgrStar::*which);
// A rewarded video whose reward runs only while `window` still shows and the scene still runs.
void AskVideo(StarWindow* window, std::function<void()> reward);

}  // namespace window_parts
}  // namespace MiniGamesStar
