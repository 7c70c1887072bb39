/// The credits, which roll by themselves and can be dragged.
#pragma once

#include "classes/ScreenMetrics.h"
#include "classes/menus/LayoutScreen.h"

namespace halvane {

class CreditsMenu : public LayoutScreen {
public:
    static CreditsMenu* create() { return makeInitialised<CreditsMenu>(); }
    static Scene* scene() { return sceneWithScreen(create(), kNoTag); }
    bool init() override;
    void update(float dt) override;
    void decline(Node* sender) override;

    // Each appends an item to the list. `spacing` is the gap below it, in pixels; `height` and `size` are design units.
    Node* addItemWithString(const std::string& text, float spacing, int size, Color color = kWhite);
    Node* addItemWithStringTTF(const std::string& text, float height, const std::string& font, float size,
                               Color color = kWhite);
    Node* addItemWithStringTTF(const std::string& text, float height, float size) {
        return addItemWithStringTTF(text, height, fonts::kTrueType, size);
    }
    void addItemWithPicture(const std::string& name, float spacing, float scale);

private:
    Node* addItem(Node* item, float spacing);
    void addCredits();
    Node* layOutItems() const;
    float topOffset() const;

    std::vector<Ref<Node>> items_;
    ScrollView* scrollView_ = nullptr;
    float roundedAway_ = 0;  // what the last frame's rounding took from the offset
};

using CreditsMenuLoader = ScreenLoader<CreditsMenu>;

}  // namespace halvane
