/// Plays an animation on its sprite and shows, in step, the same frames of a second animation on a second sprite:
/// a head that follows its body.
#pragma once

#include "classes/Common.h"

namespace halvane {

class KVAnimateInSync : public Animate {
public:
    /// Null without a first animation. The second animation and sprite may be null.
    static KVAnimateInSync* create(Animation* animation, Animation* animationToSync, Sprite* targetToSync);
    bool initWithAnimation(Animation* animation, Animation* animationToSync, Sprite* targetToSync);

    KVAnimateInSync* copy() const;
    KVAnimateInSync* reverse() const;

    Sprite* getTargetToSync() const { return targetToSync_; }
    void setTargetToSync(Sprite* sprite) { targetToSync_ = sprite; }
    Animation* getAnimationToSync() const { return animationToSync_; }
    void setAnimationToSync(Animation* animation) { animationToSync_ = animation; }

private:
    void showFrame(Sprite& sprite, std::size_t index) override;

    Weak<Sprite> targetToSync_;
    Ref<Animation> animationToSync_;
};

}  // namespace halvane
