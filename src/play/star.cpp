// Shows exactly one of the two star pictures.
#include "play/star.h"

#include "platform/node.h"

void Star::SetActive(bool isOn) {
    if (on) on->setActive(isOn);
    if (off) off->setActive(!isOn);
}
