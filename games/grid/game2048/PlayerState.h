#pragma once
// 2048's best score across runs: the record PlayerData (a list of scores by index; the game uses
// entry 0), kept in the stored settings under "playerData2048" in a fixed text schema, and its
// holder PlayerState, a scene object made on first use that loads the record and stores it after
// every score offered.
//
// The schema: "scores:" followed by entries "index=amount" joined by ";", the indices 0, 1, 2 ...
// in order, each amount a non-negative decimal ("scores:0=2048"). A stored text with any flaw
// (an entry that is no score, a trailing ";", blanks) is read as far as it can be: the entries
// before the flaw, blanks around them allowed; the text as it was is kept aside with the
// settings file before the record is stored again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

struct ScoreAmount {
    int32_t index = 0;
    float amount = 0;
};

struct PlayerData {
    static constexpr const char* kKey = "playerData2048";
    // Bounds of what a stored record may hold; anything beyond is damage.
    static constexpr size_t kMaxEntries = 16;
    static constexpr float kMaxAmount = 1e9f;

    std::vector<ScoreAmount> scores;

    // A new entry at the end (index equal to the count), or a larger amount for an entry. An index
    // beyond the end is an error (logged, nothing changes).
    void AddScore(int32_t index, float amount);

    std::string ToText() const;
    // Exactly the schema, or nothing.
    static std::optional<PlayerData> FromText(std::string_view text);
    // The entries of a text that is not exactly the schema, read from its start up to the first
    // one that cannot be read (none when it does not begin as a record).
    static PlayerData ReadablePart(std::string_view text);
};

class PlayerState : public engine::Component {
public:
    // The live holder; made (as the scene object "PlayerState") and loaded when there is none.
    static PlayerState* Instance();
    // The live holder, or null; never makes one.
    static PlayerState* Existing() { return instance_.get(); }

    PlayerData data;

    void AddScore(int32_t scoreIndex, float amount);
    // The stored record, or an empty one when none (or a damaged one) is stored.
    void LoadData();
    void SaveData();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<PlayerState> instance_;
};
