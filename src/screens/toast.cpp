// Toasts: the pool behind them, the template and the climb.
#include "screens/toast.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/game_static.h"

// Shows short messages on reusable nodes. showToast picks the current toast, a cached one or a new
// prefab instance, then calls show, which resets its place, sizes its plate and starts the climb.
// When the climb ends, the toast hides itself and returns to the pool.
void Toast::show(const std::string& info, float seconds) {
    infoText = info;
    Engine& e = engine();
    // An earlier climb left running would hide and pool this node while the new message is still
    // up.
    e.tweens().cancelAll(&node());
    node().localPosition = Vector3(0.0f, kStartY, 0.0f);
    if (text)
        if (Text* t = text->get<Text>()) t->text = info;
    // The plate grows with the longest line of the message.
    if (rect)
        if (Image* i = rect->get<Image>()) {
            std::size_t longest = 0, lines = 1, run = 0;
            for (char c : info) {
                if (c == '\n') {
                    ++lines;
                    run = 0;
                } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                    longest = std::max(longest, ++run);
                }
            }
            // Twenty characters on one line give 360 by 60; up to 12 characters, the minimum width
            // of 240 holds.
            i->size = Vector3(std::max(240.0f, 15.0f * longest + 60.0f), 30.0f * lines + 30.0f, 0.0f);
        }
    // The toast may be destroyed before the climb ends, so the callback checks this reference
    // first.
    Ref<Toast> self(this);
    // Real time, so a notice over a paused game still floats away.
    e.tweens()
        .moveLocal(&node(), Vector3(0.0f, kStartY + kClimb, 0.0f), seconds)
        .setEase(Ease::EaseOutQuart)
        .setIgnoreTimeScale()
        .setOnComplete([self] {
            Toast* t = self.get();
            if (!t) return;
            t->node().setActive(false);
            ToastManager::getPool().backToCache(&t->node());
        });
}

PoolGameObject& ToastManager::getPool() {
    if (!pool) pool = std::make_unique<PoolGameObject>();
    return *pool;
}

void ToastManager::reset() {
    pool.reset();
    instance.reset();
}

Node* ToastManager::container() {
    if (Node* c = GameStatic::toastPool.get()) return c;
    if (!engine) return nullptr;
    Node* canvas = engine->sceneRoot().find("Canvas");
    if (!canvas) return nullptr;
    Node* c = engine->createNode("ToastPool", canvas);
    // Remembered so that later calls return at the first line instead of making another container.
    GameStatic::toastPool = c;
    return c;
}

void ToastManager::showToast(const std::string& info, bool useLastToast, float time) {
    Node* box = container();
    if (!box) return;
    PoolGameObject& p = getPool();
    if (!useLastToast) {
        Toast* current = instance.get();
        // A repeat of a message still on screen restarts that toast; a different one takes another
        // node and lets the old one finish.
        bool same = current && current->node().activeInHierarchy() && current->infoText == info;
        if (!same) {
            Node* n = p.getInCache();
            instance = n ? n->getBehaviour<Toast>() : nullptr;
        }
    }
    // Reached empty-handed when the cache had nothing to give or no toast exists yet.
    if (!instance.get()) {
        Node* n = box->engine().instantiate(kPrefab, box);
        if (!n) return;
        instance = n->getBehaviour<Toast>();
        if (!instance.get()) return;
        p.cacheNew(n);
    }
    Toast* t = instance.get();
    t->node().setParent(box, false);
    // Last among its siblings, so the newest toast draws over older ones.
    t->node().setAsLastSibling();
    t->node().localScale = Vector3::one();
    t->node().setActive(true);
    t->show(info, time);
}

void registerToastPrefab(PrefabRegistry& prefabs) {
    prefabs.add(ToastManager::kPrefab, [](Engine& e, Node* parent) {
        UiBuilder ui{e};
        Node* n = ui.node("Toast", parent, {0.0f, Toast::kStartY, 0.0f});
        Node* rect = ui.image("rect", n, "builtin/panel", {}, {420.0f, 64.0f, 0.0f},
                              Colour::fromBytes(52, 58, 72, 225));
        Node* text = ui.text("text", n, "", {}, 26, Colour::fromBytes(248, 246, 240));
        Toast* t = n->addBehaviour<Toast>();
        t->rect = rect;
        t->text = text;
        return n;
    });
}
