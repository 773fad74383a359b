/*
 * Looks up the interface messages by key in the current language and fills in their placeholders.
 * One array holds every row; on first use it is spread into a Chinese and an English map, which
 * Get and Has then search. The language is read from ReliveData at each Get, so a change of
 * language shows at the next call, while texts already fetched stay as they are. Format is a
 * separate step: Get returns the message with its placeholders still in it.
 */
#include "core/language/LanguageDefine.h"

#include <map>

#include "core/data/ReliveData.h"
#include "engine/text/Format.h"

namespace {

struct Row {
    LanguageKey key;
    const char* name;
    const char* chinese;
    const char* english;
};

// Lookups go by key, so the order of the rows is free. Placeholders go by index, so each
// translation may put {0} and {1} where its grammar wants them, but both must give an index the
// same meaning.
const Row kRows[] = {
    {LanguageKey::Tips, "Tips", "提示", "Tip"},
    {LanguageKey::UnlockGame, "UnlockGame", "是否花费{0}金币解锁该游戏", "Do you want to spend {0} coin to unlock the game?"},
    {LanguageKey::UnlockSuccess, "UnlockSuccess", "新解锁成功", "New game successfully unclocked!"},
    {LanguageKey::UnlockFailure, "UnlockFailure", "金币不足,需要{0}金币才能解锁",
     "Gold coins are insufficient, you need {0} gold coins to unlock the game."},
    {LanguageKey::UnlockPrev, "UnlockPrev", "请解锁上一个游戏", "Please unclock the previous game first."},
    {LanguageKey::Revive, "Revive", "是否花费{0}金币进行复活", "Do you want to spend {0} coin to revive"},
    {LanguageKey::LackCoin, "LackCoin", "金币不足", "Lack of gold coins"},
    {LanguageKey::Confirm, "Confirm", "确认", "Confirm"},
    {LanguageKey::Cancel, "Cancel", "取消", "Cancel"},
    {LanguageKey::LoadAdsFailure, "LoadAdsFailure", "加载广告失败", "Load video ad failure"},
    {LanguageKey::SignToUnlockGame, "SignToUnlockGame", "签到成功，成功解锁游戏-{0}", "New game {0} successfully unclocked by sign!"},
    {LanguageKey::GetUserInfoFail, "GetUserInfoFail", "获取用户信息失败", "Failed to get user information"},
    {LanguageKey::LoginFail, "LoginFail", "登录失败", "Failed to login"},
    {LanguageKey::ShareFail, "ShareFail", "分享失败", "Failed to share"},
    {LanguageKey::TodayGetCount, "TodayGetCount", "今日已获得{0}/5次", "Get {0}/5 times today"},
    {LanguageKey::QuitLanding, "QuitLanding", "是否退出登陆?", "Do you want to log out?"},
    {LanguageKey::Landing, "Landing", "登陆", "login"},
    {LanguageKey::LandingToGet, "LandingToGet", "登陆FB获得", "Login to get"},
    {LanguageKey::LoginSuccess, "LoginSuccess", "登录成功", "Succeed to login"},
    {LanguageKey::LackAppleOrCoin, "LackAppleOrCoin", "你的苹果以及金币不够哦！", "No enough apple and coin."},
    {LanguageKey::LoginToGetCoin, "LoginToGetCoin", "登陆成功,获得{0}金币", "Login in successfully and get {0} coin."},
    {LanguageKey::NoVideo, "NoVideo", "无可用视频", "No Video"},
    {LanguageKey::Unopen, "Unopen", "未开放", "Unopen"},
    {LanguageKey::UnLockLevel, "UnLockLevel", "开启第{0}关可以花费{1}金币或者观看视频广告来解锁",
     "To unlock {0} level by {1} coins or look Ads"},
    {LanguageKey::HasLogined, "HasLogined", "已登陆", "HasLoginedin"},
    {LanguageKey::UserName, "UserName", "用户名：{0}", "Name : {0}"},
    {LanguageKey::LookAdsGet, "LookAdsGet", "看广告获得{0}", "Can get {0} by looking Ads"},
    {LanguageKey::CommonSign, "CommonSign", "普通签到", "CommonSign"},
    {LanguageKey::VideoSign, "VideoSign", "视频签到 x2", "VideoSign x2"},
    {LanguageKey::HasSigned, "HasSigned", "已签到", "HasSigned"},
    {LanguageKey::HasUnlocked, "HasUnlocked", "该{0}已解锁", "This {0} has unlocked."},
    {LanguageKey::GetHint, "GetHint", "是否观看广告获得线索？", "Do you watch ads for hint?"},
    {LanguageKey::Tessaly, "Tessaly", "拼图", "Pipe Slide"},
    {LanguageKey::Knife, "Knife", "飞刀", "Knife"},
    {LanguageKey::Snake, "Snake", "Morvaine", "Snake"},
    {LanguageKey::Brumwick, "Brumwick", "消除方块", "Clear the Blocks"},
};
// Stops the build when a key is added with its count raised but no row written. It compares only
// the numbers, so each key still needs exactly one row: emplace below keeps the first of two.
static_assert(std::size(kRows) == kLanguageKeyCount);

struct Tables {
    std::map<LanguageKey, std::string> chineseDic, englishDic;
    Tables() {
        for (const Row& r : kRows) {
            chineseDic.emplace(r.key, r.chinese);
            englishDic.emplace(r.key, r.english);
        }
    }
};

// Built on the first call and then shared read-only, so a caller running during static
// initialisation still finds the maps filled.
const Tables& T() {
    static const Tables t;
    return t;
}

}  // namespace

// Scans the rows because the names are not in the maps. A value such as 99, which has no row,
// comes back as "99", so the "not found" texts of Get can still name it.
std::string ToString(LanguageKey key) {
    for (const Row& r : kRows)
        if (r.key == key) return r.name;
    return std::to_string(static_cast<int32_t>(key));
}

// Only 0 selects Chinese; 1 and every other value read the English map. With the value 2 a known
// key therefore gives its English text.
std::string LanguageDefine::Get(LanguageKey key) {
    int value = ReliveData::lanuageValue;
    if (value == 0) {
        auto it = T().chineseDic.find(key);
        return it != T().chineseDic.end() ? it->second : "没有找到 " + ToString(key);
    }
    // English also for a language the table has no column for (Vietnamese can be chosen in the
    // settings): a readable message, not "not find language data 2" clipped on a button.
    auto it = T().englishDic.find(key);
    return it != T().englishDic.end() ? it->second : "not find " + ToString(key);
}

// Each argument is already text, so the caller converts numbers first. "Get {0}/5 times today"
// with the one argument "3" becomes "Get 3/5 times today".
std::string LanguageDefine::Format(std::string text, const std::vector<std::string>& args) {
    std::vector<engine::text::FormatArg> list(args.begin(), args.end());
    return engine::text::FormatList(text, list);
}

// Stricter than Get: language 2 answers false here for every key, although Get would fall back to
// English.
bool LanguageDefine::Has(int language, LanguageKey key) {
    if (language == 0) return T().chineseDic.count(key) != 0;
    if (language == 1) return T().englishDic.count(key) != 0;
    return false;
}
