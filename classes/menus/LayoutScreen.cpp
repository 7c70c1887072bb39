/*
 * Connects the nodes and callbacks that a layout file names with the fields and functions of a
 * screen. The bind calls fill two lists, and readLayout passes the screen to the reader as the
 * owner, which looks names up there through assignMember and resolveMenuSelector. Bindings
 * therefore have to be made before the layout is read.
 */
#include "classes/menus/LayoutScreen.h"

#include "classes/ScreenMetrics.h"
#include "classes/extensions/KVExtensions.h"

namespace halvane {

namespace {

/// The source file as the project names it, from "classes/" on and without its extension, wherever it was built.
std::string sourcePath(std::string_view file) {
    // The last "classes/" counts, so a parent folder of that name is cut off too:
    // "/classes/src/classes/menus/MainMenu.cpp" gives "classes/menus/MainMenu".
    const std::size_t start = file.rfind("classes/");
    if (start != std::string_view::npos) file.remove_prefix(start);
    return KVExtensions::stringByDeletingPathExtension(std::string(file));
}

void logFailedBinding(const std::string& member, const char* file, int line) {
    logError("%s function:%s line:%d", sourcePath(file), "assignMember", line);
    logDebug("[layout] no usable node for the member %s", member);
}

}  // namespace

LayoutReader makeLayoutReader() {
    LayoutReader reader;
    reader.setFactor("large", largeScale());
    reader.setFactor("exact", exactScale());
    reader.setFactor("grow", exactFactor() / largeFactor());
    reader.setFactor("ui", uiScale());
    reader.setFactor("fullWidth", fullWidthScale());
    // The axis that needs more decides, rounded up: factors of 1.2 and 1.5 give 2.
    reader.setFactor("cover", std::ceil(std::max(fullWidthFactor(), winSize().height / kDesignSize.height)));
    return reader;
}

void LayoutScreen::bindMembers(std::initializer_list<Member> members) {
    members_.insert(members_.end(), members);
}

void LayoutScreen::bindSelectors(std::initializer_list<Selector> selectors) {
    selectors_.insert(selectors_.end(), selectors);
}

bool LayoutScreen::assignMember(const std::string& name, Node* node) {
    for (const Member& member : members_) {
        if (member.name != name) continue;
        // A failed cast has already set the field to null. The name still counts as taken, and a
        // second binding of it is never reached.
        if (!member.assign(node)) logFailedBinding(name, member.file, member.line);
        return true;
    }
    return false;
}

MenuCallback LayoutScreen::resolveMenuSelector(const std::string& name) {
    for (const Selector& selector : selectors_) {
        if (selector.name == name) return selector.callback;
    }
    return {};
}

Node* LayoutScreen::readLayout(const std::string& className, NodeLoader loader) {
    LayoutReader reader = makeLayoutReader();
    reader.registerLoader(className, std::move(loader));
    Node* root = reader.readNodeGraphFromFile(className + ".ccbi", this);
    if (!root) return nullptr;

    // The reader ends with this call, so the screen keeps the timelines itself.
    timelines_ = reader.getTimelines();
    return root;
}

Node* LayoutScreen::addCentered(Node* root, int zOrder) {
    if (!root) return nullptr;
    // With the anchor ignored, the root's lower left corner would land on the window's centre.
    root->setIgnoreAnchorPointForPosition(false);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(winCenter());
    addChild(root, zOrder);
    return root;
}

}  // namespace halvane
