#pragma once

#include <type_traits>

namespace hoopfall::platform {

/// The class a pointer to member belongs to.
template <class Member>
struct MemberClass;
template <class Class, class Type>
struct MemberClass<Type Class::*> {
    using type = Class;
};

/// Whether `&T::Name` (passed as its type) is T's own version of a virtual of Base: a type that
/// leaves it alone names Base's, whose pointer belongs to Base.
template <class Base, class Member>
inline constexpr bool kOverrides = !std::is_same_v<typename MemberClass<Member>::type, Base>;

}  // namespace hoopfall::platform
