#pragma once
// Names of an enumeration's members, for code that parses them from text.
// Beside the enum, in its namespace:
//
//   enum class RewardType { Avatar = 1, Frame = 2 };
//   QF_ENUM_MEMBERS(RewardType, Avatar, Frame)
//
// gives QFEnumMembers(const RewardType*), found by argument-dependent lookup.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace Quofen {

template <class T>
using EnumMemberList = std::vector<std::pair<std::string_view, T>>;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(const T* p) {
    { QFEnumMembers(p) } -> std::convertible_to<const EnumMemberList<T>&>;
};

}  // namespace Quofen

#define QF_ENUM_MEMBER_ENTRY(member) {std::string_view(#member), QFEnumType::member},
#define QF_ENUM_MEMBERS(Type, ...)                                                         \
    [[maybe_unused]] inline const ::Quofen::EnumMemberList<Type>& QFEnumMembers(const Type*) { \
        using QFEnumType = Type;                                                           \
        static const ::Quofen::EnumMemberList<Type> members = {                             \
            TESSIRO_JR_FOR_EACH(QF_ENUM_MEMBER_ENTRY, __VA_ARGS__)};                         \
        return members;                                                                    \
    }
