#pragma once
// Base of everything a scene owns (objects, components). Each Object takes a slot in a global handle
// table; destroying it bumps the slot's generation, so every Ref<T> to it reads null from then on.
#include <cstdint>
#include <type_traits>

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t handleIndex() const { return index_; }
    std::uint32_t handleGeneration() const { return generation_; }
    static bool IsAlive(std::uint32_t index, std::uint32_t generation);
    // Moves on whenever any Object is created or destroyed (lets caches of raw pointers tell when
    // they may be stale).
    static std::uint64_t lifeChanges() { return lifeChanges_; }

private:
    std::uint32_t index_;
    std::uint32_t generation_;
    static inline std::uint64_t lifeChanges_ = 0;
};

// Marks a class that others derive from, so the registry chains every registered subclass to it without
// the subclass declaring anything: operations, fields and type matches of the base reach them all. The
// nearest marked ancestor wins (overload ranking of pointer conversions, through hidden friends).
#define NF_REGISTRY_BASE(B)                                  \
    template <class Derived>                                 \
        requires(!std::is_same_v<Derived, B>)                \
    friend B* RegistryBaseOf(Derived*, B*) { return nullptr; }

// Weak, generation-checked handle. Holds across frames; get() is null once the target is destroyed.
// Works for interfaces too, as long as the pointee is (also) an Object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    void reset(T* p = nullptr) {
        ptr_ = p;
        if (!p) return;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = static_cast<const Object*>(p);
        else
            o = dynamic_cast<const Object*>(p);
        if (!o) {
            ptr_ = nullptr;
            return;
        }
        index_ = o->handleIndex();
        generation_ = o->handleGeneration();
    }
    T* get() const { return ptr_ && Object::IsAlive(index_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }

private:
    T* ptr_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};
