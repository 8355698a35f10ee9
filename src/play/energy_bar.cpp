// Energy refill over wall-clock seconds kept in "time_energy", and the bar that shows the period.
#include "play/energy_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "persistence/common_function.h"
#include "persistence/game_config.h"
#include "persistence/key_table.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "play/item_controller.h"

namespace {
std::int64_t nowSeconds(Engine& engine) {
    return engine.wallClock().nowUtcSeconds();
}

// The moment of the last refill in whole seconds; absent means "now". A moment in the future (the
// clock was set back, or the value is nonsense) counts as now too, so the next period starts at once
// instead of waiting for the clock to catch up; one before 1970 counts as 1970.
std::int64_t lastRefill(std::int64_t now) {
    double stored = Save::store().getDouble(Keys::time_energy.name, static_cast<double>(now));
    if (!std::isfinite(stored) || stored > static_cast<double>(now)) return now;
    if (stored < 0.0) return 0;
    return static_cast<std::int64_t>(stored);
}

// A wall clock set back before the last refill counts as no time passed, never as lost energy.
std::int64_t secondsSince(std::int64_t now, std::int64_t last) {
    return std::max<std::int64_t>(0, now - last);
}
}  // namespace

void EnergyBar::start() {
    updateItemOffline();
    if (!isRun) startBar();
}

void EnergyBar::startBar() {
    totalTime = static_cast<float>(GameConfig::time_energy_recover);
    bool below = ItemController::getNumEnergyItem() < GameConfig::max_energy_offline;
    isRun = below;
    showTime(below);
    currentTime = getOfflineTimeOver();
    corUpdateItem.stop();
}

void EnergyBar::checkToStartOffline() {
    if (isRun || ItemController::getNumEnergyItem() >= GameConfig::max_energy_offline) return;
    startBar();
}

void EnergyBar::update() {
    if (!isRun) return;
    currentTime += engine().smoothDeltaTime();
    if (fillImage)
        if (Image* img = fillImage->get<Image>()) img->fillAmount = currentTime / totalTime;
    if (txtTime)
        if (Text* t = txtTime->get<Text>())
            t->text = CommonFunction::getTimeFromSecond(static_cast<int>(totalTime - currentTime));
    if (currentTime >= totalTime) timeOut();
}

void EnergyBar::timeOut() {
    showTime(false);
    isRun = false;
    currentTime = getOfflineTimeOver();
    redrawLabel();
    // The period is over: credit it, and count the next one while still below the cap.
    updateItem();
}

void EnergyBar::updateItem() {
    updateItemOffline();
}

float EnergyBar::getOfflineTimeOver() const {
    std::int64_t now = nowSeconds(engine());
    return static_cast<float>(secondsSince(now, lastRefill(now)) % GameConfig::time_energy_recover);
}

float EnergyBar::updateItemOffline() {
    const int period = GameConfig::time_energy_recover;
    const int cap = GameConfig::max_energy_offline;
    std::int64_t now = nowSeconds(engine());
    std::int64_t last = lastRefill(now);
    std::int64_t passed = secondsSince(now, last);
    std::int64_t n = passed / period;

    int energy = ItemController::getNumEnergyItem();
    if (energy + n < cap)
        ItemController::setEnergyItem(energy + static_cast<int>(n));
    else if (energy < cap)
        ItemController::setEnergyItem(cap);
    // Whole seconds fit a double exactly; the store keeps them at full precision.
    Save::store().setFloat(Keys::time_energy.name, static_cast<double>(last + n * period));
    Save::store().flush();

    if (ItemController::getNumEnergyItem() < cap) startBar();
    redrawLabel();
    return static_cast<float>(passed - n * period);
}

void EnergyBar::showTime(bool shown) {
    if (txtTime) txtTime->setActive(shown);
    if (txtFull) txtFull->setActive(!shown);
    // A bar at rest is a full one.
    if (!shown && fillImage)
        if (Image* img = fillImage->get<Image>()) img->fillAmount = 1.0f;
}

void EnergyBar::redrawLabel() {
    if (ItemController* label = itemController.get()) label->updateItemUI();
}
