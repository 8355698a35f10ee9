// Item counts over Save's count keys, the spend rule with its shop fallback, and the count labels.
#include "play/item_controller.h"

#include <algorithm>
#include <string>

#include "persistence/game_calls.h"
#include "persistence/game_config.h"
#include "persistence/save.h"
#include "persistence/stored_count.h"
#include "platform/node.h"
#include "play/energy_bar.h"
#include "play/game_static.h"

namespace {
using ItemType = ItemController::ItemType;

int typeNumber(ItemType type) {
    return static_cast<int>(type);
}

void add(ItemType type, int n) {
    Save::setItemCount(typeNumber(type), saturatingAdd(Save::getItemCount(typeNumber(type)), n));
}

bool spend(ItemType type, void (*setter)(int)) {
    int count = Save::getItemCount(typeNumber(type));
    if (count < 1) {
        gameCalls().openItemShop();
        gameCalls().itemNotice(ItemController::kNotEnoughItem, ItemController::kToastSeconds);
        return false;
    }
    setter(count - 1);
    return true;
}
}  // namespace

int ItemController::getCount(ItemType type) {
    return Save::getItemCount(typeNumber(type));
}

int ItemController::getNumHintItem() {
    return getCount(ItemType::hint);
}
int ItemController::getNumRandomItem() {
    return getCount(ItemType::random);
}
int ItemController::getMagicWandItem() {
    return getCount(ItemType::magicWand);
}
int ItemController::getNumEnergyItem() {
    return getCount(ItemType::energy);
}

void ItemController::setHintItem(int n) {
    GameStatic::currentHint = n;
    Save::setItemCount(typeNumber(ItemType::hint), n);
}
void ItemController::setRandomItem(int n) {
    GameStatic::currentRandom = n;
    Save::setItemCount(typeNumber(ItemType::random), n);
}
void ItemController::setMagicWandItem(int n) {
    GameStatic::currentMagicWand = n;
    Save::setItemCount(typeNumber(ItemType::magicWand), n);
}
void ItemController::setEnergyItem(int n) {
    Save::setItemCount(typeNumber(ItemType::energy), n);
}

void ItemController::addHintItem(int n) {
    add(ItemType::hint, n);
}
void ItemController::addRandomItem(int n) {
    add(ItemType::random, n);
}
void ItemController::addMagicWandItem(int n) {
    add(ItemType::magicWand, n);
}
void ItemController::addEnergyItem(int n) {
    add(ItemType::energy, n);
}

bool ItemController::addEnergyItem() {
    int count = getNumEnergyItem();
    if (count >= GameConfig::max_energy_offline) return false;
    // Written past Save's setter on purpose: a refill tick is not a change the labels must chase.
    Save::store().setInt(Save::itemKey(typeNumber(ItemType::energy)), count + 1);
    Save::store().flush();
    return true;
}

bool ItemController::useHintItem() {
    return spend(ItemType::hint, &setHintItem);
}
bool ItemController::useRandomItem() {
    return spend(ItemType::random, &setRandomItem);
}
bool ItemController::useMagicWandItem() {
    return spend(ItemType::magicWand, &setMagicWandItem);
}

void ItemController::awake() {
    redraw();
}

void ItemController::start() {
    // The builder may have changed the type after creation.
    redraw();
}

void ItemController::update() {
    if (_updateVersion < updateVersion) redraw();
}

void ItemController::redraw() {
    updateItemUI();
    // Copied after the read: a first read creates the count and bumps the counter itself.
    _updateVersion = updateVersion;
}

void ItemController::updateItemUI() {
    Text* label = node().get<Text>();
    if (!label) return;
    label->text = std::to_string(getCount(itemType));
}

bool ItemController::useEnergyItem() {
    // A copy: a callback may add or drop listeners while they are being told.
    const auto listeners = OnEventUseEnergy;
    for (const auto& callback : listeners)
        if (callback) callback();
    int energy = getNumEnergyItem();
    if (energy < 1) {
        gameCalls().itemNotice(kNotEnoughEnergy, kToastSeconds);
        return false;
    }
    updateTimeEnergy = true;
    Save::setEnergyItem(energy - 1);
    if (EnergyBar* bar = GameStatic::energyBar.get())
        if (energy - 1 < GameConfig::max_energy_offline) bar->checkToStartOffline();
    return true;
}
