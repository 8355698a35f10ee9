// Persisting objects.
#include "screens/dont_destroy.h"

#include "persistence/custom_debug.h"
#include "platform/engine.h"

void DontDestroy::awake() {
    const std::string& name = node().name;
    if (collection.count(name)) {
        // A scene built again brings its copy along; the one from the first visit stays.
        node().setActive(false);
        node().destroy();
        CustomDebug::Log("Destroy awake because repeat object " + name);
        return;
    }
    collection[name] = 1;
    engine().dontDestroyOnLoad(&node());
    CustomDebug::Log("Dont destroy awake");
}
