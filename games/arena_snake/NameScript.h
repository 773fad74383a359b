#pragma once
// Snake names: the human's typed name (kept in the stored settings as "playerName"), its default,
// and the bots' nicknames drawn from a fixed table.
#include <functional>
#include <string>
#include <vector>

namespace Brevan::Kesmiro {

class RandomSource;

class nameScript {
public:
    // The name field of the main menu, when the scene has one: reads and fills its text.
    std::function<std::string()> nameText;
    std::function<void(const std::string&)> fillNameText;
    std::string playerDefaultName = "我是蛇";

    void Start();
    std::string getPlayerName() const;
    void setPlayerName();
    std::string getRandomName(bool isPlayer, RandomSource& random) const;
    // A bot's nickname as getRandomName(false) draws it, from the table itself.
    const std::string& randomBotName(RandomSource& random) const;
    std::string createNameField(bool isPlayer, RandomSource& random) const { return getRandomName(isPlayer, random); }
    void setName(const std::string&) {}

    // 114 Chinese nicknames for the bots; 504 Latin-letter handles that nothing draws from.
    static const std::vector<std::string>& textList_1();
    static const std::vector<std::string>& textList();
};

// A name as it may be shown: valid UTF-8 only, no '<' or '>' (they would open colour tags on the
// board), no control characters, trimmed, at most 16 characters.
std::string CleanName(const std::string& name);

}  // namespace Brevan::Kesmiro
