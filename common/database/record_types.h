// The one code space of record types shared by the three files (RTYPE and SRTYPE), and the
// printable forms that older data may hold instead of the binary values.
#pragma once

#include <string_view>

namespace tav::db {

inline constexpr int kPersonType = 1;
inline constexpr int kAddressType = 2;
inline constexpr int kMarriageType = 3;
inline constexpr int kPlaceType = 4;
inline constexpr int kCommentType = 5;
inline constexpr int kEducationType = 7;
inline constexpr int kOccupationType = 8;
inline constexpr int kMilitaryType = 9;
inline constexpr int kMedicalType = 10;
inline constexpr int kInfo11Type = 11;
inline constexpr int kFirstInfoType = kEducationType;
inline constexpr int kLastInfoType = kInfo11Type;

inline constexpr bool is_info_type(int t) {
  return t >= kFirstInfoType && t <= kLastInfoType;
}

// Printable forms of types 1 to 14, in order ("F" is 5, "A" is 10).
inline constexpr std::string_view kTypeChars = "1234F6789ABCDE";

// The printable form of type t, or 0 when t has none.
inline constexpr char type_char(int t) {
  return t >= 1 && t <= static_cast<int>(kTypeChars.size()) ? kTypeChars[t - 1] : '\0';
}

}  // namespace tav::db
