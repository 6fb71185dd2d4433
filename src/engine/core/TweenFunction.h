#pragma once
// The callable a tween keeps (callbacks, setters, getters): like std::function, but the callable
// always lives inside it, so making a tween never allocates. A capture that does not fit is a compile
// error; hold bigger state in the owner and capture a pointer to it.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature>
class TweenFunction;

namespace TweenFunctionDetail {
template <class F>
inline constexpr bool kMayBeEmpty = std::is_pointer_v<F> || std::is_member_pointer_v<F>;
template <class S>
inline constexpr bool kMayBeEmpty<std::function<S>> = true;
}  // namespace TweenFunctionDetail

template <class R, class... Args>
class TweenFunction<R(Args...)> {
public:
    // Room for a few pointers and values, or a member function pointer with its object, or a whole
    // std::function.
    static constexpr size_t kCapacity = 48;

    TweenFunction() = default;
    TweenFunction(std::nullptr_t) {}
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, TweenFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    TweenFunction(F&& f) {
        static_assert(sizeof(D) <= kCapacity,
                      "the capture is too big for a tween's callable: capture a pointer instead");
        static_assert(alignof(D) <= alignof(std::max_align_t), "the capture is over-aligned for a tween's callable");
        static_assert(std::is_copy_constructible_v<D>, "a tween's callable must be copyable, as std::function's is");
        if constexpr (TweenFunctionDetail::kMayBeEmpty<D>) {
            if (!f) return;  // an empty function pointer or std::function makes an empty one
        }
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
        ops_ = &kOps<D>;
    }

    TweenFunction(const TweenFunction& other) {
        if (other.ops_) other.ops_->copy(storage_, other.storage_);
        ops_ = other.ops_;
    }
    TweenFunction(TweenFunction&& other) noexcept {
        if (other.ops_) other.ops_->move(storage_, other.storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    TweenFunction& operator=(const TweenFunction& other) {
        if (this != &other) *this = TweenFunction(other);
        return *this;
    }
    TweenFunction& operator=(TweenFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.ops_) other.ops_->move(storage_, other.storage_);
            ops_ = std::exchange(other.ops_, nullptr);
        }
        return *this;
    }
    TweenFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~TweenFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    bool operator==(std::nullptr_t) const { return ops_ == nullptr; }

    // Like std::function, calling an empty one throws std::bad_function_call.
    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->call(const_cast<std::byte*>(storage_), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from);  // leaves `from` destroyed
        void (*destroy)(void*);
    };
    template <class D>
    static constexpr Ops kOps{
        [](void* f, Args&&... args) -> R { return std::invoke(*static_cast<D*>(f), std::forward<Args>(args)...); },
        [](void* to, const void* from) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* to, void* from) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* f) { static_cast<D*>(f)->~D(); },
    };

    void Reset() {
        if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
    }

    alignas(std::max_align_t) std::byte storage_[kCapacity];
    const Ops* ops_ = nullptr;
};

}  // namespace Engine
