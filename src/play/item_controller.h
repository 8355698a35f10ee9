// Item counts (hint, reshuffle, energy, magic wand): the only reader and writer, and the count labels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "persistence/change_counters.h"
#include "platform/behaviour.h"

class ItemController : public Behaviour {
  public:
    enum class ItemType : int { hint = 0, random = 1, energy = 2, magicWand = 3 };

    // Grows with every count write made here, so labels know when to redraw.
    static inline int& updateVersion = ChangeCounters::itemUpdateVersion;
    // Set when an energy item is spent.
    static inline bool updateTimeEnergy = false;

    // A spend refused for want of the item opens the shop on its item tab and shows this notice
    // (GameCalls::openItemShop, GameCalls::itemNotice).
    static constexpr const char* kNotEnoughItem = "You don't have enough item!!!";
    static constexpr const char* kNotEnoughEnergy =
        "You don't have enough energy! Please wait or go to store.";
    static constexpr float kToastSeconds = 2.5f;

    // --- Counts ---
    static int getNumHintItem();
    static int getNumRandomItem();
    static int getMagicWandItem();
    static int getNumEnergyItem();
    static void setHintItem(int n);
    static void setRandomItem(int n);
    static void setMagicWandItem(int n);
    static void setEnergyItem(int n);
    static void addHintItem(int n);
    static void addRandomItem(int n);
    static void addMagicWandItem(int n);
    static void addEnergyItem(int n);
    // One energy from the refill timer, up to the offline cap; does not bump the counter.
    static bool addEnergyItem();
    // Spend one; with none left the shop opens with a toast instead.
    static bool useHintItem();
    static bool useRandomItem();
    static bool useMagicWandItem();
    static void change() { ++updateVersion; }
    static int getCount(ItemType type);

    // --- The count label of one item button ---
    explicit ItemController(ItemType type = ItemType::hint) : itemType(type) {}

    ItemType itemType;
    int _updateVersion = 0;
    // Called before an energy item is spent, whether or not there is one to spend.
    std::vector<std::function<void()>> OnEventUseEnergy;

    void awake() override;
    void start() override;
    void update() override;

    // Shows this type's count on the Text of this node.
    void updateItemUI();
    bool useEnergyItem();

  private:
    void redraw();
};
