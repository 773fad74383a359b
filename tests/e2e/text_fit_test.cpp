// Every screen and panel of the hall and the games, in every language its texts come in, with
// the stored numbers at their largest: no label's text is cut, broken, covered or too small to
// read, and no text drawn in the world is too small, covered or written over the world's pieces
// (the engine reports each such text in the trace as `text_unfit`). Panels are opened as a player
// opens them wherever a script can, so they show the texts their game sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <ctime>
#include <string>
#include <vector>

#include "Binary.h"

namespace {

using testing_support::At;
using testing_support::RunBinary;

// What a screen's run does, one step a stop: "click:PATH", "show:PATH", "hide:PATH", "key:NAME",
// "tap:X,Y" (window pixels from the lower left), or "" to look a while longer.
struct Screens {
    const char* name;
    const char* scene;  // started with --scene; "" starts at the hall, as a player does
    bool arena;         // its texts follow the phone's language (eight) rather than the hall's (three)
    std::vector<std::string> steps;
    int windowWidth = 0, windowHeight = 0;  // a window of this size instead of the logical screen's
    std::string prefs = "{}";               // stored values in place of the largest ones
    std::vector<std::pair<std::string, std::string>> files = {};  // more files of its data folder
    const char* args = "";                                         // more options of its run
};

constexpr int kStop = 60;  // frames a step's screen is looked at (the check wants 30 steady)

std::string Action(const std::string& step) {
    const size_t colon = step.find(':');
    const std::string kind = step.substr(0, colon), arg = colon == std::string::npos ? "" : step.substr(colon + 1);
    if (kind == "tap") return "\"tap\":[" + arg + "]";
    return "\"" + kind + "\":\"" + arg + "\"";
}

// Every number a screen shows from the stored settings, at the largest value it can hold, then
// the screen's own values over them.
std::string StoredValues(const std::string& language, const std::string& own) {
    nlohmann::json prefs = {{"Language", language}, {"GameId", 8}};
    for (const char* key : {"Coin", "Knife_PlayerAppleCnt", "Knife_PlayerHighScore", "Jump_HighScore", "Moru_BEST_SCORE",
                            "Moru_COINS", "Quib_BEST_SCORE", "Velk_BEST_SCORE", "Velk_COINS", "Snake_BestScore",
                            "SnakeCoinCountPlayerHas", "bestScore", "StarCoin", "doubleGrowBoosterYouHave"})
        prefs[key] = 2147483647;
    // The pipe game's gift as far off as a stored time can put it; the arena's ghost boosters
    // fewer than three, so their offer shows, with today's videos used up ("come back tomorrow").
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    localtime_r(&now, &day);
    char today[32];
    std::strftime(today, sizeof today, "%Y-%m-%d 00:00:00", &day);
    prefs["PuzzleBall_LastBonusTime"] = "9223372036854775807";
    prefs["ghostBoosterYouHave"] = 2;
    prefs["GetTimes_GhostSave"] = 3;
    prefs["SignDataSave"] = today;
    prefs.update(nlohmann::json::parse(own));
    return prefs.dump();
}

// A star board file: rows from the top, "RYBGP" a colour, "." no star.
std::pair<std::string, std::string> StarBoard(std::initializer_list<const char*> rowsFromTop) {
    std::vector<int> cells(100, -1);
    const std::vector<const char*> rows(rowsFromTop);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t x = 0; rows[r][x]; ++x) {
            const size_t colour = std::string("RYBGP").find(rows[r][x]);
            if (colour != std::string::npos) cells[x * 10 + (rows.size() - 1 - r)] = static_cast<int>(colour);
        }
    return {"StarScece.msg", nlohmann::json{{"ArrStarsType", cells}}.dump()};
}

const Screens kScreens[] = {
    {"Hall", "", false,
     {"", "", "click:Canvas/SignUI/Panel/ButtonClose", "click:Canvas/ButtonClaim", "click:Canvas/SignUI/Panel/ButtonClose",
      "click:Canvas/ButtonStore", "click:Canvas/ShopUI/Head/ButtonReturn", "click:Canvas/ButtonSetting",
      "click:Canvas/SettingUI/Head/ButtonReturn", "click:Canvas/JumpAndJump/ButtonMore", "", "show:Canvas/StoreUI",
      "hide:Canvas/StoreUI", "click:Canvas/QuitBtn"}},
    // The menu's panels by their buttons, then a match: its boosters, a death (Q) and its offer
    // turned down, the match's end with its double-XP offer taken by video, the level reached.
    // Only the free-coin offer a purchase opens without coins is shown as it is (the coins are at
    // their largest).
    {"Arena", "SnakeMain", true,
     {"", "", "", "", "", "click:Canvas/mainMenuPanel/coinInterface/ButtonCoinPanel", "click:Canvas/coinBuyPanel/Card/ButtonClose",
      "click:Canvas/mainMenuPanel/SkinCard/ButtonSkin", "click:Canvas/skinSelect_Panel/Card/ButtonClose",
      "click:Canvas/mainMenuPanel/Boosters", "click:Canvas/boosterPopUp/Card/ButtonClose",
      "click:Canvas/mainMenuPanel/ButtonExit", "click:Canvas/exitPopUp/Card/ButtonCancelExit",
      "click:Canvas/mainMenuPanel/freeCoin_But", "click:Canvas/earndCoinPopUp/Card/ButtonOk", "show:Canvas/moreVideoPop",
      "hide:Canvas/moreVideoPop", "click:Canvas/mainMenuPanel/ButtonStart", "", "key:Q", "",
      "click:Canvas/resurgencePopUp/Card/no_But", "", "click:Canvas/doubleXpPopup/Card/doubleXP_But", "", "",
      "click:Canvas/popUpxpLevelReached/Card/closeBtnLevelReached", "click:Canvas/statisticsPopUp/Card/ButtonClose"},
     0, 0, "{\"SnakeCurrentInterXp\":19}", {}, "--developer-keys"},
    {"Knife", "KnifeHome", false,
     {"", "click:Canvas/MainMenu/ButtonShop", "click:Canvas/KnifeShop/ShopUI/Card/ButtonClose",
      "click:Canvas/MainMenu/ButtonGift", "", "click:Canvas/MainMenu/ButtonPlay", "", ""}},
    {"KnifeThrow", "KnifeGame", false,
     {"", "", "show:Canvas/AdsShowView", "hide:Canvas/AdsShowView", "show:Canvas/GameOverView"}},
    // The star game's screens are the window toolkit's: its menu's "New game" by place.
    {"Star", "Star", false, {"", "", "tap:360,495", "", "", ""}},
    // A stored board whose last pair ends the level with 36 stars standing under the level's
    // bonus; one whose last pair loses it, the revive turned down, the score, the game's end.
    {"StarBonus", "Star", false, {"tap:360,644", "tap:684,180", "", ""}, 0, 0, "{}",
     {StarBoard({"YBYBYB....", "RGRGRG....", "GRGRGR....", "BYBYBY....", "YBYBYB...P", "RGRGRG...P"})}},
    {"StarLost", "Star", false, {"tap:360,644", "tap:612,186", "", "", "", "", "", "tap:620,900", "", "tap:620,900", ""}, 0, 0,
     "{\"StarCoin\":0}", {StarBoard({"RYRYRYRYYR", "YRYRYRYRGG"})}},
    {"Tower", "Tower", false, {"", "", "show:Canvas/UIPlayAgain"}},
    {"ShapeVolley", "BallQuib", false, {"", "", "show:Canvas/UIPlayAgain"}},
    {"ClearTheBlocks", "BallMoru", false, {"", "", "show:Canvas/UIPlayAgain"}},
    {"Turret", "BallVelk", false, {"", "", "", "", "", "show:Canvas/GameOver"}},
    {"Grid2048", "Game2048", false, {"", "show:Canvas/GameOverPanel", "hide:Canvas/GameOverPanel", "show:Canvas/WinPanel"}},
    // The numbers of the board a first tap opens.
    {"Mines", "MineMenu", false, {"", "click:Canvas/Button16x16", "tap:360,640", "", ""}},
    // The older versions of two games, which no hall item opens.
    {"ChainOlder", "SnakeOlder", false, {"", "", "", ""}},
    {"ShapeVolleyEarlier", "BallQuibEarlier", false, {"", "", ""}},
    {"Hop", "JumpNew", false, {"", "", "show:Canvas/UIPlayAgain"}},
    {"Chain", "Snake", false, {"", "click:Canvas/StartGameUI/Card/ButtonStart", "", "", "show:Canvas/UIPlayAgain"}},
    {"PipeSlide", "PuzzleBall_SelectLevel", false,
     {"", "click:Canvas/ButtonGift", "", "click:Canvas/LevelList/Viewport/Content/ButtonLevel1", "", ""}},
    // The smallest windows the desktop allows, and one a little larger for the landscape arena
    // (its boosters' offers as a first start has them: one of each, videos to watch).
    {"HallSmallest", "", false,
     {"", "", "click:Canvas/SignUI/Panel/ButtonClose", "click:Canvas/ButtonStore", "click:Canvas/ShopUI/Head/ButtonReturn"},
     288, 512},
    {"ArenaSmallest", "SnakeMain", true,
     {"", "", "", "", "", "", "click:Canvas/mainMenuPanel/coinInterface/ButtonCoinPanel"}, 512, 288,
     "{\"ghostBoosterYouHave\":2147483647}"},
    {"ArenaSmall", "SnakeMain", true, {"", "", "", "", "", "click:Canvas/mainMenuPanel/Boosters"}, 560, 315,
     "{\"ghostBoosterYouHave\":1,\"doubleGrowBoosterYouHave\":1,\"GetTimes_GhostSave\":0}"},
};

// Whether a text holds a Han character (a text the game left as it was built, in Chinese).
bool HasHan(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (n == 3 && i + 2 < s.size()) {
            const unsigned cp = (c & 0x0Fu) << 12 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6 |
                                (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            if (cp >= 0x3400 && cp <= 0x9FFF) return true;
        }
        i += n;
    }
    return false;
}

// The arena's texts in Chinese in every language: the default player name, the other snakes'
// names and the " 秒" after the survival time.
const char* const kChineseEverywhere[] = {"Canvas/mainMenuPanel/nameText/Placeholder",
                                          "Canvas/InGameMenuPanel/Leaderboard/leaderList",
                                          "Canvas/statisticsPopUp/Card/survivalTime"};

// The shown labels of a dumped tree holding Han characters, by path.
void ChineseShown(const nlohmann::json& node, const std::string& path, std::set<std::string>& out) {
    if (!node.value("active", true)) return;
    const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
    const bool kept = std::find(std::begin(kChineseEverywhere), std::end(kChineseEverywhere), here) != std::end(kChineseEverywhere);
    if (!kept && HasHan(node.value("text", ""))) out.insert(here + " \"" + node.value("text", "") + "\"");
    for (const auto& child : node.value("children", nlohmann::json::array())) ChineseShown(child, here, out);
}

const char* const kHallLanguages[] = {"中文", "English", "Tiếng Việt"};
const char* const kPhoneLocales[] = {"zh_CN.UTF-8", "en_US.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8",
                                     "de_DE.UTF-8", "ar_EG.UTF-8", "id_ID.UTF-8", "es_ES.UTF-8"};

struct Case {
    const Screens* screens;
    std::string language;  // the hall's stored language, or the phone's locale for the arena
};

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const Screens& s : kScreens)
        if (s.arena)
            for (const char* locale : kPhoneLocales) out.push_back({&s, locale});
        else
            for (const char* lang : kHallLanguages) out.push_back({&s, lang});
    return out;
}

// "Hall_vi", "Arena_fr".
std::string Name(const Case& c) {
    const std::string& l = c.language;
    const std::string code = c.screens->arena ? l.substr(0, 2) : l == "English" ? "en" : l == "中文" ? "zh" : "vi";
    return std::string(c.screens->name) + "_" + code;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.screens->name << " in " << c.language; }

class TextFit : public testing::TestWithParam<Case> {};

TEST_P(TextFit, EveryLabelFitsWhole) {
    const Case& c = GetParam();
    std::string script;
    if (c.screens->windowWidth)
        script += At(1, "\"window\":[" + std::to_string(c.screens->windowWidth) + "," +
                            std::to_string(c.screens->windowHeight) + "]");
    int frame = 0;
    // GB_FIT_SHOTS=DIR keeps a picture of each stop there, to look at what was checked.
    const char* shots = std::getenv("GB_FIT_SHOTS");
    for (const std::string& step : c.screens->steps) {
        frame += kStop;
        if (!step.empty()) script += At(frame, Action(step));
        script += At(frame + kStop - 2, "\"dump\":true");
        if (shots)
            script += At(frame + kStop - 1, "\"screenshot\":\"" + std::string(shots) + "/" +
                                                Name(c) + "-" + std::to_string(frame / kStop) + ".png\"");
    }
    const std::string hallLanguage = c.screens->arena ? "English" : c.language;
    if (c.screens->arena) ::setenv("LC_ALL", c.language.c_str(), 1);
    std::string args = "--frames " + std::to_string(frame + kStop) + " --advert-seconds 0 --video-seconds 0 " + c.screens->args;
    if (*c.screens->scene) args += std::string(" --scene ") + c.screens->scene;
    auto r = RunBinary(std::string("fit-") + c.screens->name, script, args, StoredValues(hallLanguage, c.screens->prefs),
                       c.screens->files);
    ::unsetenv("LC_ALL");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_FALSE(r.Scenes().empty());
    for (const auto& e : r.Events("text_unfit"))
        ADD_FAILURE() << e.value("scene", "") << " " << e.value("path", "") << " [" << e.value("language", "")
                      << "] \"" << e.value("text", "") << "\": " << e.value("why", "");
    // A panel shown carries its texts in the run's language.
    if (c.language != "中文" && c.language.rfind("zh", 0) != 0) {
        std::set<std::string> chinese;
        for (const auto& e : r.Events("tree"))
            for (const auto& root : e.value("roots", nlohmann::json::array())) ChineseShown(root, "", chinese);
        for (const std::string& t : chinese) ADD_FAILURE() << "left in Chinese: " << t;
    }
    for (const auto& e : r.Events("log"))
        if (e.value("text", "").find("script:") != std::string::npos) ADD_FAILURE() << e.value("text", "");
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFit, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return Name(info.param); });

}  // namespace
