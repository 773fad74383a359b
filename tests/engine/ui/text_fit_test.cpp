// Labels whose texts do not fit are found, and a text too large for its box shrinks to fit
// instead of losing its end.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "UiFixture.h"
#include "engine/log/Trace.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBackend.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace engine::ui;

unsigned Bits(std::initializer_list<Unfit> u) {
    unsigned b = 0;
    for (Unfit x : u) b |= static_cast<unsigned>(x);
    return b;
}

class TextFitTest : public UiTest {
protected:
    Text* Label(const std::string& text, engine::Vec2 box, int size) {
        Text* t = CreateText("Label", root(), text, size, TextAnchor::MiddleCenter, box);
        t->font = "Arial";
        return t;
    }
};

// A counter at the largest stored value in a box made for six digits: it is drawn smaller, all
// its digits on one line, rather than cut after the sixth.
TEST_F(TextFitTest, ATextTooLargeForItsBoxShrinksToFitWhole) {
    const struct {
        const char* text;
        engine::Vec2 box;
        int size;
    } cases[] = {
        {"2147483647", {130, 50}, 34},
        {"Phi Dao Vòng Quay", {230, 60}, 40},
        {"214748364 / 2147483647", {200, 60}, 30},
    };
    for (const auto& c : cases) {
        Text* t = Label(c.text, c.box, c.size);
        Frames(1);
        const engine::text::TextStyle style = t->DrawnStyle();
        EXPECT_LT(style.size, c.size) << c.text;
        EXPECT_GE(style.size, kSmallestFitSize) << c.text;
        const engine::text::Layout& l = t->Measured(style);
        EXPECT_EQ(l.droppedLines, 0) << c.text;
        EXPECT_EQ(l.brokenWords, 0) << c.text;
        EXPECT_EQ(CheckLabel(*t), 0u) << c.text << ": " << UnfitNames(CheckLabel(*t));
        engine::World::Get().DestroyImmediate(t->gameObject());
    }
}

TEST_F(TextFitTest, CheckNamesWhyALabelDoesNotFit) {
    const struct {
        const char* text;
        engine::Vec2 box;
        int size, minSize;
        HorizontalWrapMode across;
        VerticalWrapMode down;
        unsigned expected;
    } cases[] = {
        {"Free Coins", {300, 60}, 30, 0, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, 0},
        // Too long even at the smallest size it shrinks to by itself.
        {"2147483647214748364721474836472147483647", {100, 40}, 30, 0, HorizontalWrapMode::Wrap,
         VerticalWrapMode::Truncate, Bits({Unfit::DroppedLine, Unfit::BrokenWord})},
        // Shrunk to its smallest, wrapped, the second line left out.
        {"Das Wachstum der Requisiten", {200, 40}, 30, 26, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate,
         Bits({Unfit::Shrunk, Unfit::DroppedLine})},
        {"A caption running past its box", {100, 60}, 30, 0, HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate,
         Bits({Unfit::PastBox})},
        {"one two three four five six seven eight nine ten", {120, 40}, 30, 0, HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow,
         Bits({Unfit::PastBox})},
        {"No limit", {200, 60}, 12, 0, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, Bits({Unfit::TooSmall})},
    };
    for (const auto& c : cases) {
        Text* t = Label(c.text, c.box, c.size);
        t->minFontSize = c.minSize;
        t->horizontalOverflow = c.across;
        t->verticalOverflow = c.down;
        Frames(1);
        EXPECT_EQ(UnfitNames(CheckLabel(*t)), UnfitNames(c.expected)) << c.text;
        engine::World::Get().DestroyImmediate(t->gameObject());
    }
}

// A panel's title whose end lies under the close button beside it; the button's own caption is
// its face, not under it.
TEST_F(TextFitTest, LettersUnderAButtonBesideThemAreFound) {
    Image* panel = CreatePanel("Panel", root(), {500, 300});
    Text* title = CreateText("Title", panel->transform(), "Moneda de serpiente", 40, TextAnchor::MiddleCenter, {440, 70});
    title->font = "Arial";
    Button* close = CreateButton("ButtonClose", panel->transform(), "X", {80, 80});
    auto* closeRt = static_cast<RectTransform*>(close->gameObject()->transform());
    closeRt->setAnchoredPosition({200, 0});
    Frames(2);
    std::vector<UnfitLabel> found = FindUnfitLabels();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, "Canvas/Panel/Title");
    EXPECT_EQ(found[0].reasons, Bits({Unfit::UnderButton}));
    closeRt->setAnchoredPosition({300, 200});
    Frames(2);
    EXPECT_TRUE(FindUnfitLabels().empty());

    // A coin icon in the same row as a price runs into its digits; the panel's own backdrop, a
    // larger picture beside them, does not count.
    Text* price = CreateText("Price", panel->transform(), "2147483647", 30, TextAnchor::MiddleLeft, {200, 50});
    price->font = "Arial";
    price->rectTransform()->setAnchoredPosition({0, -100});
    Box("Backdrop", panel->transform(), {0, 0}, {480, 280});
    engine::ui::RectTransform* coin = Box("Coin", panel->transform(), {-90, -100}, {50, 50});
    Frames(2);
    found = FindUnfitLabels();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, "Canvas/Panel/Price");
    EXPECT_EQ(found[0].reasons, Bits({Unfit::OnIcon}));
    coin->setAnchoredPosition({-160, -100});
    Frames(2);
    EXPECT_TRUE(FindUnfitLabels().empty());

    // A button beside a panel that holds the label (the header of a box) lies on its letters too;
    // one at the same place inside another panel beside the header does not count.
    engine::World::Get().DestroyImmediate(panel->gameObject());
    Image* box = CreatePanel("Box", root(), {500, 300});
    Image* header = CreatePanel("Header", box->transform(), {440, 70});
    Text* heading = CreateText("Heading", header->transform(), "Moneda de serpiente", 40, TextAnchor::MiddleCenter, {440, 70});
    heading->font = "Arial";
    Button* shut = CreateButton("ButtonClose", box->transform(), "X", {80, 80});
    static_cast<RectTransform*>(shut->gameObject()->transform())->setAnchoredPosition({200, 0});
    Frames(2);
    found = FindUnfitLabels();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, "Canvas/Box/Header/Heading");
    EXPECT_EQ(found[0].reasons, Bits({Unfit::UnderButton}));
    engine::World::Get().DestroyImmediate(shut->gameObject());
    Image* side = CreatePanel("Side", box->transform(), {80, 80});
    side->rectTransform()->setAnchoredPosition({200, 0});
    CreateButton("ButtonClose", side->transform(), "X", {80, 80});
    Frames(2);
    EXPECT_TRUE(FindUnfitLabels().empty());
}

// While tracing, a label that stays unfit is reported once, with its path, the screen's
// language and its text; one that only flashes by (a panel popping in) is not.
TEST_F(TextFitTest, AnUnfitLabelShownLongEnoughIsReportedOnceInTheTrace) {
    testing_support::TempDir dir;
    ASSERT_TRUE(engine::trace::Open((dir.path / "trace.jsonl").string()));
    SetShownLanguage("Español");
    Text* flash = Label("A caption running past its box", {100, 60}, 30);
    flash->horizontalOverflow = HorizontalWrapMode::Overflow;
    Frames(kSteadyFrames / 3);
    flash->setText("Fits");
    Text* stays = Label("Tu puntuación", {200, 60}, 12);
    stays->gameObject()->name = "Score";
    Frames(kSteadyFrames * 4);
    engine::trace::Close();
    std::vector<nlohmann::json> events;
    std::ifstream in(dir.path / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto e = nlohmann::json::parse(line);
        if (e["event"] == "text_unfit") events.push_back(e);
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["path"], "Canvas/Score");
    EXPECT_EQ(events[0]["language"], "Español");
    EXPECT_EQ(events[0]["text"], "Tu puntuación");
    EXPECT_EQ(events[0]["why"], "too_small");
}

}  // namespace
