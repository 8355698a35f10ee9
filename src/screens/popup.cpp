// Popup: open and close with the panel clips, the cover hidden a moment after closing starts.
#include "screens/popup.h"

#include <algorithm>

#include "platform/engine.h"
#include "play/play_seams.h"
#include "screens/shop.h"

namespace {
void scaleTo(Node& n, float s) {
    n.localScale = Vector3(s, s, 1.0f);
}
}  // namespace

void Popup::awake() {
    addClips(animated().add<Animator>());
}

Node& Popup::animated() const {
    // The cover carries the clips so that whatever stands on it (the panel and anything placed
    // beside it) pops together; the dim itself looks the same at any scale.
    Node* c = cover();
    return c ? *c : node();
}

void Popup::addClips(Animator& a) {
    a.useUnscaledTime = true;
    if (!a.hasClip("showpause"))
        a.addClip({"showpause", 0.25f, false, [](Node& n, float t) {
                       // A small overshoot, then settle at full size.
                       float back = 1.0f + 2.2f * (t - 1.0f) * (t - 1.0f) * (t - 1.0f) +
                                    1.2f * (t - 1.0f) * (t - 1.0f);
                       scaleTo(n, 0.8f + 0.2f * back);
                   }});
    if (!a.hasClip("hidepause"))
        a.addClip({"hidepause", kHideDelay, false,
                   [](Node& n, float t) { scaleTo(n, 1.0f - 0.15f * std::clamp(t, 0.0f, 1.0f)); }});
}

Node* Popup::cover() const {
    return node().parent();
}

void Popup::showPopup() {
    // A close still under way would otherwise take down the panel just opened.
    pendingHide_.stop();
    if (Node* c = cover()) c->setActive(true);
    node().setActive(true);
    if (Animator* a = animated().get<Animator>()) a->play("showpause");
    show = true;
}

void Popup::hidePopup() {
    PlaySeams::buttonClick(engine().audio());
    hideQuietly();
}

void Popup::hideQuietly() {
    if (Animator* a = animated().get<Animator>()) a->play("hidepause");
    pendingHide_.stop();
    // Owned by the cover: the panel's own routines stop when it is switched off.
    if (Node* c = cover()) pendingHide_ = engine().start(c, [this]() -> Routine { return hideLater(); });
    show = false;
}

Routine Popup::hideLater() {
    co_await WaitRealtime{kHideDelay};
    hideParent();
}

void Popup::hideParent() {
    if (Node* c = cover()) c->setActive(false);
}

void Popup::ButtonAddCoin() {
    PlaySeams::buttonClick(engine().audio());
    showPopup();
    if (auto* shop = node().getBehaviour<StoreController2>()) shop->selectCoinTab();
}

void Popup::ButtonShopItem() {
    PlaySeams::buttonClick(engine().audio());
    showPopup();
    if (auto* shop = node().getBehaviour<StoreController2>()) shop->selectBoosterTab();
}
