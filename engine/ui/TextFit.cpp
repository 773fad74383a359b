#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/l10n/Localization.h"
#include "engine/log/Trace.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBackend.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

namespace {

constexpr int kCheckEvery = 10;  // frames between two looks

bool HasLetters(const std::string& s) {
    for (unsigned char c : s)
        if (c > ' ') return true;
    return false;
}

// The screen rectangle the label's lines take, their leading left out.
bool LinesOnScreen(const Text& t, Rect& out) {
    RectTransform* rt = t.rectTransform();
    const text::Layout& l = t.Measured(t.DrawnStyle());
    if (!rt || l.lines.empty()) return false;
    const Rect r = rt->rect();
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (const text::LineBox& line : l.lines) {
        if (line.width <= 0) continue;
        const float inset = line.height * 0.2f;
        const float left = r.x + line.x, right = left + line.width;
        const float top = r.y + r.height - line.y - inset, bottom = r.y + r.height - line.y - line.height + inset;
        for (Vec2 p : {Vec2(left, top), Vec2(right, top), Vec2(left, bottom), Vec2(right, bottom)}) {
            Vec2 w = Vec2(rt->localToWorldMatrix() * Vec4(p, 0, 1));
            x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
        }
    }
    if (x0 > x1) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool IsAncestor(const Transform* a, const Transform* of) {
    for (const Transform* t = of; t; t = t->parent())
        if (t == a) return true;
    return false;
}

struct ShownLanguageState {
    std::string name;
    uint64_t scene = 0;
};
ShownLanguageState& Shown() {
    static ShownLanguageState s;
    return s;
}

}  // namespace

float DefaultWindowScale() {
    const bool portrait = render::Screen::height() >= render::Screen::width();
    const int w = portrait ? kDefaultWindowWidth : kDefaultWindowHeight;
    const int h = portrait ? kDefaultWindowHeight : kDefaultWindowWidth;
    return render::Letterbox::Fit(w, h, render::Screen::width(), render::Screen::height()).scale;
}

std::string UnfitNames(unsigned reasons) {
    static const std::pair<Unfit, const char*> names[] = {
        {Unfit::DroppedLine, "dropped_line"}, {Unfit::BrokenWord, "broken_word"},   {Unfit::Shrunk, "shrunk_too_wide"},
        {Unfit::PastBox, "past_box"},         {Unfit::UnderButton, "under_button"}, {Unfit::TooSmall, "too_small"},
        {Unfit::OnIcon, "on_icon"},           {Unfit::OverPieces, "over_pieces"},   {Unfit::Covered, "covered"},
    };
    std::string out;
    for (auto [bit, name] : names)
        if (reasons & static_cast<unsigned>(bit)) out += (out.empty() ? "" : ",") + std::string(name);
    return out;
}

unsigned CheckLayout(const text::Layout& l, const text::TextStyle& style, Vec2 box, float shownScale) {
    unsigned why = 0;
    if (l.droppedLines > 0) why |= static_cast<unsigned>(Unfit::DroppedLine);
    if (l.brokenWords > 0) why |= static_cast<unsigned>(Unfit::BrokenWord);
    // Past the sides: a line wider than the box (a label that may overflow, or one glyph wider
    // than a wrapped box); past the bottom: lines below the box of a label that may overflow it.
    const float slack = 0.25f * static_cast<float>(style.size);
    if (box.x > 0 && l.width > box.x + 1) why |= static_cast<unsigned>(Unfit::PastBox);
    if (box.y > 0 && !l.lines.empty()) {
        const text::LineBox& last = l.lines.back();
        const text::LineBox& first = l.lines.front();
        if (last.y + last.height > box.y + slack || first.y < -slack) why |= static_cast<unsigned>(Unfit::PastBox);
    }
    const float shown = static_cast<float>(style.size) * shownScale * DefaultWindowScale();
    if (shown + 0.01f < kMinReadablePixels) why |= static_cast<unsigned>(Unfit::TooSmall);
    return why;
}

unsigned CheckLabel(const Text& t) {
    RectTransform* rt = t.rectTransform();
    if (!rt || !HasLetters(t.text())) return 0;
    const Rect r = rt->rect();
    const text::TextStyle& style = t.DrawnStyle();
    const text::Layout& l = t.Measured(style);
    unsigned why = CheckLayout(l, style, r.size(), std::abs(rt->lossyScale().y));
    // Shrunk as far as it may go and still cut or running out (wrapping whole at its smallest
    // size is what such a label is made to do).
    if ((why & ~static_cast<unsigned>(Unfit::TooSmall)) && t.minFontSize > 0 && style.size <= t.minFontSize && r.width > 0) {
        text::TextStyle one = style;
        one.width = one.height = 0;
        one.wrap = one.truncate = false;
        if (t.Measured(one).preferredWidth > r.width + 0.5f) why |= static_cast<unsigned>(Unfit::Shrunk);
    }
    return why;
}

namespace {
struct Note {
    std::string text;
    unsigned reasons = 0;
    int64_t frame = 0;
};
std::map<std::string, Note>& Notes() {
    static std::map<std::string, Note> notes;
    return notes;
}
}  // namespace

int64_t& LastDrawing() {
    static int64_t frame = -1;
    return frame;
}

void NoteUnfit(const std::string& path, const std::string& text, unsigned reasons) {
    if (!trace::Enabled() || !reasons) return;
    Notes()[path + '\n' + text] = {text, reasons, Time::frameCount()};
}

void StartNotes() {
    if (!trace::Enabled()) return;
    for (auto it = Notes().begin(); it != Notes().end();)
        it = it->second.frame < LastDrawing() ? Notes().erase(it) : std::next(it);
    LastDrawing() = Time::frameCount();
}

void SetShownLanguage(const std::string& name) {
    Shown().name = name;
    Shown().scene = World::Get().currentSceneId();
}

const std::string& ShownLanguage() {
    const ShownLanguageState& s = Shown();
    if (!s.name.empty() && s.scene == World::Get().currentSceneId()) return s.name;
    return l10n::CurrentLanguage();
}

std::vector<UnfitLabel> FindUnfitLabels() {
    std::vector<UnfitLabel> out;
    const std::vector<UiItem>& items = UiItems();
    // The visible buttons and pictures by their parent, read once a look: a button a label's letters
    // may lie under is a child of one of the label's ancestors (beside the label or beside a panel
    // holding it), an icon a child of the label's own parent. A look asks them of every label, so
    // each label looks only there rather than over the whole UI. Kept from look to look.
    struct Child {
        const Transform* parent;
        size_t item;
    };
    static std::vector<Child> buttons, icons;
    static std::vector<Text*> texts;
    buttons.clear(), icons.clear();
    texts.assign(items.size(), nullptr);
    for (size_t j = 0; j < items.size(); ++j) {
        if (!items[j].visible) continue;
        Graphic* g = items[j].graphic;
        const Transform* parent = g->gameObject()->transform()->parent();
        texts[j] = ComponentCast<Text>(g);
        if (g->gameObject()->GetComponent<Selectable>()) {
            if (parent) buttons.push_back({parent, j});
        } else if (!texts[j] && !(items[j].alpha * g->color().a < 0.1f) && g->rectTransform()) {
            icons.push_back({parent, j});
        }
    }
    const auto byParent = [](const Child& a, const Child& b) { return std::less<const Transform*>()(a.parent, b.parent); };
    std::stable_sort(buttons.begin(), buttons.end(), byParent);
    std::stable_sort(icons.begin(), icons.end(), byParent);
    const auto childrenOf = [&](const std::vector<Child>& v, const Transform* parent) {
        return std::equal_range(v.begin(), v.end(), Child{parent, 0}, byParent);
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const UiItem& item = items[i];
        Text* t = texts[i];
        if (!t || item.alpha * t->color().a < 0.1f || !HasLetters(t->text())) continue;
        RectTransform* rt = t->rectTransform();
        if (!rt) continue;
        Rect lines;
        if (!LinesOnScreen(*t, lines)) continue;
        if (item.clipped && Intersect(item.clip, lines).width <= 0) continue;  // scrolled out of sight
        unsigned why = CheckLabel(*t);
        // A button beside it (a sibling of the label or of a panel holding it) on its letters.
        const Transform* self = t->gameObject()->transform();
        for (const Transform* a = self->parent(); a && !(why & static_cast<unsigned>(Unfit::UnderButton)); a = a->parent()) {
            const auto [first, last] = childrenOf(buttons, a);
            for (auto c = first; c != last; ++c) {
                Graphic* g = items[c->item].graphic;
                const Transform* button = g->gameObject()->transform();
                if (IsAncestor(button, self) || IsAncestor(self, button)) continue;
                RectTransform* brt = g->rectTransform();
                if (!brt) continue;
                Rect b = brt->WorldRect();
                if (Contains(b, lines)) continue;  // a surface the label is written on (a blocker, a card)
                const float inset = 0.1f * std::min(b.width, b.height);
                b = {b.x + inset, b.y + inset, b.width - 2 * inset, b.height - 2 * inset};
                if (b.width > 0 && b.height > 0 && Overlap(lines, b)) {
                    why |= static_cast<unsigned>(Unfit::UnderButton);
                    break;
                }
            }
        }
        // A picture beside it in the same row (a coin before a price), smaller than its letters, on
        // them; a backdrop behind the letters or larger than them is no icon.
        {
            const auto [first, last] = childrenOf(icons, self->parent());
            for (auto c = first; c != last; ++c) {
                Rect b = items[c->item].graphic->rectTransform()->WorldRect();
                if (b.width * b.height >= lines.width * lines.height || Contains(b, lines)) continue;
                const float inset = 0.15f * std::min(b.width, b.height);
                b = {b.x + inset, b.y + inset, b.width - 2 * inset, b.height - 2 * inset};
                if (b.width > 0 && b.height > 0 && Overlap(lines, b)) {
                    why |= static_cast<unsigned>(Unfit::OnIcon);
                    break;
                }
            }
        }
        if (why) out.push_back({self->Path(), t->text(), why});
    }
    for (UnfitLabel& u : FindUnfitWorldTexts()) out.push_back(std::move(u));
    // What other drawers noted lately (one not drawn again in a frame that changed nothing stays).
    for (auto it = Notes().begin(); it != Notes().end();) {
        if (Time::frameCount() - it->second.frame > kSteadyFrames) {
            it = Notes().erase(it);
            continue;
        }
        out.push_back({it->first.substr(0, it->first.find('\n')), it->second.text, it->second.reasons});
        ++it;
    }
    return out;
}

void ReportUnfitLabels() {
    if (!trace::Enabled() || Time::frameCount() % kCheckEvery != 0) return;
    struct Seen {
        int looks = 0;
        bool reported = false;
    };
    static std::map<std::string, Seen> seen;
    static std::set<std::string> reported;
    std::map<std::string, Seen> now;
    for (UnfitLabel& u : FindUnfitLabels()) {
        std::string key = u.path + '\n' + u.text + '\n' + std::to_string(u.reasons);
        Seen s = seen.count(key) ? seen[key] : Seen{};
        ++s.looks;
        if (s.looks * kCheckEvery >= kSteadyFrames && reported.insert(key).second)
            trace::Event("text_unfit", {{"path", u.path},
                                        {"language", ShownLanguage()},
                                        {"text", u.text},
                                        {"why", UnfitNames(u.reasons)},
                                        {"scene", World::Get().activeSceneName()}});
        now[key] = s;
    }
    seen = std::move(now);
}

}  // namespace engine::ui
