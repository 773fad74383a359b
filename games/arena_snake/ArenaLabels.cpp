/*
 * Writes the arena's captions for a chosen language. A constant table pairs each label, named by a
 * pointer to member, with the source of its text; Apply turns the table into a list of strings in
 * the same order and then writes the labels from it by index. The list is kept between calls, but
 * the labels are written again on every call with a language other than 0, so a label bound since
 * the last call gets its text too.
 */
#include "games/arena_snake/ArenaLabels.h"

#include <iterator>

#include "engine/ui/Text.h"
#include "games/arena_snake/ArenaText.h"

namespace Brevan::Kesmiro {

namespace {
// An unset label is skipped, and an empty text leaves the caption that is already there.
void Put(ArenaLabels::Label& l, const std::string& text) {
    if (l && !text.empty()) l->setText(text);
}

// Where a caption's text comes from: a row in the current language, a row in English, or a text
// of its own; with tabs before it for some.
enum class From { Row, English, Literal };
struct Caption {
    ArenaLabels::Label ArenaLabels::*label;
    From from;
    int row;             // -1 for a text of its own
    const char* before;  // put before the row's text
    const char* literal;  // the text of its own
    // The last argument has two roles: for Literal it is the whole text, otherwise the prefix. Row
    // 20 with two tabs keeps them in before and leaves literal empty; "Ghost" as a Literal goes to
    // literal and leaves before empty. The unused one is an empty string, not null, so both can be
    // made into strings.
    constexpr Caption(ArenaLabels::Label ArenaLabels::*l, From f, int r, const char* b = "")
        : label(l), from(f), row(r), before(f == From::Literal ? "" : b), literal(f == From::Literal ? b : "") {}
};
// In the order they are written.
const Caption kCaptions[] = {
    {&ArenaLabels::logoTxt, From::Row, 25},
    {&ArenaLabels::freeGoldTxt, From::English, 0},
    {&ArenaLabels::moreLargeTxt, From::English, 3},
    {&ArenaLabels::playTxt, From::English, 2},
    {&ArenaLabels::bestScoreTxt, From::Row, 1},
    {&ArenaLabels::skinTxt, From::English, 7},
    {&ArenaLabels::boosterTxt, From::English, 6},
    {&ArenaLabels::ghostTxt, From::English, 4},
    {&ArenaLabels::twiceTxt, From::English, 5},
    {&ArenaLabels::dataAllTxt, From::Row, 34},
    {&ArenaLabels::yourScoreTxt, From::Row, 30},
    {&ArenaLabels::eatWeightTxt, From::Row, 31},
    {&ArenaLabels::eatEnemyTxt, From::Row, 32},
    {&ArenaLabels::lifeTimeTxt, From::Row, 33},
    {&ArenaLabels::title, From::Row, 6},
    {&ArenaLabels::ghostTitle, From::Row, 26},
    {&ArenaLabels::addSpeedTitle, From::Row, 27},
    {&ArenaLabels::ghostDec, From::Row, 38},
    {&ArenaLabels::addSpeedDec, From::Row, 39},
    {&ArenaLabels::skinTitle, From::Row, 7},
    {&ArenaLabels::buyUnLockTxt, From::English, 10},
    {&ArenaLabels::buyUnLockTxt_1, From::English, 10},
    {&ArenaLabels::upUnLockTxt, From::English, 11},
    {&ArenaLabels::upUnLockTxt_1, From::English, 11},
    {&ArenaLabels::resultTitle, From::Row, 20, "\t\t"},
    {&ArenaLabels::youGetTxt, From::Row, 21, "\t"},
    {&ArenaLabels::doubleXPTxt, From::English, 23},
    {&ArenaLabels::sureTxt, From::English, 24},
    {&ArenaLabels::unLockSkinTitle, From::Row, 20, "\t\t"},
    {&ArenaLabels::unLockSkinDec, From::Row, 40},
    {&ArenaLabels::rewardTxt, From::Row, 41},
    {&ArenaLabels::rewardTxt_1, From::Row, 41},
    {&ArenaLabels::nextSkinTxt, From::Row, 42},
    {&ArenaLabels::getNewLevTxt, From::Row, 44},
    {&ArenaLabels::sureFreeGoidTxt, From::Row, 20, "\t\t"},
    {&ArenaLabels::sureDec, From::Row, 43},
    {&ArenaLabels::sureFreeTxt, From::English, 24},
    {&ArenaLabels::cancelTxt, From::English, 9},
    {&ArenaLabels::resurgenceTitle, From::Row, 14, "\t\t"},
    {&ArenaLabels::dec_1, From::Row, 15, "\t"},
    {&ArenaLabels::dec_2, From::Row, 16},
    {&ArenaLabels::resurgrnceTxt, From::Literal, -1, "Resurrection"},
    {&ArenaLabels::cancelResurTxt, From::Literal, -1, "No, thanks"},
    {&ArenaLabels::lengthTxt, From::Row, 13},
    {&ArenaLabels::scoreTxt, From::Row, 30},
    {&ArenaLabels::bestInGameTxt, From::Row, 1},
    {&ArenaLabels::ghostGameTxt, From::Literal, -1, "Ghost"},
    {&ArenaLabels::growGameTxt, From::Literal, -1, "2 times"},
    {&ArenaLabels::coinTitle, From::Row, 45},
    {&ArenaLabels::freeHitTxt, From::Literal, -1, "Free"},
    {&ArenaLabels::exitQuestionTxt, From::Literal, -1, ArenaLabels::kExitQuestionEn},
    {&ArenaLabels::exitSureTxt, From::English, 24},
    {&ArenaLabels::exitCancelTxt, From::English, 9},
};
}  // namespace

void ArenaLabels::Apply(int language) {
    // Leaving here keeps the list as it is, so going back to the last language needs no rebuild
    // while the table is the same.
    if (language == 0) return;
    // The captions' texts, made again only for another language or table.
    if (language != textsFor_ || ArenaText::Loads() != textsFrom_) {
        // textsFor_ starts at 0, a value that never gets this far, so the first call fills the
        // list. The load count is kept beside it so that a reloaded table replaces texts made from
        // the old one.
        textsFor_ = language;
        textsFrom_ = ArenaText::Loads();
        texts_.clear();
        for (const Caption& c : kCaptions) {
            // Each source adds one text, even an empty one; leaving an entry out would shift every
            // later caption onto the wrong label.
            switch (c.from) {
                case From::Row: texts_.push_back(c.before + ArenaText::Text(c.row, language)); break;
                case From::English: texts_.push_back(c.before + ArenaText::English(c.row)); break;
                case From::Literal: texts_.emplace_back(c.literal); break;
            }
        }
    }
    // Entry i of the table and text i belong together, which holds because the list was cleared
    // before it was filled.
    for (size_t i = 0; i < std::size(kCaptions); ++i) Put(this->*kCaptions[i].label, texts_[i]);
}

}  // namespace Brevan::Kesmiro
