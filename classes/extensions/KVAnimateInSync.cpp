/*
 * Drives two sprites from one frame index. The create function allocates the action and returns it
 * only if initWithAnimation succeeds; copy and reverse go back through create, and showFrame
 * applies each index to both sprites.
 */
#include "classes/extensions/KVAnimateInSync.h"

namespace halvane {

KVAnimateInSync* KVAnimateInSync::create(Animation* animation, Animation* animationToSync, Sprite* targetToSync) {
    auto* action = make<KVAnimateInSync>();
    return action->initWithAnimation(animation, animationToSync, targetToSync) ? action : nullptr;
}

bool KVAnimateInSync::initWithAnimation(Animation* animation, Animation* animationToSync, Sprite* targetToSync) {
    if (!Animate::initWithAnimation(animation)) return false;
    animationToSync_ = animationToSync;
    targetToSync_ = targetToSync;
    return true;
}

// Both animations are copied, but the copy drives the same second sprite.
KVAnimateInSync* KVAnimateInSync::copy() const {
    return create(getAnimation()->copy(), animationToSync_ ? animationToSync_->copy() : nullptr, targetToSync_);
}

KVAnimateInSync* KVAnimateInSync::reverse() const {
    Animation* second = animationToSync_ ? animationToSync_->reversed() : nullptr;
    // The second animation takes this flag from the first, so that both agree on whether to
    // restore the original frame.
    if (second) second->setRestoreOriginalFrame(getAnimation()->getRestoreOriginalFrame());
    return create(getAnimation()->reversed(), second, targetToSync_);
}

void KVAnimateInSync::showFrame(Sprite& sprite, std::size_t index) {
    Animate::showFrame(sprite, index);
    if (!targetToSync_ || !animationToSync_) return;

    // Past the end of a shorter animation the second sprite keeps the last frame it was given.
    const auto& frames = animationToSync_->getFrames();
    if (index < frames.size() && frames[index] && frames[index]->getTexture()) {
        targetToSync_->setDisplayFrame(frames[index]);
    }
}

}  // namespace halvane
