// InputName: an empty name keeps the box open with a notice.
#include "services/input_name.h"

#include "persistence/string_utils.h"
#include "platform/node.h"
#include "platform/text.h"
#include "play/item_controller.h"

void InputName::show() {
    node().setActive(true);
}

void InputName::hide() {
    node().setActive(false);
}

void InputName::updateName() {
    const Text* t = userName ? userName->get<Text>() : nullptr;
    if (t && !t->text.empty()) {
        hide();
        return;
    }
    if (ItemController::showToast) ItemController::showToast(StringUtils::error, kToastSeconds);
}
