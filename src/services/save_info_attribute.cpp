// SaveInfoAttribute: the stored value read as digits or as a string; an absent key keeps the text.
#include "services/save_info_attribute.h"

#include "persistence/custom_debug.h"
#include "persistence/save.h"
#include "platform/node.h"
#include "platform/text.h"

void SaveInfoAttribute::update() {
    if (updateVersion >= version) return;
    updateVersion = version;
    PreferenceStore& s = Save::store();
    if (attribueName.empty() || !s.hasKey(attribueName)) return;
    const std::string value =
        type == Type::number ? std::to_string(s.getInt(attribueName, 0)) : s.getString(attribueName, "");
    if (!value.empty() && text)
        if (Text* t = text->get<Text>()) t->text = value;
    CustomDebug::Log("Save attr " + attribueName + value);
}
