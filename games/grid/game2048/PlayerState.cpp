/*
 * Turns a list of scores into text and back, and keeps one live holder for it. Instance makes the
 * holder and loads the record; AddScore changes the record and stores it at once. FromText refuses
 * a text with any flaw, while ReadablePart keeps the good entries at its start. Both use the same
 * number readers and demand the same index order.
 */
#include "games/grid/game2048/PlayerState.h"

#include <charconv>
#include <cmath>

#include "core/helpers/DebugUtil.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "games/grid/kit/GameSerializer.h"

namespace {

constexpr std::string_view kHead = "scores:";

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Whole digits with no sign and no needless leading zero.
std::optional<int32_t> ReadIndex(std::string_view s) {
    // Nine digits at most fit an int32_t, so the conversion below cannot overflow. "0" passes,
    // "00" and "07" do not.
    if (s.empty() || s.size() > 9 || (s.size() > 1 && s[0] == '0')) return std::nullopt;
    for (char c : s)
        if (!Digit(c)) return std::nullopt;
    int32_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// Digits, then optionally a point and digits: no sign, exponent, "inf" or "nan".
std::optional<float> ReadAmount(std::string_view s) {
    size_t point = s.find('.');
    std::string_view whole = s.substr(0, point);
    std::string_view part = point == std::string_view::npos ? std::string_view{} : s.substr(point + 1);
    // Both sides of a point need digits, so ".5" and "5." fail. Ten whole digits leave room for
    // kMaxAmount, 1000000000.
    if (whole.empty() || whole.size() > 10 || (point != std::string_view::npos && (part.empty() || part.size() > 9)))
        return std::nullopt;
    for (char c : whole)
        if (!Digit(c)) return std::nullopt;
    for (char c : part)
        if (!Digit(c)) return std::nullopt;
    float v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    // The whole text must have been used, and the limit is checked on the converted value because
    // ten digits can exceed it.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v) || v < 0 || v > PlayerData::kMaxAmount)
        return std::nullopt;
    return v;
}

}  // namespace

void PlayerData::AddScore(int32_t index, float amount) {
    if (index < 0 || static_cast<size_t>(index) > scores.size()) {
        DebugUtil::Error("PlayerData: no score entry " + std::to_string(index) + " after " +
                         std::to_string(scores.size()) + " entries");
        return;
    }
    if (static_cast<size_t>(index) == scores.size()) {
        scores.push_back({index, amount});
        return;
    }
    // Only a larger amount replaces the old one, so an entry never falls.
    if (amount > scores[static_cast<size_t>(index)].amount) scores[static_cast<size_t>(index)].amount = amount;
}

std::string PlayerData::ToText() const {
    std::string out(kHead);
    for (size_t i = 0; i < scores.size(); ++i) {
        if (i) out += ';';
        out += std::to_string(i);
        out += '=';
        char buf[64];
        // Fixed notation, because ReadAmount refuses exponents; the digits written read back as
        // the same float.
        auto r = std::to_chars(buf, buf + sizeof buf, scores[i].amount, std::chars_format::fixed);
        out.append(buf, r.ptr);
    }
    return out;
}

std::optional<PlayerData> PlayerData::FromText(std::string_view text) {
    // At most 1024 characters. The head alone is valid and gives an empty record.
    if (text.size() > 64 * kMaxEntries || text.substr(0, kHead.size()) != kHead) return std::nullopt;
    text.remove_prefix(kHead.size());
    PlayerData data;
    while (!text.empty()) {
        if (data.scores.size() == kMaxEntries) return std::nullopt;
        size_t end = text.find(';');
        std::string_view entry = text.substr(0, end);
        size_t eq = entry.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        auto index = ReadIndex(entry.substr(0, eq));
        auto amount = ReadAmount(entry.substr(eq + 1));
        // The index must equal the number of entries read so far, which rules out gaps, repeats
        // and disorder: in "0=5;2=7" the second entry should be 1.
        if (!index || !amount || static_cast<size_t>(*index) != data.scores.size()) return std::nullopt;
        data.scores.push_back({*index, *amount});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
        if (text.empty()) return std::nullopt;  // a trailing ';'
    }
    return data;
}

PlayerData PlayerData::ReadablePart(std::string_view text) {
    auto trim = [](std::string_view v) {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\r' || v.front() == '\n')) v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r' || v.back() == '\n')) v.remove_suffix(1);
        return v;
    };
    PlayerData data;
    // Cut to the size limit before trimming, so an overlong text is read in part and not refused.
    text = trim(text.substr(0, 64 * kMaxEntries));
    if (text.substr(0, kHead.size()) != kHead) return data;
    text.remove_prefix(kHead.size());
    // Stops at the first bad entry and keeps those before it: "scores: 0 = 5 ;x" gives entry 0
    // with 5. A trailing ";" just ends the loop.
    while (!text.empty() && data.scores.size() < kMaxEntries) {
        const size_t end = text.find(';');
        const std::string_view entry = text.substr(0, end);
        const size_t eq = entry.find('=');
        if (eq == std::string_view::npos) break;
        auto index = ReadIndex(trim(entry.substr(0, eq)));
        auto amount = ReadAmount(trim(entry.substr(eq + 1)));
        if (!index || !amount || static_cast<size_t>(*index) != data.scores.size()) break;
        data.scores.push_back({*index, *amount});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return data;
}

PlayerState* PlayerState::Instance() {
    if (PlayerState* live = instance_.get()) return live;
    engine::GameObject* go = engine::GameObject::Create("PlayerState");
    auto* holder = go->AddComponent<PlayerState>();
    // Awake only registers the holder, so the record is loaded here before a caller sees it.
    holder->LoadData();
    return instance_.get() ? instance_.get() : holder;
}

void PlayerState::Awake() {
    // A second holder removes its own object and leaves the first registered with its data.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void PlayerState::OnDestroy() {
    // A duplicate being destroyed must not clear the handle of the live holder.
    if (instance_.get() == this) instance_.reset();
}

void PlayerState::LoadData() {
    auto stored = LudraGame::GameSerializer::Instance().GetElement<PlayerData>(PlayerData::kKey);
    data = stored ? *stored : PlayerData{};
}

void PlayerState::SaveData() { LudraGame::GameSerializer::Instance().SaveElement(data, PlayerData::kKey); }

void PlayerState::AddScore(int32_t scoreIndex, float amount) {
    data.AddScore(scoreIndex, amount);
    SaveData();
}
