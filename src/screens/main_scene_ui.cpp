// The main menu's walking creatures.
#include "screens/main_scene_ui.h"

#include <algorithm>
#include <cmath>

#include "platform/ease.h"
#include "platform/engine.h"
#include "screens/animal.h"

namespace {
// A little hop while walking, so the parade reads as walking rather than sliding.
class Hop : public Behaviour {
  public:
    void update() override {
        phase_ += engine().deltaTime() * 2.2f;
        node().localPosition.y = 7.0f * std::abs(std::sin(phase_ * 3.14159265f));
        node().localRotation = 5.0f * std::sin(phase_ * 3.14159265f * 2.0f);
    }

  private:
    float phase_ = 0.0f;
};
}  // namespace

std::vector<Vector3> MainPath::worldPoints() const {
    std::vector<Vector3> out;
    out.reserve(points.size());
    const Node* parent = node().parent();
    for (const Vector3& p : points) out.push_back(parent ? parent->transformPoint(p) : p);
    return out;
}

MainPath* MainPath::find(Engine& engine, const std::string& name) {
    Node* n = engine.find(name);
    return n ? n->getBehaviour<MainPath>() : nullptr;
}

Node* buildNimbit(Engine& e, Node* parent) {
    Node* n = e.createNode("Nimbit", parent);
    Node* img = e.createNode("img", n);
    Image& i = img->add<Image>();
    i.size = Vector3(64.0f, 60.0f, 0.0f);
    img->addBehaviour<Hop>();
    n->addBehaviour<Animal>();
    return n;
}

void MainSceneUI::start() {
    MainPath* path = MainPath::find(engine(), pathName);
    const std::vector<Vector3> points = path ? path->worldPoints() : std::vector<Vector3>{};
    Random& rnd = engine().random();
    for (int i = 0; i < 2 * kCreatures; i += 2) {
        Node* n = engine().instantiate(prefap_nimbit, &node());
        if (!n) return;
        // A draw of exactly 1 names a picture that does not exist: that creature walks bare.
        const int k = static_cast<int>(rnd.range(0.0f, 1.0f) * kPictures);
        Node* img = n->find("img");
        if (Image* image = img ? img->get<Image>() : n->get<Image>()) {
            image->picture = "Images/item/item" + std::to_string(k);
            image->enabled = k < kPictures;
        }
        if (Animal* a = n->getBehaviour<Animal>()) a->TimeLive = timeLive + static_cast<float>(i);
        if (!points.empty()) {
            // Unseen at the start of the path until its turn comes, then fading in as it sets out
            // and out again as it arrives.
            n->setPosition(points.front());
            Ref<Node> picture(img);
            if (img) img->get<Image>()->colour.a = 0.0f;
            engine()
                .tweens()
                .movePath(n, points, timeLive)
                .setDelay(static_cast<float>(i))
                .setEase(Ease::EaseInOutSine)
                .setOnUpdate([picture](float p) {
                    if (Node* pic = picture.get())
                        pic->get<Image>()->colour.a = std::clamp(std::min(p, 1.0f - p) * 25.0f, 0.0f, 1.0f);
                });
        }
    }
}
