#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

std::size_t liveObjects = 0;

// Never destroyed: the Refs of static objects still let go while the process exits.
std::vector<Object*>& unreferenced() {
    static auto* objects = new std::vector<Object*>();
    return *objects;
}

}  // namespace

Object::Object() {
    ++liveObjects;
}

Object::~Object() {
    if (alive_) *alive_ = false;
    --liveObjects;
}

void Object::queueForCollection() {
    if (!collectable_ || queued_) return;
    queued_ = true;
    unreferenced().push_back(this);
}

const std::shared_ptr<bool>& Object::aliveFlag() {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

void Object::collectGarbage() {
    // A destructor lets go of further objects, which join the end of the list.
    auto& objects = unreferenced();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Object* object = objects[i];
        if (object->references_ > 0) {
            object->queued_ = false;
            continue;
        }
        if (object->alive_) *object->alive_ = false;
        delete object;
    }
    objects.clear();
}

std::size_t Object::liveCount() {
    return liveObjects;
}

}  // namespace engine
