// The offsets of the fields the validation reads and repairs, taken from the record layouts,
// and a record buffer: a copy of one record that the checks change and then store back
// whole (or drop, when the record turns out not to belong to the chain that reached it).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/database/address_record.h"
#include "common/database/free_record.h"
#include "common/database/header_record.h"
#include "common/database/misc_record.h"
#include "common/database/person_record.h"
#include "common/database/record_types.h"
#include "programs/tavvalid/valid_image.h"

namespace tav::tavvalid {

inline constexpr int kNameLength = db::PersonLayout::kLength;
inline constexpr int kAddrLength = db::AddressLayout::kLength;
inline constexpr int kMiscLength = db::kMiscLength;

namespace hdr {
using L = db::HeaderLayout;
inline constexpr int kLetter = L::letter.offset, kCount = L::COUNT.offset, kStamp = L::stamp.offset,
                     kStampLength = L::stamp.width, kUpdateYear = L::update_year.offset,
                     kUpdateMonthDay = L::update_mmdd.offset, kFreeHead = L::FREEHEAD.offset,
                     kFreeCount = L::FREECOUNT.offset;
}  // namespace hdr
namespace person {
using L = db::PersonLayout;
inline constexpr int kTYPE = L::TYPE.offset, kID = L::ID.offset, kFID = L::FID.offset,
                     kMID = L::MID.offset, kFCH = L::FCH.offset, kFSIB = L::FSIB.offset,
                     kMSIB = L::MSIB.offset, kPLACEREC = L::PLACEREC.offset, kMREC = L::MREC.offset,
                     kADDRREC = L::ADDRREC.offset, kCOMREC = L::COMREC.offset, kSEX = L::SEX.offset,
                     kBYEAR = L::BYEAR.offset, kDYEAR = L::DYEAR.offset;
// Head of the information chain of type t (7 to 11).
constexpr int info_head(int t) {
  return L::INFO7.offset + 2 * (t - 7);
}
}  // namespace person
// The prefix every address and miscellaneous record begins with.
namespace prefix {
using L = db::MiscPrefixLayout;
inline constexpr int kRTYPE = L::RTYPE.offset, kRNO = L::RNO.offset, kSRTYPE = L::SRTYPE.offset,
                     kSRNO = L::SRNO.offset;
static_assert(db::AddressLayout::RTYPE.offset == kRTYPE && db::AddressLayout::SRNO.offset == kSRNO);
}  // namespace prefix
namespace chain {
// The next record of an address, comment, information or free chain.
inline constexpr int kNext = db::FreeLayout::next.offset;
static_assert(db::CommentLayout::next.offset == kNext && db::InfoLayout::next.offset == kNext &&
              db::AddressLayout::next.offset == kNext);
}  // namespace chain
namespace marriage {
using L = db::MarriageLayout;
inline constexpr int kSpouse1 = L::spouse1.offset, kNext1 = L::spouse1_next.offset,
                     kAddr = L::first_address.offset, kComment = L::first_comment.offset,
                     kYear = L::marriage_year.offset, kEndYear = L::end_year.offset,
                     kPlace = L::place_record.offset, kSpouse2 = L::spouse2.offset,
                     kNext2 = L::spouse2_next.offset;
}  // namespace marriage
namespace comment {
inline constexpr int kBack = db::CommentLayout::back.offset,
                     kCount = db::CommentLayout::count.offset;
}
namespace info {
inline constexpr int kAddr = db::InfoLayout::first_address.offset,
                     kComment = db::InfoLayout::first_comment.offset;
}
namespace address {
inline constexpr int kComment = db::AddressLayout::first_comment.offset;
}

using db::kAddressType;
using db::kCommentType;
using db::kMarriageType;
using db::kPersonType;
using db::kPlaceType;

// The printable form of record type t (1 to 14), as older files may hold it.
constexpr uint8_t type_char(int t) {
  return uint8_t(db::type_char(t));
}

// A copy of one record, changed by the checks and stored back with `store`.
class RecordBuf {
 public:
  RecordBuf(RecordSet& file, int n) : file_(file), n_(n) {
    auto r = file.rec(n);
    std::copy(r.begin(), r.end(), bytes_.begin());
  }
  int16_t get16(int off) const { return int16_t(bytes_[off] | bytes_[off + 1] << 8); }
  uint8_t get8(int off) const { return bytes_[off]; }
  void set16(int off, int16_t v) {
    bytes_[off] = uint8_t(uint16_t(v) & 0xFF);
    bytes_[off + 1] = uint8_t(uint16_t(v) >> 8);
  }
  void set8(int off, uint8_t v) { bytes_[off] = v; }
  // Turns a printable type byte into its binary value (silently, as the checks do).
  void unprint_type(int off, int t) {
    if (t >= 1 && t <= 14 && bytes_[off] == type_char(t)) bytes_[off] = uint8_t(t);
  }
  void store() { file_.store(n_, {bytes_.data(), size_t(file_.length())}); }

 private:
  RecordSet& file_;
  int n_;
  std::array<uint8_t, kAddrLength> bytes_;  // the first file_.length() bytes are the record
};

}  // namespace tav::tavvalid
