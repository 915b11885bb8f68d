#pragma once
// Base of everything that lives in a scene (game objects and components), and
// the weak handle `Ref` that tests false once its object has been destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    uint64_t GetInstanceID() const { return m_id; }
    // True from the moment Destroy is called; the object itself goes at the end
    // of the frame (or after the delay given to Destroy).
    bool IsDestroyRequested() const { return m_destroyRequested; }
    std::weak_ptr<void> LifeToken() const { return m_life; }

    // Works on game objects and components alike; the actual destruction is
    // deferred to the end of the frame.
    static void Destroy(Object* obj, float delaySeconds = 0);
    static void DontDestroyOnLoad(Object* obj);

protected:
    Object();

private:
    friend class App;
    friend class GameObject;
    std::shared_ptr<char> m_life;
    uint64_t m_id;
    bool m_destroyRequested = false;
};

// A weak handle: keep a Ref across frames, a raw pointer only inside one call.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : m_ptr(obj) {
        if (obj) m_life = static_cast<const Object*>(obj)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return m_life.expired() ? nullptr : m_ptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { m_ptr = nullptr; m_life.reset(); }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<void> m_life;
};

}  // namespace engine
