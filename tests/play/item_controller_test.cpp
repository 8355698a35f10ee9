// Tests of the item counts: event keys, the spend rule and its shop fallback, labels and the change counter.
#include "play/item_controller.h"

#include <gtest/gtest.h>

#include <climits>

#include "persistence/const.h"
#include "play/energy_bar.h"
#include "play/energy_using.h"
#include "play_fixture.h"

namespace {

using ItemType = ItemController::ItemType;

// Item counts are plain integers in the store, reached through static functions of ItemController,
// while an instance of it on a text node serves as the label for one kind. The tests change counts
// through the static side, then compare the stored key, the change counter and the label text. A
// label follows the counter in its frame step, so step() is needed between a change and its text.
class ItemControllerTest : public play_test::PlayFixture {
  protected:
    Node* label(ItemType type) {
        // The text must exist before the controller is added, because the controller draws its
        // count as soon as it is created.
        Node* n = textNode("label");
        n->addBehaviour<ItemController>(type);
        return n;
    }
    // A missing key gives -999, a value no test stores, so an unwritten count cannot pass for a
    // real 0.
    int stored(const std::string& key) const { return store.getInt(key, -999); }
};

TEST_F(ItemControllerTest, EventModeCreatesItsOwnKeysWithTheStartValues) {
    struct Case {
        ItemType type;
        const char* normalKey;
        const char* eventKey;
        int start;
    };
    const Case cases[] = {
        {ItemType::hint, "num_item_type_0", "num_item_type_event_0", 5},
        {ItemType::random, "num_item_type_1", "num_item_type_event_1", 5},
        {ItemType::energy, "num_item_type_2", "num_item_type_event_2", 10},
        {ItemType::magicWand, "num_item_type_3", "num_item_type_event_3", 5},
    };
    for (const Case& c : cases) {
        // The normal count gets 42, which differs from every start value. A read that used the
        // wrong key in either mode would show up at once.
        store.setInt(c.normalKey, 42);
        GameStatic::currentMode = Const::GAME_MODE_EVENT;
        EXPECT_FALSE(store.hasKey(c.eventKey));
        EXPECT_EQ(ItemController::getCount(c.type), c.start) << c.eventKey;
        EXPECT_EQ(stored(c.eventKey), c.start) << "created on first read";
        EXPECT_EQ(stored(c.normalKey), 42) << "the normal count is left alone";
        GameStatic::currentMode = Const::GAME_MODE_NORMAL;
        EXPECT_EQ(ItemController::getCount(c.type), 42);
    }
    GameStatic::currentMode = Const::GAME_MODE_EVENT;
    // The named getters must follow the mode as getCount() does. They return the event start
    // values here although the normal keys hold 42.
    EXPECT_EQ(ItemController::getNumHintItem(), 5);
    EXPECT_EQ(ItemController::getNumRandomItem(), 5);
    EXPECT_EQ(ItemController::getNumEnergyItem(), 10);
    EXPECT_EQ(ItemController::getMagicWandItem(), 5);
}

TEST_F(ItemControllerTest, SpendingTheLastOneStoresZeroThenTheShopOpens) {
    struct Case {
        const char* what;
        void (*set)(int);
        bool (*use)();
        const char* key;
        int* runCopy;
    };
    const Case cases[] = {
        {"hint", &ItemController::setHintItem, &ItemController::useHintItem, "num_item_type_0",
         &GameStatic::currentHint},
        {"random", &ItemController::setRandomItem, &ItemController::useRandomItem, "num_item_type_1",
         &GameStatic::currentRandom},
        {"magic wand", &ItemController::setMagicWandItem, &ItemController::useMagicWandItem,
         "num_item_type_3", &GameStatic::currentMagicWand},
    };
    for (const Case& c : cases) {
        // The fixture's shop and toast records persist across the cases, so they are cleared
        // before each item is tried.
        shopOpened = 0;
        toasts.clear();
        c.set(1);
        EXPECT_EQ(*c.runCopy, 1) << c.what << ": the setter keeps the run's copy";
        EXPECT_TRUE(c.use()) << c.what;
        EXPECT_EQ(stored(c.key), 0) << c.what;
        EXPECT_EQ(*c.runCopy, 0) << c.what;
        EXPECT_EQ(shopOpened, 0) << c.what;

        // The refused spend must not write at all. An unchanged counter proves this better than
        // the stored 0, which would look the same if 0 had been written again.
        const int version = ItemController::updateVersion;
        EXPECT_FALSE(c.use()) << c.what;
        EXPECT_EQ(stored(c.key), 0) << c.what << ": never below zero";
        EXPECT_EQ(ItemController::updateVersion, version) << c.what << ": nothing written";
        EXPECT_EQ(shopOpened, 1) << c.what;
        ASSERT_EQ(toasts.size(), 1u) << c.what;
        EXPECT_EQ(toasts[0].first, "You don't have enough item!!!");
        EXPECT_FLOAT_EQ(toasts[0].second, 2.5f);
    }
}

TEST_F(ItemControllerTest, EveryCountWriteBumpsTheCounterButTheRefillTick) {
    // Both names refer to one variable, so code watching either of them sees the same changes. Two
    // counters that merely held equal values would fail this check.
    EXPECT_EQ(&ItemController::updateVersion, &ChangeCounters::itemUpdateVersion);
    struct Case {
        const char* what;
        std::function<void()> act;
        int bump;
    };
    // The cases share one store and their order matters. The first addMagicWandItem() call finds
    // no key, so it creates the count with 5 and then writes 7, which makes two bumps; the second
    // call only writes 9.
    const Case cases[] = {
        {"first read creates the count", [] { ItemController::getNumHintItem(); }, 1},
        {"second read", [] { ItemController::getNumHintItem(); }, 0},
        {"set", [] { ItemController::setRandomItem(4); }, 1},
        {"add", [] { ItemController::addMagicWandItem(2); }, 2},  // first read + write
        {"add again", [] { ItemController::addMagicWandItem(2); }, 1},
        {"set energy", [] { ItemController::setEnergyItem(1); }, 1},
        {"refill tick", [] { EXPECT_TRUE(ItemController::addEnergyItem()); }, 0},
        {"spend", [] { EXPECT_TRUE(ItemController::useRandomItem()); }, 1},
        {"change", [] { ItemController::change(); }, 1},
    };
    for (const Case& c : cases) {
        const int before = ItemController::updateVersion;
        c.act();
        EXPECT_EQ(ItemController::updateVersion - before, c.bump) << c.what;
    }
    // The totals follow from the steps: shuffles were set to 4 and one was spent, wands went 5, 7,
    // 9, and energy was set to 1 and refilled to 2 without a bump.
    EXPECT_EQ(ItemController::getNumRandomItem(), 3);
    EXPECT_EQ(ItemController::getMagicWandItem(), 9);
    EXPECT_EQ(ItemController::getNumEnergyItem(), 2);
}

TEST_F(ItemControllerTest, AddsAndTheEnergyRulesOfCapAndFloor) {
    ItemController::setHintItem(2);
    ItemController::addHintItem(3);
    ItemController::addRandomItem(-1);
    EXPECT_EQ(ItemController::getNumHintItem(), 5);
    EXPECT_EQ(ItemController::getNumRandomItem(), 4);

    struct Case {
        int energy;
        bool added;
        int after;
    };
    // The refill without an argument stops at 3. From 2 it adds one; at 3 it refuses, and a count
    // of 7 above the cap is left as it is rather than cut down.
    const Case cases[] = {{0, true, 1}, {2, true, 3}, {3, false, 3}, {7, false, 7}};
    for (const Case& c : cases) {
        ItemController::setEnergyItem(c.energy);
        EXPECT_EQ(ItemController::addEnergyItem(), c.added) << c.energy;
        EXPECT_EQ(stored("num_item_type_2"), c.after) << c.energy;
    }
    ItemController::setEnergyItem(-4);
    EXPECT_EQ(stored("num_item_type_2"), 0);
    // Writing -3 directly gets round the floor in the setter, so the getter has to apply it as
    // well. The following add starts from that 0 and gives 2, not -1.
    store.setInt("num_item_type_2", -3);
    EXPECT_EQ(ItemController::getNumEnergyItem(), 0);
    ItemController::addEnergyItem(2);
    EXPECT_EQ(ItemController::getNumEnergyItem(), 2);

    // A count at the largest int stays there.
    ItemController::setHintItem(INT_MAX);
    // Adding must stop at INT_MAX, because signed overflow is undefined behaviour and could turn a
    // huge count into a negative one.
    ItemController::addHintItem(1);
    EXPECT_EQ(ItemController::getNumHintItem(), INT_MAX);
}

TEST_F(ItemControllerTest, LabelShowsTheCurrentCountAtOnceAndFollowsChanges) {
    ItemController::setRandomItem(7);
    Node* random = label(ItemType::random);
    EXPECT_EQ(textOf(random), "7") << "drawn on creation, before any frame";
    Node* wand = label(ItemType::magicWand);
    EXPECT_EQ(textOf(wand), "5");

    ItemController::addRandomItem(3);
    EXPECT_EQ(textOf(random), "7") << "labels redraw in their frame step";
    step();
    EXPECT_EQ(textOf(random), "10");
    // The label remembers the counter value it last drew. It redraws only when that differs from
    // the current one, which is why the direct store write below stays invisible until change() is
    // called.
    EXPECT_EQ(random->getBehaviour<ItemController>()->_updateVersion, ItemController::updateVersion);

    // A count written behind the controller's back shows once anything bumps the counter.
    store.setInt("num_item_type_3", 12);
    step();
    EXPECT_EQ(textOf(wand), "5");
    ItemController::change();
    step();
    EXPECT_EQ(textOf(wand), "12");
}

TEST_F(ItemControllerTest, SpendingEnergyRefusesAtZeroWithTheToast) {
    Node* n = label(ItemType::energy);
    auto* energy = n->getBehaviour<ItemController>();
    int told = 0;
    // Listeners are told before the outcome is known, so the count of 1 goes with a refused spend.
    // A listener must not take the call as proof that energy was used.
    energy->OnEventUseEnergy.push_back([&] { ++told; });

    ItemController::setEnergyItem(0);
    EXPECT_FALSE(energy->useEnergyItem());
    EXPECT_EQ(told, 1) << "listeners hear every attempt";
    EXPECT_FALSE(ItemController::updateTimeEnergy);
    EXPECT_EQ(stored("num_item_type_2"), 0);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first, "You don't have enough energy! Please wait or go to store.");
    EXPECT_FLOAT_EQ(toasts[0].second, 2.5f);
    EXPECT_EQ(shopOpened, 0);
}

TEST_F(ItemControllerTest, SpendingEnergyFromTheCapStartsTheGameWideBar) {
    ItemController::setEnergyItem(3);
    Node* barNode = engine.createNode("EnergyBar");
    auto* bar = barNode->addBehaviour<EnergyBar>();
    // The controller reaches the bar through this static rather than through the node tree, so it
    // has to be set before energy is spent.
    GameStatic::energyBar = bar;
    step();
    ASSERT_FALSE(bar->isRun) << "at the cap nothing refills";

    Node* n = label(ItemType::energy);
    EXPECT_TRUE(n->getBehaviour<ItemController>()->useEnergyItem());
    EXPECT_TRUE(ItemController::updateTimeEnergy);
    EXPECT_EQ(ItemController::getNumEnergyItem(), 2);
    // The bar starts within the spend call itself, before any frame is run. Going from 3 to 2
    // drops below the cap, so there is something to refill again.
    EXPECT_TRUE(bar->isRun);
    step();
    EXPECT_EQ(textOf(n), "2");
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ItemControllerTest, EnergyButtonIsUsableOnlyWithEnergyAtCreation) {
    for (int energy : {0, 1, 4}) {
        ItemController::setEnergyItem(energy);
        Node* n = engine.createNode("btn_energy");
        n->add<Button>();
        // The button has to be on the node already, because EnergyUsing decides on creation
        // whether it can be pressed.
        n->addBehaviour<EnergyUsing>();
        EXPECT_EQ(n->get<Button>()->interactable, energy > 0) << energy;
        // The count is flipped to the opposite case, 5 after 0 and 0 after a positive value. A
        // button that checked again in its frame step would change and fail the test.
        ItemController::setEnergyItem(energy == 0 ? 5 : 0);
        step();
        EXPECT_EQ(n->get<Button>()->interactable, energy > 0) << energy << ": not re-decided later";
    }
}

}  // namespace
