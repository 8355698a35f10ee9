// Switches its node's Button on or off from the energy count at creation.
#include "play/energy_using.h"

#include "platform/node.h"
#include "play/item_controller.h"

void EnergyUsing::awake() {
    if (Button* button = node().get<Button>()) button->interactable = ItemController::getNumEnergyItem() > 0;
}
