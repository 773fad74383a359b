#pragma once
// The hall's words: every text of the hall and its panels in Chinese, English and Vietnamese, and
// the one label component that shows such a text and follows the language.
#include <string>
#include <string_view>

#include "core/messages/Subscription.h"
#include "engine/runtime/Component.h"

namespace MiniGamesHall {

// A text in the hall's three languages; an empty Vietnamese text shows the English one.
struct Words {
    std::string zh, en, vi;
    const std::string& In(int language) const;  // 0 Chinese, 1 English, 2 Vietnamese
};

// The hall's text for a key in the current language of the localisation package, which the
// hall's language dropdown sets. Keys are the item names of the games' cards (their names from the catalogue) and the hall's
// labels ("title", "more", ...). An unknown key comes back as is.
std::string HallText(std::string_view key);
// The same for a given language code ("zh-CN", "en", "vi" ...).
std::string HallText(std::string_view key, std::string_view languageCode);

// A label that shows a hall text, by key or by its own words, and rewrites it when the language
// changes (the settings' language event, or the hall asking). A key follows the localisation
// package's language like the hall's cards; the panels' own words follow the message table's
// language (ReliveData::lanuageValue), as the panels' other texts do.
class HallLabel : public engine::Component {
public:
    std::string key;  // a hall text; when empty, the label's own words
    Words words;
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Start() override { Refresh(); }  // the hall applies the stored language in its own Awake
    void Refresh();

private:
    Subscriptions subs_;
};

}  // namespace MiniGamesHall
