/*
 * Builds the house ads, a full-screen card or a banner strip, and runs them while they are up. The
 * presenter picks a builder by format; the builder creates the canvas, shapes and buttons,
 * collects what must change later in Parts, and hands that to Build, which wires the buttons. From
 * then on a card's Update adds up real time, Refresh turns it into countdown, progress and texts,
 * and Fit follows the safe area; a banner needs none of the three. Close and Click report to the
 * owner through the callbacks and leave removing the ad to it.
 */
#include "game/ads/HouseAdCard.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UI.h"
#include "game/ads/HouseAdArt.h"
#include "game/localization/StringTable.h"

namespace Game {

using namespace Engine;
using namespace HouseAdArt;
using namespace HouseAdArt::Palette;

namespace {

// Cards are laid out on a portrait frame of these canvas units, scaled to fit the screen.
constexpr Vector2 kFrame{1000, 1700};
// The card sorts one above the banner and so covers it.
constexpr int kBannerOrder = 30000, kCardOrder = 30001;

// The card's words in the player's language.
std::string Tr(const char* key) { return Localization::StringTable::Translate(key); }

std::string WithCount(std::string text, int count) {
    // Only the first placeholder is replaced: "in {0} s" with 5 gives "in 5 s". A translation
    // without one comes back unchanged.
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(count));
    return text;
}

Button& MakeButton(GameObject& go) {
    auto* b = go.AddComponent<Button>();
    b->pressedColor = {0.85f, 0.85f, 0.85f, 1};
    return *b;
}

Image& Pill(const char* name, Transform& parent, Vector2 pos, Vector2 size, Color color) {
    // A radius of half the height makes the ends half circles, 30 for a height of 60.
    return Shape(name, parent, pos, size, color, ImageShape::Rounded, size.y / 2);
}

GameObject& CallToAction(Transform& parent, Vector2 pos, Vector2 size, const std::string& text, int fontSize) {
    Image& face = Pill("PlayNow", parent, pos, size, kOrange);
    // Shape turns touches off, and the label inside does not take them either, so presses on the
    // words land on this face, the object that gets the Button.
    face.raycastTarget = true;
    Label(face.transform(), {0, 0}, size, text, fontSize, kInk, true);
    return face.gameObject();
}

void Header(Transform& frame, const std::string& badge) {
    Image& b = Pill("Badge", frame, {-370, 790}, {180, 60}, kFaint);
    Label(b.transform(), {0, 0}, {180, 60}, badge, 30, {1, 1, 1, 0.85f}, true);
}

void Feature(Transform& frame, float y, Color dot, const std::string& text) {
    Shape("Dot", frame, {-330, y}, {30, 30}, dot, ImageShape::Circle);
    Label(frame, {40, y}, {680, 60}, text, 40, kMist, false, TextAnchor::MiddleLeft);
}

void Title(Transform& frame, float y, int fontSize) {
    // The dark copy, 5 to the right and 6 down, is made first so that it lies under the gold one
    // as a shadow.
    Label(frame, {5, y - 6}, {960, 180}, "VELMORA", fontSize, {0, 0, 0, 0.45f}, true);
    Label(frame, {0, y}, {960, 180}, "VELMORA", fontSize, kGold, true);
}

// Shrinks a one-line label's font until its line fits the label's width.
void FitWidth(Text& label) {
    // The line's width is taken to grow in step with the font size: a font of 28 that wants 200
    // units where 150 are free becomes 21. Rounding goes down, to no less than 1, and a line that
    // already fits is left alone.
    const float room = label.rectTransform()->rect().width;
    const float wanted = label.preferredWidth();
    if (wanted > room && wanted > 0)
        label.fontSize = std::max(1, static_cast<int>(std::floor(label.fontSize * room / wanted)));
}

}  // namespace

// What a builder hands the card to drive.
struct HouseAdCard::Parts {
    // Members stay null for pieces a format lacks: a banner fills in `action` alone, and an
    // interstitial has no status, progress or hint. Code that uses them has to check the pointer
    // or the format first.
    RectTransform* frame = nullptr;
    Button* close = nullptr;
    Button* action = nullptr;
    GameObject* countdown = nullptr;
    Text* countdownText = nullptr;
    Text* status = nullptr;
    Image* progress = nullptr;
    Image* closeFace = nullptr;
    Text* hint = nullptr;
};

// Positions are offsets from the centre of the 1000 by 1700 frame, so y runs from 850 at the top
// to -850 at the bottom. They never depend on the screen, because Fit scales and moves the frame
// as a whole.
GameObject& HouseAdCard::BuildCard(AdFormat format, const HouseAdSettings& settings, Callbacks callbacks) {
    const bool rewarded = format == AdFormat::Rewarded;
    GameObject& root = OverlayCanvas(rewarded ? "HouseAd Rewarded" : "HouseAd Interstitial", kCardOrder);
    // The dim backdrop takes every touch, so nothing under the ad reacts.
    Fill("Backdrop", root.transform()).AddComponent<Image>()->color = {0.01f, 0.02f, 0.05f, 0.93f};
    Parts parts;
    GameObject& frameObject = Node("Frame", root.transform(), {0, 0}, kFrame);
    Transform& frame = frameObject.transform();
    parts.frame = frameObject.GetComponent<RectTransform>();
    Shape("Card", frame, {0, 0}, kFrame, kNight, ImageShape::Rounded, 56);
    Image& art = Shape("Art", frame, {0, 380}, {920, 700}, {0.11f, 0.19f, 0.23f, 1}, ImageShape::Rounded, 36);
    // The rewarded card shows the yard mirrored, so the two cards do not look alike.
    Yard(art.transform(), {920, 700}, rewarded);
    Header(frame, Tr(rewarded ? "house.rewarded" : "house.ad"));

    // The close slot: a countdown ring until the card unlocks, then the close button.
    Image& slot = Shape("CloseSlot", frame, {420, 790}, {88, 88}, kFaint, ImageShape::Circle);
    // The ring and the close button share one place. Refresh decides which of them is active, so
    // both have to be created here.
    parts.countdown = &slot.gameObject();
    parts.countdownText = &Label(slot.transform(), {0, 0}, {88, 88}, "", 40, kMist, true);
    Image& closeFace = Shape("Close", frame, {420, 790}, {88, 88}, {0.93f, 0.95f, 1, 1}, ImageShape::Circle);
    closeFace.raycastTarget = true;
    Label(closeFace.transform(), {0, 2}, {88, 88}, "\u00d7", 60, kNight, true);
    parts.close = &MakeButton(closeFace.gameObject());
    parts.closeFace = &closeFace;

    if (rewarded) {
        // Left empty here: Refresh writes the first text before Build returns.
        parts.status = &Label(frame, {0, -40}, {900, 70}, "", 48, {1, 1, 1, 1}, true);
        Pill("Track", frame, {0, -120}, {820, 40}, kFaint);
        Image& bar = Pill("Progress", frame, {0, -120}, {820, 40}, kGold);
        // The bar has the size of the track beneath it and shows the share given by fillAmount,
        // which Refresh raises from 0 to 1.
        bar.type = ImageType::Filled;
        bar.fillAmount = 0;
        parts.progress = &bar;
        parts.hint = &Label(frame, {0, -190}, {900, 50}, Tr("house.rewardLost"), 34, {1, 1, 1, 0.5f});
        Title(frame, -320, 120);
        Label(frame, {0, -440}, {940, 60}, Tr("house.upgrades"), 40, kMist);
    } else {
        Title(frame, -75, 150);
        Label(frame, {0, -195}, {940, 70}, Tr("house.tagline"), 46, kMist);
        Feature(frame, -295, kGold, Tr("house.featureBlink"));
        Feature(frame, -370, kViolet, Tr("house.featureSlow"));
        Feature(frame, -445, {0.93f, 0.34f, 0.24f, 1}, Tr("house.featureBarrels"));
    }
    parts.action = &MakeButton(CallToAction(frame, {0, -610}, {680, 150}, Tr("house.playNow"), 64));
    Label(frame, {0, -770}, {900, 50}, Tr("house.footer"), 28, {1, 1, 1, 0.38f});

    // Buttons get no presses without an event system. One is added only when none is current, and
    // it lives on the ad's root, so it goes away with the ad.
    if (!EventSystem::current()) root.AddComponent<EventSystem>();
    // For a rewarded ad this is the time to watch, for an interstitial the time until the close
    // button appears.
    const float lock = rewarded ? settings.rewardedSeconds : settings.interstitialCloseDelay;
    root.AddComponent<HouseAdCard>()->Build(format, lock, std::move(callbacks), parts);
    return root;
}

GameObject& HouseAdCard::BuildBanner(const AdRequest& request, Callbacks callbacks) {
    GameObject& root = OverlayCanvas("HouseAd Banner", kBannerOrder);
    // Canvas units are density-independent units here, as the request's sizes are.
    auto* scaler = root.AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
    // One density-independent unit is one pixel at 160 dpi, so a 480 dpi screen has 3 pixels per
    // unit.
    const float perUnit = Screen::dpi() / 160;
    scaler->constantScaleFactor = perUnit;
    const Rect safe = Screen::safeArea();
    const float width = request.bannerWidth > 0 ? static_cast<float>(request.bannerWidth) : safe.width / perUnit;
    // Without a requested maximum the height is 80. Otherwise the request is kept between 32 and
    // 80: 100 gives 80, 50 stays 50 and 20 becomes 32.
    const float height =
        std::clamp(request.bannerMaxHeight > 0 ? static_cast<float>(request.bannerMaxHeight) : 80.f, 32.f, 80.f);

    Image& strip = Shape("Strip", root.transform(), {0, 0}, {width, height}, kNight);
    strip.raycastTarget = true;
    auto* rt = strip.rectTransform();
    // Anchors and pivot are at the bottom middle, so the position below is that of the strip's
    // lower edge.
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->pivot = {0.5f, 0};
    // Pixels become canvas units here. On a screen 2400 wide whose safe area starts at 120 and is
    // 2280 wide, the middle lies 120 + 1140 - 1200 = 60 pixels to the right, 20 units at 3 pixels
    // per unit.
    rt->anchoredPosition = {(safe.x + safe.width / 2 - Screen::width() / 2.f) / perUnit, safe.y / perUnit};
    Transform& t = strip.transform();
    const float left = -width / 2;
    Shape("Edge", t, {0, height / 2 - 1}, {width, 2}, kGold);
    Creature(t, {left + height * 0.62f, 0}, height * 0.56f);
    // Sizes on the strip derive from its height: at 80 the button is 128 by 44.8.
    const Vector2 play{height * 1.6f, height * 0.56f};
    GameObject& action = CallToAction(t, {width / 2 - play.x / 2 - height * 0.25f, 0}, play, Tr("house.play"),
                                      static_cast<int>(height * 0.26f));
    // The words take what is left between the creature and the button, smaller on a narrow strip.
    const float textLeft = left + height * 1.2f, textRight = width / 2 - play.x - height * 0.5f;
    // On a strip of 360 by 80 the text runs from -84 to 12, which leaves 96 units. The lower bound
    // of 1 keeps the width positive where creature and button leave no room.
    const float textWidth = std::max(textRight - textLeft, 1.f);
    const Vector2 textCentre{textLeft + textWidth / 2, 0};
    FitWidth(Label(t, textCentre + Vector2{0, height * 0.14f}, {textWidth, height * 0.45f}, "VELMORA",
                   static_cast<int>(height * 0.36f), kGold, true, TextAnchor::MiddleLeft));
    FitWidth(Label(t, textCentre + Vector2{0, -height * 0.22f}, {textWidth, height * 0.35f}, Tr("house.bannerTagline"),
                   static_cast<int>(height * 0.22f), kMist, false, TextAnchor::MiddleLeft));
    FitWidth(Label(t, {left + 26, height / 2 - 10}, {48, 14}, Tr("house.ad"), 11, {1, 1, 1, 0.6f}, true,
                   TextAnchor::MiddleLeft));

    // The game's UI keeps clear of the strip while it is up.
    Screen::SetReservedBottom(height * perUnit);
    Parts parts;
    parts.action = &MakeButton(action);
    auto* card = root.AddComponent<HouseAdCard>();
    // The whole strip is the ad: a press anywhere on it is a click.
    strip.gameObject().AddComponent<Button>()->onClick.Add(card, &HouseAdCard::Click);
    // A banner has no lock, and without a frame or countdown Refresh and Fit return at once for
    // it.
    card->Build(AdFormat::Banner, 0, std::move(callbacks), parts);
    return root;
}

void HouseAdCard::Build(AdFormat format, float lockSeconds, Callbacks callbacks, const Parts& parts) {
    format_ = format;
    // A negative setting counts as no lock at all.
    lockSeconds_ = std::max(lockSeconds, 0.f);
    callbacks_ = std::move(callbacks);
    frame_ = parts.frame;
    countdown_ = parts.countdown;
    countdownText_ = parts.countdownText;
    status_ = parts.status;
    progress_ = parts.progress;
    closeFace_ = parts.closeFace;
    hint_ = parts.hint;
    if (parts.close) {
        close_ = parts.close->gameObject().GetComponent<RectTransform>();
        parts.close->onClick.Add(this, &HouseAdCard::Close);
    }
    if (parts.action) {
        action_ = parts.action->gameObject().GetComponent<RectTransform>();
        parts.action->onClick.Add(this, &HouseAdCard::Click);
    }
    // Run once here so that the card already has its texts, buttons and place before the first
    // Update.
    Refresh();
    Fit();
}

float HouseAdCard::remainingSeconds() const { return std::max(lockSeconds_ - elapsed_, 0.f); }
RectTransform* HouseAdCard::closeButton() const { return close_.Get(); }
RectTransform* HouseAdCard::actionButton() const { return action_.Get(); }

void HouseAdCard::Close() {
    // An inactive button means an interstitial that is still locked, so such a close is refused,
    // as is one for a banner, which has no close button.
    if (closed_ || !close_ || !close_->gameObject().activeInHierarchy()) return;
    closed_ = true;  // a second event system in a newly loaded scene may deliver the same press again
    // Copied: the owner detaches this card while it hears the close.
    if (auto closed = callbacks_.closed) closed(earned());
}

void HouseAdCard::Click() {
    // Clicks may be reported several times while the ad is up, but not after it closed.
    if (closed_) return;
    if (auto clicked = callbacks_.clicked) clicked();
}

void HouseAdCard::OnDestroy() {
    // Gives back the space that BuildBanner reserved at the bottom; full-screen cards reserve
    // none.
    if (format_ == AdFormat::Banner) Screen::SetReservedBottom(0);
}

void HouseAdCard::Update() {
    // The ad stands still while nobody can watch it.
    if (format_ == AdFormat::Banner || !Application::isFocused()) return;
    // Unscaled, because game time is held at zero while a full-screen ad is up and a scaled clock
    // would never unlock the card.
    elapsed_ += Time::unscaledDeltaTime();
    Refresh();
    Fit();
}

void HouseAdCard::Refresh() {
    if (format_ == AdFormat::Banner) return;
    const float left = remainingSeconds();
    // Rounded up, so 1.8 s left reads 2, and 0 appears exactly when the lock has run out.
    const int seconds = static_cast<int>(std::ceil(left));
    if (format_ == AdFormat::Interstitial) {
        // Exactly one of the two is active at any moment.
        close_->gameObject().SetActive(left <= 0);
        countdown_->SetActive(left > 0);
    } else {
        // Without a lock the bar is full from the start, which also avoids dividing by zero.
        progress_->fillAmount = lockSeconds_ > 0 ? std::min(elapsed_ / lockSeconds_, 1.f) : 1;
        // A rewarded card counts in its status line instead. Its close button is not switched off,
        // so the player can leave early.
        countdown_->SetActive(false);
    }
    if (seconds == shownSeconds_) return;  // texts change once a second, not every frame
    shownSeconds_ = seconds;
    if (format_ == AdFormat::Interstitial) {
        countdownText_->SetText(fmt::format("{}", seconds));
    } else if (seconds > 0) {
        status_->SetText(WithCount(Tr("house.rewardIn"), seconds));
    } else {
        // Runs once, when the count reaches 0: from then on the seconds no longer change and the
        // test above returns.
        status_->SetText(Tr("house.rewardUnlocked"));
        hint_->SetText(Tr("house.thanks"));
        closeFace_->color = kGold;
    }
}

void HouseAdCard::Fit() {
    const Rect safe = Screen::safeArea();
    // Called every frame, but works only when the safe area has changed, as after a rotation.
    if (!frame_ || safe == fitted_) return;
    fitted_ = safe;
    // The card fills most of the safe area, centred in it.
    const float scale = std::min(safe.width * 0.94f / kFrame.x, safe.height * 0.94f / kFrame.y);
    // The smaller ratio wins, so the frame fits both ways: a safe area of 1080 by 2340 gives 1.015
    // for the width and 1.294 for the height, and 1.015 is used.
    frame_->transform().SetLocalScale({scale, scale, 1});
    // The position counts from the middle of the screen, hence the half screen taken off. It is in
    // pixels, as this canvas has no scaler.
    frame_->anchoredPosition = safe.center() - Vector2{Screen::width() / 2.f, Screen::height() / 2.f};
}

GameObject& HouseAdCardPresenter::Present(const AdRequest& request, const HouseAdSettings& settings,
                                          Callbacks callbacks) {
    // Settings matter to full-screen cards alone; a banner takes its measures from the request.
    return request.format == AdFormat::Banner ? HouseAdCard::BuildBanner(request, std::move(callbacks))
                                              : HouseAdCard::BuildCard(request.format, settings, std::move(callbacks));
}

void HouseAdCardPresenter::Detach(GameObject& root) {
    if (auto* card = root.GetComponent<HouseAdCard>()) card->Detach();
}

// Ownership of the presenter passes to the service.
void InstallHouseAdCards() { HouseAdService::InstallPresenter(std::make_unique<HouseAdCardPresenter>()); }

}  // namespace Game
