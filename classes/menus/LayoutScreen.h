/// A screen or overlay whose nodes come from a layout file. Its initialiser names what it binds, then reads the file:
///
///     if (!LayoutScreen::init()) return false;
///     addCoveringBackground(this);
///     bindMembers({{"titleLabel", titleLabel_}, {"easyMenuItem", easyItem_}});
///     bindSelectors({{"easy:", [this] { choose(kDifficultyEasy); }}});
///     addCentered(readLayout("DifficultyMenu", DifficultyMenuLoader::loader()));
///     labelMenuItem(easyItem_, "Normal");
///
/// Besides the reader's own factors, a layout may scale by "large", "exact", "ui", "fullWidth", and "cover", the
/// whole number at which a 480 x 320 picture covers the window. "grow" takes a panel scaled by "large" up to "exact".
#pragma once

#include "classes/layers/HVLayer.h"

namespace halvane {

/// The companion through which a layout makes a screen: `using MainMenuLoader = ScreenLoader<MainMenu>;`
template <class Screen>
struct ScreenLoader {
    static NodeLoader loader() {
        return []() -> Node* { return Screen::create(); };
    }
};

/// A reader that knows the device profile's scale factors.
LayoutReader makeLayoutReader();

class LayoutScreen : public HVLayer, public LayoutOwner {
public:
    bool assignMember(const std::string& name, Node* node) override;
    MenuCallback resolveMenuSelector(const std::string& name) override;

    /// A name in the layout, and the field of this screen that takes its node. A binding that fails is logged with
    /// the source file and line that bound the member: a helper that binds for a screen passes on its caller's.
    struct Member {
        template <class T>
        Member(std::string memberName, Ref<T>& field, const char* sourceFile = __builtin_FILE(),
               int sourceLine = __builtin_LINE())
            : name(std::move(memberName)),
              assign([&field](Node* node) { return (field = dynamic_cast<T*>(node)) != nullptr; }),
              file(sourceFile),
              line(sourceLine) {}

        std::string name;
        std::function<bool(Node*)> assign;
        const char* file;
        int line;
    };
    struct Selector {
        std::string name;
        MenuCallback callback;
    };

    // Both add to what is bound already.
    void bindMembers(std::initializer_list<Member> members);
    void bindSelectors(std::initializer_list<Selector> selectors);

protected:
    /// Reads "<className>.ccbi" and answers its root, or null. A member that the file gives a node of the wrong type,
    /// or none, is logged and stays null; one that the file never names just stays null.
    Node* readLayout(const std::string& className, NodeLoader loader);
    /// Adds a root at the window's centre and hands it back. Null is ignored.
    Node* addCentered(Node* root, int zOrder = 0);
    /// Those of the layout; null before it is read.
    LayoutTimelines* getTimelines() const { return timelines_; }

private:
    std::vector<Member> members_;
    std::vector<Selector> selectors_;
    Ref<LayoutTimelines> timelines_;
};

}  // namespace halvane
