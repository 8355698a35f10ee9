// The energy refill indicator: counts the current 900-second period on screen and refills from the wall
// clock.
#pragma once

#include "platform/behaviour.h"
#include "platform/node_ref.h"
#include "platform/routine.h"

class ItemController;
class Node;

// Runs only while energy is below the offline cap. The refill step (updateItemOffline) runs when a bar
// is created, i.e. when a screen with a bar opens, and again whenever a period ends.
class EnergyBar : public Behaviour {
  public:
    float totalTime = 900.0f;
    float currentTime = 0.0f;  // seconds into the current period
    bool isRun = false;
    Node* fillImage = nullptr;           // carries the Image
    Ref<ItemController> itemController;  // the energy count label
    Node* txtTime = nullptr;             // carries the Text of the time left
    Node* txtFull = nullptr;             // shown instead of the time while nothing is refilling
    RoutineHandle corUpdateItem;

    void start() override;
    void update() override;

    void startBar();
    void pause() { isRun = false; }
    void continueRun() { isRun = true; }
    // Seconds left in the period, truncated.
    long getTimeRun() const { return static_cast<long>(totalTime - currentTime); }
    // Starts the bar when energy is below the cap and it is not already counting.
    void checkToStartOffline();
    // Runs the refill step now.
    void updateItem();
    void timeOut();
    // Credits the whole periods passed since "time_energy"; returns the seconds into the new period.
    float updateItemOffline();
    float getOfflineTimeOver() const;

  private:
    void showTime(bool shown);
    void redrawLabel();
};
