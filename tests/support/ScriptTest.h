/// A running game in which a test plays small scripts of its own.
#pragma once

#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/scenes/GameLayer.h"
#include "tests/support/GameTest.h"

namespace halvane {

class ScriptTest : public GameTest {
protected:
    void SetUp() override {
        layer = startGame();
        ASSERT_TRUE(layer);
        game = GameManager::sharedManager();
        missions = MissionManager::sharedManager();
        tutorial = TutorialManager::sharedManager();
        host.step();
    }

    static Value event(const char* type, std::initializer_list<Value::Entry> keys = {}) {
        const Value made = Value::dict(keys);
        made.set("type", type);
        return made;
    }
    static Value label(const char* name) { return event("label", {{"name", name}}); }
    static Value waitFor(const char* condition) { return event("waitfor", {{"condition", condition}}); }
    /// An event at which a script stays, and which `stop` then names.
    static Value stopAt(const char* name) { return waitFor(name); }
    static Value texts(const std::vector<std::string>& items) { return Value::arrayOfStrings(items); }
    static Value list(std::initializer_list<Value> items) { return Value::array(Value::Array(items)); }
    static Value choice(const char* title, const char* target) {
        return Value::dict({{"title", title}, {"goto", target}});
    }

    void run(std::initializer_list<Value> events) { missions->loadEvents(list(events)); }
    void writeMission(const std::string& id, std::initializer_list<Value> events) {
        writeAsset(id + ".plist", serializePropertyList(Value::dict({{"events", list(events)}})));
    }
    /// The condition that the script waits for, or else the type of the event that it stands at.
    std::string stop() const {
        const Value current = missions->currentEvent();
        return current["condition"].asString(current["type"].asString());
    }
    bool reaches(const std::string& name, float seconds = 1) {
        return host.waitUntil([&] { return stop() == name; }, seconds);
    }

    bool shows(const std::string& text) const { return host.findText(text).has_value(); }
    void tapText(const std::string& text) {
        const auto found = host.findText(text);
        ASSERT_TRUE(found) << text << " is not in\n" << host.dump();
        host.tap(found->box.center());
    }
    /// A tap that means no button.
    void tapScreen() { host.tap(Point(480, 400)); }

    GameLayer* layer = nullptr;
    GameManager* game = nullptr;
    MissionManager* missions = nullptr;
    TutorialManager* tutorial = nullptr;
};

}  // namespace halvane
