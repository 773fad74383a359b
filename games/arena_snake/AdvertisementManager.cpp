/*
 * Shows one advert picture in a panel, scaled to fit its box, and turns a tap into closing the
 * panel and opening the stored address. Awake has to run before the first ShowAd: it records the
 * layout box that FitInto scales against, and later resizes change the image but not that record.
 */
#include "games/arena_snake/AdvertisementManager.h"

#include "engine/host/Host.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Brevan::Kesmiro {

void AdvertisementManager::Awake() {
    instance_ = this;
    inView = isShown = false;
    if (image) box_ = image->rectTransform()->sizeDelta();
}

void AdvertisementManager::OnDestroy() {
    // A newer instance may have taken the slot in its own Awake, so only the current holder clears
    // it.
    if (instance_.get() == this) instance_ = {};
}

void AdvertisementManager::ShowAd() { ShowAd(adImage, url); }

void AdvertisementManager::ShowAd(std::shared_ptr<AdPicture> picture, const std::string& address) {
    if (!picture) return;
    isShown = true;
    adImage = picture;
    url = address;
    if (image) {
        image->setColor(picture->colour);
        const engine::Vec2 size = FitInto(picture->width, picture->height, box_.x, box_.y);
        ResizeRect(size.x, size.y);
    }
    inView = true;
    if (parent) parent->SetActive(true);
}

engine::Vec2 AdvertisementManager::FitInto(double pictureWidth, double pictureHeight, float boxWidth, float boxHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return {0, 0};
    const double r = pictureWidth / pictureHeight;
    const double w = r * boxHeight;
    // A 200 x 100 picture in a 300 x 300 box has r = 2; full height would need a width of 600, so
    // it takes 300 x 150.
    if (w <= boxWidth) return {static_cast<float>(w), boxHeight};
    return {boxWidth, static_cast<float>(boxWidth / r)};
}

void AdvertisementManager::ResizeRect(float width, float height) {
    if (image) image->rectTransform()->setSizeDelta({width, height});
}

void AdvertisementManager::CloseAd() {
    inView = false;
    if (parent) parent->SetActive(false);
}

void AdvertisementManager::OnAdTapped() {
    if (!inView) return;
    CloseAd();
    OpenUrl(url);
}

void AdvertisementManager::OpenUrl(const std::string& address) { engine::host::OpenLink(address); }

}  // namespace Brevan::Kesmiro
