// AdOverlay: the house card and the rewarded video drawn by the game itself.
#include "services/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/ui_builder.h"

namespace {
const Colour kCover = Colour::fromBytes(24, 28, 40, 200);
const Colour kScreen = Colour::fromBytes(52, 60, 84, 255);
const Colour kTag = Colour::fromBytes(240, 190, 90, 255);
const Colour kSoft = Colour::fromBytes(222, 236, 230, 255);
const Colour kInk = Colour::fromBytes(60, 64, 82, 255);
const Colour kMutedInk = Colour::fromBytes(118, 124, 140, 255);
constexpr const char* kRounded = "builtin/panel";

// Five creatures of the first pack: the card shows what the game is about.
constexpr const char* kCreatures[] = {"animal (1)", "animal (4)", "animal (7)", "animal (10)", "animal (13)"};

std::string secondsLeft(float s) {
    // Rounds up so the count reaches 0 only when the time is really over: 2.1 gives "3", 0.2 gives
    // "1", and a negative rest gives "0".
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, s))));
}
}  // namespace

// Builds the node tree once and keeps pointers to the parts that change; refresh() then drives
// those from elapsed and completed. The returned pointer is good only until the overlay closes,
// because close() destroys its node.
AdOverlay* AdOverlay::open(Engine& engine, Kind kind, float seconds, std::function<void(bool)> closed) {
    UiBuilder ui{engine};
    Node* root = engine.createNode("AdOverlay", &engine.persistentRoot());
    root->add<Canvas>().sortingOrder = kCanvasOrder;
    AdOverlay* o = root->addBehaviour<AdOverlay>();
    o->kind = kind;
    o->seconds = seconds;
    o->closed_ = std::move(closed);
    // Read before the clock is stopped, otherwise close() would restore 0. If a panel already held
    // the clock at 0, that 0 is what gets remembered and put back.
    o->previousTimeScale_ = engine.timeScale();
    engine.setTimeScale(0.0);

    // Covers every window shape and takes every touch, so nothing under it reacts.
    Node* cover = ui.image("cover", root, "", {}, {4000.0f, 4000.0f, 0.0f}, kCover);
    cover->get<Image>()->raycastTarget = true;

    const bool video = kind == Kind::Video;
    Node* card =
        ui.image("card", root, "panel", {}, {760.0f, video ? 560.0f : 500.0f, 0.0f}, ui_look::kPanel);
    ui.image("tag", card, kRounded, {-300.0f, video ? 238.0f : 212.0f, 0.0f}, {104.0f, 40.0f, 0.0f}, kTag);
    ui.text("label", card->find("tag"), video ? "Video" : "Ad", {}, 22, Colour::white());

    if (!video) {
        ui.text("title", card, "Pairvale", {0.0f, 130.0f, 0.0f}, 72, kInk);
        ui.text("tagline", card, "Match the pairs. Clear the board. Breathe.", {0.0f, 66.0f, 0.0f}, 28,
                kMutedInk);
        Node* row = ui.image("tiles", card, kRounded, {0.0f, -36.0f, 0.0f}, {580.0f, 128.0f, 0.0f}, kSoft);
        for (int i = 0; i < 5; ++i) {
            // Centres run from -216 to 216 in steps of 108. Plates 92 wide leave gaps of 16 and
            // span -262 to 262, inside the row's 580.
            Node* plate = ui.image("plate", row, kRounded, {-216.0f + 108.0f * i, 0.0f, 0.0f},
                                   {92.0f, 92.0f, 0.0f}, Colour::white());
            ui.image("tile", plate, kCreatures[i], {}, {76.0f, 76.0f, 0.0f});
        }
        ui.text("offer", card, "Hundreds of calm levels, free to play", {0.0f, -148.0f, 0.0f}, 26, kInk);
        // The countdown and the close button share one spot, and refresh() shows exactly one of
        // them, depending on completed.
        o->txtCount_ =
            ui.image("count", card, "button_round", {330.0f, 200.0f, 0.0f}, {64.0f, 64.0f, 0.0f}, kMutedInk);
        ui.text("label", o->txtCount_, secondsLeft(seconds), {}, 30, Colour::white());
        o->btnClose_ = ui.iconButton(
            "btnClose", card, "icon_close", {330.0f, 200.0f, 0.0f}, [o] { o->close(); }, 64.0f);
        o->btnClose_->setActive(false);
    } else {
        ui.text("title", card, "Watch to earn your reward", {0.0f, 180.0f, 0.0f}, 34, kInk);
        Node* screen =
            ui.image("screen", card, kRounded, {0.0f, 50.0f, 0.0f}, {600.0f, 200.0f, 0.0f}, kScreen);
        // refresh() finds the creatures among this node's children by the name "tile", which keeps
        // the brand text still. Their height of 14 here is the same rest height used there.
        o->screen_ = screen;
        for (int i = 0; i < 5; ++i)
            ui.image("tile", screen, kCreatures[i], {-220.0f + 110.0f * i, 14.0f, 0.0f},
                     {80.0f, 80.0f, 0.0f});
        ui.text("brand", screen, "Pairvale", {0.0f, -70.0f, 0.0f}, 26, Colour::white());
        Node* bar = ui.image("bar", card, "bar_back", {0.0f, -76.0f, 0.0f}, {560.0f, 26.0f, 0.0f});
        o->fill_ = ui.image("fill", bar, "bar_fill", {}, {550.0f, 18.0f, 0.0f});
        o->fill_->get<Image>()->fillMethod = FillMethod::Horizontal;
        o->fill_->get<Image>()->fillAmount = 0.0f;
        o->txtCount_ = ui.text("count", card, "", {0.0f, -112.0f, 0.0f}, 24, kMutedInk);
        o->btnClose_ = ui.button(
            "btnClose", card, "Skip", {0.0f, -168.0f, 0.0f}, [o] { o->close(); }, {300.0f, 60.0f, 0.0f},
            Colour::white());
        o->txtCloseLabel_ = o->btnClose_->find("label");
    }
    // Fills in the texts and visibility now, so the first frame doesn't show an empty count.
    o->refresh();
    return o;
}

void AdOverlay::update() {
    if (isClosed) return;
    // Real time: the game clock is held at 0 while the overlay is up.
    elapsed += engine().unscaledDeltaTime();
    // Set before refresh() and the back key check, so on the frame the countdown ends the card
    // shows its close button and already accepts the back key. Once true it stays true.
    if (!completed && elapsed >= seconds) completed = true;
    refresh();
    if (canClose() && engine().input().backPressed()) close();
}

void AdOverlay::refresh() {
    const float left = seconds - elapsed;
    if (kind == Kind::FullScreen) {
        if (txtCount_) {
            txtCount_->setActive(!completed);
            if (Node* l = txtCount_->find("label")) l->get<Text>()->text = secondsLeft(left);
        }
        if (btnClose_) btnClose_->setActive(completed);
        return;
    }
    // The creatures bob along while the "video" plays.
    if (screen_) {
        int i = 0;
        for (Node* c : screen_->children())
            if (c->name == "tile") {
                // Each tile swings 12 units around 14, so between 2 and 26. The 0.9 added per
                // index makes neighbours move out of step, and completion puts them all back at
                // 14.
                c->localPosition.y = 14.0f + (completed ? 0.0f : 12.0f * std::sin(elapsed * 4.0f + i * 0.9f));
                ++i;
            }
    }
    // The small floor avoids dividing by zero for a video of no length, and the clamp absorbs the
    // last frame's overshoot. At 1.5 of 6 seconds the bar is a quarter full.
    if (fill_) fill_->get<Image>()->fillAmount = std::clamp(elapsed / std::max(seconds, 0.001f), 0.0f, 1.0f);
    if (txtCount_)
        txtCount_->get<Text>()->text = completed ? "Reward earned!" : "Reward in " + secondsLeft(left) + " s";
    if (txtCloseLabel_) txtCloseLabel_->get<Text>()->text = completed ? "Collect" : "Skip (no reward)";
}

void AdOverlay::close() {
    // The button and the back key can both lead here; the flag makes sure the callback runs once.
    if (isClosed) return;
    isClosed = true;
    // Give the clock back unless something meanwhile set it (a reward that restarts play).
    if (engine().timeScale() == 0.0f) engine().setTimeScale(previousTimeScale_);
    node().destroy();
    // Moved to a local so the overlay no longer holds the callback while it runs. A video skipped
    // at 4 of 6 seconds reports false, one closed after the end reports true.
    auto done = std::move(closed_);
    closed_ = nullptr;
    if (done) done(kind == Kind::FullScreen || completed);
}
