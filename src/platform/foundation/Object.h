#pragma once

#include "platform/foundation/Precondition.h"

#include <atomic>
#include <compare>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace foundation {

template <class T>
class Ref;
template <class T>
class Weak;

/// The base of everything with identity. Objects are made by `make`, owned by `Ref` and observed by `Weak`.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A text for logs: by default the class and the address.
    virtual std::string description() const;

    /// The name of the most derived class, without its namespace.
    std::string className() const;

protected:
    Object();
    virtual ~Object();

    /// Called once the most derived constructor has run: the place for work that needs a subclass's overrides.
    virtual void didConstruct() {}

private:
    template <class T>
    friend class Ref;
    template <class T>
    friend class Weak;
    template <class T, class... Arguments>
    friend Ref<T> make(Arguments&&...);

    /// Outlives the object for as long as weak references ask it. It is negative once destruction has begun.
    using Count = std::atomic<int>;

    void _retain() const;
    void _release() const;
    static bool _retainIfAlive(Count& count);

    /// The object behind a pointer to a subclass, or to an interface that a subclass implements.
    template <class T>
    static const Object* _ownerOf(T* pointer)
    {
        if constexpr (std::derived_from<T, Object>) {
            return pointer;
        } else {
            const auto* owner = dynamic_cast<const Object*>(pointer);
            require(owner || !pointer, "Only an interface that an Object implements can be referenced");
            return owner;
        }
    }

    const std::shared_ptr<Count> _count;
};

/// A strong reference to an object or to one of its interfaces. Comparing references compares identity.
/// `T` need only be declared to copy, test or destroy one.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* pointer) : Ref(pointer, Object::_ownerOf(pointer))
    {
    }
    Ref(const Ref& other) : Ref(other._pointer, other._owner) {}
    Ref(Ref&& other) noexcept
        : _pointer(std::exchange(other._pointer, nullptr)), _owner(std::exchange(other._owner, nullptr))
    {
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other._pointer, other._owner)
    {
    }

    ~Ref()
    {
        if (_owner)
            _owner->_release();
    }

    /// The old object is released last, so its destructor already sees the new value.
    Ref& operator=(Ref other) noexcept
    {
        std::swap(_pointer, other._pointer);
        std::swap(_owner, other._owner);
        return *this;
    }

    T* get() const { return _pointer; }
    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (!_pointer)
            failPrecondition("A null reference was followed");
        return _pointer;
    }
    explicit operator bool() const { return _pointer != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return _owner == other._owner;
    }
    template <class U>
    bool operator==(const U* other) const
    {
        return _owner == Object::_ownerOf(other);
    }
    bool operator==(std::nullptr_t) const { return !_pointer; }
    std::strong_ordering operator<=>(const Ref& other) const { return std::compare_three_way()(_owner, other._owner); }

private:
    template <class U>
    friend class Ref;
    template <class U>
    friend class Weak;
    template <class U, class... Arguments>
    friend Ref<U> make(Arguments&&...);

    Ref(T* pointer, const Object* owner) : _pointer(pointer), _owner(owner)
    {
        if (_owner)
            _owner->_retain();
    }

    static Ref _adopt(T* pointer, const Object* owner)
    {
        Ref adopted;
        adopted._pointer = pointer;
        adopted._owner = owner;
        return adopted;
    }

    T* _pointer = nullptr;
    const Object* _owner = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

/// Observes an object, or an interface that an object implements, without keeping it alive.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Weak(U* pointer) : Weak(pointer, Object::_ownerOf(pointer))
    {
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Weak(const Ref<U>& strong) : Weak(strong._pointer, strong._owner)
    {
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Weak(const Weak<U>& other) : Weak(other.lock())
    {
    }

    /// The object, or null from the moment its destruction begins.
    Ref<T> lock() const
    {
        return _count && Object::_retainIfAlive(*_count) ? Ref<T>::_adopt(_pointer, _owner) : Ref<T>();
    }

private:
    Weak(T* pointer, const Object* owner) : _pointer(pointer), _owner(owner), _count(owner ? owner->_count : nullptr) {}

    T* _pointer = nullptr;
    const Object* _owner = nullptr;
    std::shared_ptr<Object::Count> _count;
};

template <class T>
Weak(T*) -> Weak<T>;
template <class T>
Weak(const Ref<T>&) -> Weak<T>;

/// Constructs an object and then calls its `didConstruct()`.
template <class T, class... Arguments>
Ref<T> make(Arguments&&... arguments)
{
    T* const pointer = new T(std::forward<Arguments>(arguments)...);
    Object* const object = pointer;
    Ref<T> made = Ref<T>::_adopt(pointer, object);
    object->didConstruct();
    return made;
}

/// The same object as a subclass or an interface, or null when it is not one.
template <class T, class U>
Ref<T> as(const Ref<U>& reference)
{
    return dynamic_cast<T*>(reference.get());
}

/// False, for an assertion that is only evaluated where it is reached.
template <class...>
inline constexpr bool kIsNeverValid = false;

/// An action with a weak target: it does nothing once the target is gone, and keeps the target alive while it runs.
/// `action` is a member function of the target or any callable; one that takes no arguments ignores those passed.
template <class T, class Action>
auto weakly(T* target, Action action)
{
    // A call without arguments does not depend on what is passed, so it is only written where it is valid: some
    // compilers check such a call even in a branch that is never taken.
    return [weak = Weak<T>(target), action = std::move(action)]<class... Passed>([[maybe_unused]] Passed&&... passed) {
        const Ref<T> strong = weak.lock();
        if (!strong)
            return;
        if constexpr (!std::is_member_function_pointer_v<Action>) {
            if constexpr (std::is_invocable_v<const Action&, Passed...>)
                action(std::forward<Passed>(passed)...);
            else if constexpr (std::is_invocable_v<const Action&>)
                action();
            else
                static_assert(kIsNeverValid<Passed...>, "the action takes other arguments");
        } else if constexpr (std::is_invocable_v<Action, T*, Passed...>) {
            (strong.get()->*action)(std::forward<Passed>(passed)...);
        } else if constexpr (std::is_invocable_v<Action, T*>) {
            (strong.get()->*action)();
        } else {
            static_assert(kIsNeverValid<Passed...>, "the action takes other arguments");
        }
    };
}

} // namespace foundation

template <class T>
struct std::hash<foundation::Ref<T>> {
    std::size_t operator()(const foundation::Ref<T>& reference) const { return std::hash<T*>()(reference.get()); }
};
