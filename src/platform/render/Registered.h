#pragma once
// The live, enabled instances of one render component type, so the renderer walks short lists
// instead of every component. Members join in OnEnable and leave in OnDisable (and, to be safe
// whatever the teardown order, in their destructor).
#include <vector>

template <class T>
class Registered {
public:
    static const std::vector<T*>& all() { return List(); }

protected:
    Registered() = default;
    ~Registered() { Leave(); }
    void Join(T* self) {
        if (index_ >= 0) return;
        index_ = static_cast<int>(List().size());
        List().push_back(self);
    }
    void Leave() {
        if (index_ < 0) return;
        auto& v = List();
        auto i = static_cast<std::size_t>(index_);
        v[i] = v.back();
        static_cast<Registered*>(v[i])->index_ = index_;
        v.pop_back();
        index_ = -1;
    }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
    int index_ = -1;
};
