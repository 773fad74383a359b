#pragma once
// The house-advert panel: one picture that fills its box keeping its shape; a tap on it closes
// the panel and opens the advert's page in the browser. Nothing in the arena feeds it an advert,
// so it opens only when given one.
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Brevan::Kesmiro {

// A house advert as published (nothing makes one).
struct AdData {
    int id = 0;
    std::string url, banner, yayinDurum, icon, oyunadi, yazi;
};

// An advert picture: its pixel size and how it is drawn (a colour stands for the texture).
struct AdPicture {
    int width = 0, height = 0;
    engine::Color colour = engine::Color::White();
};

class AdvertisementManager : public engine::Component {
public:
    static AdvertisementManager* instance() { return instance_.get(); }
    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::GameObject> parent, miniIcon;
    engine::Handle<engine::ui::Text> iconText;
    bool inView = false;
    std::string url;
    std::shared_ptr<AdPicture> adImage;
    bool isShown = false;

    void ShowAd();
    void ShowAd(std::shared_ptr<AdPicture> picture, const std::string& url);
    // The size a picture of that shape takes in a box of W x H: full height when it fits the
    // width, else full width.
    static engine::Vec2 FitInto(double pictureWidth, double pictureHeight, float boxWidth, float boxHeight);
    void ResizeRect(float width, float height);
    void CloseAd();
    // The tap on the advert: the panel goes and the page opens.
    void OnAdTapped();

    // Opens a web page in the browser, through the host's link opener (web pages only).
    static void OpenUrl(const std::string& address);
    // The page of the arena's social-network link.
    static constexpr const char* kFacePage = "https://www.example.com/serpent-arena";

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Vec2 box_{0, 0};  // the picture's box in the layout
    static inline engine::Handle<AdvertisementManager> instance_;
};

}  // namespace Brevan::Kesmiro
