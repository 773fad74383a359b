/*
 * Turns a text key into words in one of three languages and keeps labels up to date. HallText maps
 * a language code to an index, and TextIn then tries the catalogue's game names, the table and
 * finally the key itself. HallLabel repeats that lookup whenever the settings message arrives.
 */
#include "hall/screen/HallText.h"

#include <map>

#include "core/data/ReliveData.h"
#include "core/messages/EventDispatcher.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "hall/catalogue/GameCatalogue.h"

namespace MiniGamesHall {

namespace {
// Built on first use and then shared. The keys are views of string literals, so they stay valid; a
// key built at run time would not.
const std::map<std::string_view, Words>& Table() {
    static const std::map<std::string_view, Words> table = {
        {"title", {"游戏盒子", "Game Box", "Hộp Trò Chơi"}},
        {"subtitle", {"选一个游戏开始吧", "Pick a game and play", "Chọn một trò chơi"}},
        {"banner", {"每天签到领金币", "Sign in daily for coins", "Điểm danh nhận xu"}},
        {"banner2", {"九款小游戏，随时开玩", "Nine little games, ready to play", "Chín trò chơi nhỏ"}},
        {"sign", {"签到", "Sign in", "Điểm danh"}},
        {"store", {"商店", "Store", "Cửa hàng"}},
        {"settings", {"设置", "Settings", "Cài đặt"}},
        {"more", {"更多游戏", "More games", "Thêm trò chơi"}},
        {"close", {"收起", "Close", "Đóng"}},
        {"play", {"开始游戏", "Play", "Chơi"}},
        {"welcome", {"欢迎来到游戏盒子", "Welcome to the Game Box", "Chào mừng đến Hộp Trò Chơi"}},
        {"featured", {"今日推荐", "Today's pick", "Gợi ý hôm nay"}},
        {"all", {"全部游戏", "All games", "Tất cả trò chơi"}},
    };
    return table;
}

int LanguageOfCode(std::string_view code) {
    // Only the start is compared, so "en-US" counts as English. Any other code, even an empty one,
    // gives 0, Chinese.
    if (code.rfind("en", 0) == 0) return 1;
    if (code.rfind("vi", 0) == 0) return 2;
    return 0;
}

std::string TextIn(std::string_view key, int language) {
    // Game names win over table entries with the same key. Words is a temporary here, but the
    // result is copied into the returned string before it goes.
    if (const GameEntry* e = GameCatalogue::Get().CardOf(std::string(key)))
        return Words{e->card.names.zh, e->card.names.en, e->card.names.vi}.In(language);
    auto it = Table().find(key);
    return it == Table().end() ? std::string(key) : it->second.In(language);
}
}  // namespace

// An index other than 0 or 2 also gives English.
const std::string& Words::In(int language) const {
    if (language == 2 && !vi.empty()) return vi;
    return language == 0 ? zh : en;
}

std::string HallText(std::string_view key, std::string_view code) { return TextIn(key, LanguageOfCode(code)); }

std::string HallText(std::string_view key) { return HallText(key, engine::l10n::CurrentLanguageCode()); }

void HallLabel::Awake() { subs_.Listen(GameCore::EMessageType::UpdateSettingUI, this, &HallLabel::Refresh); }

void HallLabel::Refresh() {
    auto* t = GetComponent<engine::ui::Text>();
    if (!t) return;
    t->setText(key.empty() ? words.In(ReliveData::lanuageValue) : HallText(key));
}

}  // namespace MiniGamesHall
