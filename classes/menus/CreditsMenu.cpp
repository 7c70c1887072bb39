/*
 * Builds the credits as one tall node in a scroll view and lets it roll upwards. The add methods
 * collect items in items_ from top to bottom, each with the gap below it kept as its user value;
 * layOutItems then stacks them from the bottom up. Adding has to be finished before that call,
 * since a later item would not reach the list. From then on update moves the offset and starts
 * over at the top.
 */
#include "classes/menus/CreditsMenu.h"

#include "classes/menus/MenuWidgets.h"

namespace halvane {

namespace {

constexpr float kScrollSpeed = 0.1f;  // window heights a second
constexpr float kMinimumListHeight = 500;
constexpr Point kItemAnchor{0.5f, 0.9f};

// Design units.
constexpr float kLeadIn = 300;
constexpr float kLineGap = 2;
constexpr float kEntryGap = 10;
constexpr float kSectionGap = 28;
constexpr float kEmblemGap = 18;
// The list ends this far above the middle of the window, in window heights and design units.
constexpr float kTailWindowHeights = 0.5f;
constexpr float kTailMargin = 20;

constexpr Color kRoleColor{99, 198, 247};

/// An item tagged kFirstEmblemTag + i has the i-th emblem beside it.
constexpr int kFirstEmblemTag = 1001;
// The values index kEmblems, so both keep one order: kTactical is 2, its heading is tagged 1003,
// and addEmblemBeside turns that back into 2 for token_tac_1.png.
enum Emblem { kEngineering, kScience, kTactical };
constexpr std::array kEmblems{"token_eng_1.png", "token_sci_1.png", "token_tac_1.png"};

struct Credit {
    const char* role;
    const char* names;
};
struct Section {
    const char* heading;
    Emblem emblem;
    std::vector<Credit> credits;
};
const Section kSections[] = {
    {"On the Bridge", kTactical, {{"Published by", "Brightkeel"}, {"Design, code, art and music", "9pebbles"}}},
    {"In the Engine Room",
     kEngineering,
     {{"Window, input and sound", "SDL2\nSDL2_image\nSDL2_ttf\nSDL2_mixer"},
      {"Drawing", "OpenGL ES"},
      {"Maps and saved games", "pugixml\nzlib"},
      {"Text and command lines", "fmt\nutfcpp\nCLI11"}}},
    {"In the Lab",
     kScience,
     {{"Baking the pictures and sounds", "yaml-cpp\nstb\nlibsndfile\nGLM"},
      {"Finding what we broke", "GoogleTest\nGoogle Benchmark"}}},
};

// The item must already have its parent and position, since the emblem joins the same parent, left
// of the item's box. Tags outside 1001 to 1003 get no emblem.
void addEmblemBeside(const Node& item) {
    const int emblem = item.getTag() - kFirstEmblemTag;
    if (emblem < 0 || emblem >= static_cast<int>(kEmblems.size())) return;
    const Rect box = item.boundingBox();
    addPicture(item.getParent(), kEmblems[static_cast<std::size_t>(emblem)],
               {box.minX() - kEmblemGap * largeFactor(), box.center().y}, largeScale() / 2);
}

}  // namespace

bool CreditsMenu::init() {
    if (!LayoutScreen::init()) return false;
    addChild(readLayout("CreditsMenu", CreditsMenuLoader::loader()));

    addItemWithString("", kLeadIn * largeScale(), 10);
    addCredits();
    addItemWithString("", kTailWindowHeights * winSize().height / largeFactor() + kTailMargin, 10);

    scrollView_ = ScrollView::create(winSize(), layOutItems());
    scrollView_->setContentOffset({0, topOffset()});
    addChild(scrollView_);

    showAccept(false);
    update(0);
    scheduleUpdate();
    return true;
}

void CreditsMenu::addCredits() {
    const float unit = largeScale();
    addItemWithPicture("credits_hv_logo.png", kSectionGap * unit, 1);
    for (const Section& section : kSections) {
        addItemWithString(section.heading, kEntryGap * unit, 20, menu_colors::kHighlight)
            ->setTag(kFirstEmblemTag + section.emblem);
        for (const Credit& credit : section.credits) {
            addItemWithString(credit.role, kLineGap * unit, 10, kRoleColor);
            addItemWithString(credit.names, kEntryGap * unit, 20);
        }
        addItemWithString("", kSectionGap * unit, 10);
    }
    // Here 50 is the height of the label's box, not a gap as in addItemWithString; the item itself
    // gets a gap of 0.
    addItemWithStringTTF("With thanks to everyone who builds and shares these libraries.", 50, 10);
    addItemWithString("Thank you for flying", 0, 30, menu_colors::kHighlight);
}

Node* CreditsMenu::addItem(Node* item, float spacing) {
    item->setAnchorPoint(kItemAnchor);
    item->setUserValue(spacing);
    items_.emplace_back(item);
    return item;
}

Node* CreditsMenu::addItemWithString(const std::string& text, float spacing, int size, Color color) {
    const char* font = size >= 30 ? fonts::kLarge : (size >= 20 ? fonts::kMedium : fonts::kSmall);
    Label* label = BitmapLabel::create(text, font, winSize().width, TextAlignment::Center);
    label->setColor(color);
    label->setScale(largeScale());
    return addItem(label, spacing);
}

Node* CreditsMenu::addItemWithStringTTF(const std::string& text, float height, const std::string& font, float size,
                                        Color color) {
    auto* label = TrueTypeLabel::create(text, font, size * largeFactor(), {winSize().width, height * largeScale()});
    label->setColor(color);
    // The pixel face is sharp only at multiples of 10.
    label->setAntiAliased(std::fmod(size, 10.0f) > 0.1f);
    return addItem(label, 0);
}

void CreditsMenu::addItemWithPicture(const std::string& name, float spacing, float scale) {
    // Made without a parent, as layOutItems adds it to the list; a null picture is left out of the
    // credits.
    if (Sprite* picture = addPicture(nullptr, name, {}, scale * largeScale())) addItem(picture, spacing);
}

Node* CreditsMenu::layOutItems() const {
    Node* list = Node::create();
    float y = 0;
    for (auto entry = items_.rbegin(); entry != items_.rend(); ++entry) {
        Node* item = *entry;
        // y counts up from the list's bottom, so an item's height and the gap below it are both
        // added before it is placed.
        y += item->boundingBox().size.height + item->getUserValue().asFloat() / contentScale();
        item->setPosition({winCenter().x, y});
        list->addChild(item);
        addEmblemBeside(*item);
    }
    list->setContentSize({winSize().width, std::max(y, kMinimumListHeight)});
    return list;
}

// The offset that puts the list's top at the window's top: -1360 for a window 640 high and a list
// of 2000.
float CreditsMenu::topOffset() const {
    return winSize().height - scrollView_->getContainer()->getContentSize().height;
}

void CreditsMenu::update(float dt) {
    if (scrollView_->isDragging()) return;
    // The carried remainder keeps slow rolling alive. A window 240 high at 60 frames a second
    // moves 0.4 a frame, which would round to 0 every time; with the carry the second frame
    // reaches 0.8, shows 1 and keeps -0.2.
    float y = scrollView_->getContentOffset().y + roundedAway_ + kScrollSpeed * winSize().height * dt;
    // The jump comes when the list's bottom passes the window's middle. In a window 640 high, a
    // list of 2000 rolls from -1360 to 320, at 64 a second about 26 seconds.
    if (y > winCenter().y) y = topOffset();
    scrollView_->setContentOffset({0, std::round(y)});
    roundedAway_ = y - std::round(y);
}

void CreditsMenu::decline(Node* sender) {
    HVLayer::decline(sender);
    dismiss();
}

}  // namespace halvane
