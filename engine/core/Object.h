/// Reference counting: the base of everything the scene graph and the game share, and the two pointers to it.
///
/// An object that loses its last Ref is destroyed at the end of the frame, never in mid-call. Ref<T> and Weak<T>
/// may be declared, copied and read with an incomplete T; only making one from a plain pointer needs the class.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Destroys every object that no Ref holds. The director calls it between frames.
    static void collectGarbage();
    /// How many objects exist, for leak checks.
    static std::size_t liveCount();

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Weak;
    template <class T, class... Args>
    friend T* make(Args&&...);

    void retain() { ++references_; }
    void release() {
        if (--references_ == 0) queueForCollection();
    }
    void queueForCollection();
    const std::shared_ptr<bool>& aliveFlag();

    int references_ = 0;
    bool collectable_ = false;  // false for statics and locals, which their scope destroys
    bool queued_ = false;
    std::shared_ptr<bool> alive_;  // made for the first Weak
};

/// A new object that lives to the end of the frame unless somebody keeps it.
template <class T, class... Args>
T* make(Args&&... args) {
    T* made = new T(std::forward<Args>(args)...);
    Object* object = made;
    object->collectable_ = true;
    object->queueForCollection();
    return made;
}

/// The body of a `create`: a new object on which `init(args...)` has run, or null when that failed.
template <class T, class... Args>
T* makeInitialised(Args&&... args) {
    T* made = make<T>();
    return made->init(std::forward<Args>(args)...) ? made : nullptr;
}

/// An owning pointer. It converts to and from a plain pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : pointer_(pointer), object_(pointer) { retain(); }
    Ref(const Ref& other) : pointer_(other.pointer_), object_(other.object_) { retain(); }
    Ref(Ref&& other) noexcept
        : pointer_(std::exchange(other.pointer_, nullptr)), object_(std::exchange(other.object_, nullptr)) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() {
        if (object_) object_->release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(pointer_, other.pointer_);
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    T& operator*() const { return *pointer_; }
    operator T*() const { return pointer_; }
    void reset() { *this = nullptr; }

private:
    void retain() {
        if (object_) object_->retain();
    }

    T* pointer_ = nullptr;
    Object* object_ = nullptr;
};

/// A pointer that does not own, and reads as null once its object is gone.
/// T may be an interface (a delegate); an implementer that is no Object must outlive the pointer.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* pointer) : pointer_(pointer) {
        if (auto* object = dynamic_cast<Object*>(pointer)) alive_ = object->aliveFlag();
    }
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Weak(const Ref<U>& owner) : Weak(owner.get()) {}

    T* get() const { return !alive_ || *alive_ ? pointer_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    void reset() { *this = Weak(); }

private:
    T* pointer_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
