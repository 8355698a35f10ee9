// The energy counter of the main menu's top bar.
#include "screens/menu_energy_bar.h"

#include "platform/ui_builder.h"
#include "play/energy_bar.h"
#include "play/game_static.h"
#include "play/item_controller.h"

EnergyBar* buildMenuEnergyBar(UiBuilder& ui, Node* parent, Vector3 at) {
    // The coin counter's light plate, so the two read as one bar of what the player holds.
    Node* plate = ui.image("EnergyBar", parent, "builtin/panel", at, {230.0f, 40.0f, 0.0f},
                           Colour::fromBytes(250, 247, 240, 235));
    ui.image("icon", plate, "icon_energy", {-92.0f, 0.0f, 0.0f}, {34.0f, 34.0f, 0.0f});
    Node* count = ui.text("numEnergy", plate, "0", {-58.0f, 0.0f, 0.0f}, 26);
    ItemController* label = count->addBehaviour<ItemController>(ItemController::ItemType::energy);

    // The period fills the bar; the time left, or "Full", sits on it.
    Node* back = ui.image("bar", plate, "bar_back", {38.0f, 0.0f, 0.0f}, {134.0f, 28.0f, 0.0f});
    Node* fill = ui.image("fill", back, "bar_fill", {}, {128.0f, 22.0f, 0.0f});
    fill->get<Image>()->fillMethod = FillMethod::Horizontal;
    Node* time = ui.text("txtTime", back, "", {}, 18, Colour::fromBytes(60, 64, 82, 255));
    Node* full = ui.text("txtFull", back, "Full", {}, 18, Colour::fromBytes(60, 64, 82, 255));
    time->setActive(false);

    EnergyBar* bar = plate->addBehaviour<EnergyBar>();
    bar->fillImage = fill;
    bar->txtTime = time;
    bar->txtFull = full;
    bar->itemController = label;
    GameStatic::energyBar = bar;
    GameStatic::itemEnergy = label;
    return bar;
}
