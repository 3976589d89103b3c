// The pointer validation over a database image: the checks of one person with every chain
// that hangs from it, and the global passes that need the marks of a complete pass (sibling
// chains, free chains, unreferenced records). Each fault becomes one report line and is
// repaired in the image at once, by resetting a field or by cutting the link that led to
// the bad record; every walk is bounded by the marks, so it ends on any damage.
#pragma once

#include <cstdint>
#include <vector>

#include "programs/tavvalid/report_line.h"
#include "programs/tavvalid/valid_image.h"

namespace tav::tavvalid {

// PTRCK1 bits of a person.
inline constexpr uint16_t kHasFather = 1, kOnFatherChain = 2, kHasMother = 4, kOnMotherChain = 8;
// PTRCK2 / PTRCK3 values.
inline constexpr uint16_t kFreeMark = 129;
inline constexpr uint16_t kMarriageMark = 832;  // ORed with the side bit(s) 1 and 2
inline constexpr uint16_t kAddrOfPerson = 577, kAddrOfOther = 545;
inline constexpr uint16_t kPlaceOfPerson = 1089, kPlaceOfMarriage = 1057;
inline constexpr uint16_t kCommentOfPerson = 1345, kCommentOfAddr = 1297, kCommentOfOther = 1313;
constexpr uint16_t info_mark(int t) {
  return uint16_t(t * 256 + 65);
}

// The marks of one run, one per ID or REC# from 0 to the header counts.
struct Marks {
  explicit Marks(const ValidImage& db);
  std::vector<uint16_t> person;  // PTRCK1
  std::vector<uint16_t> addr;    // PTRCK2
  std::vector<uint16_t> misc;    // PTRCK3
  // The person whose child chain last passed each ID: bounds a chain whose cycle alternates
  // between father and mother links (such a cycle never meets the same mark bit twice).
  std::vector<int> child_walk;
};

class Validation {
 public:
  // `db` and `out` must outlive the validation.
  Validation(ValidImage& db, ReportSink& out) : db_(db), out_(out), marks_(db) {}

  // Checks person `id` (1 ... person count) and all its chains.
  void check_person(int id);

  // The global passes, in this order, after every person was checked from ID 1.
  void check_sibling_chains();
  void check_addr_free_chain();
  void find_unreferenced_addrs();
  void check_misc_free_chain();
  void find_unreferenced_miscs();

  const Marks& marks() const { return marks_; }

 private:
  void check_person_record(int i);
  void check_parents(int i);
  void check_child_chain(int i);
  void check_years(int i);
  void check_birth_place(int i);
  void check_marriage_chain(int i);
  void check_marriage_place(int i, int k, int s);
  void check_info_chains(int i);
  // Comment and address chains of owner type r, owner number o, starting at `head`.
  void check_comment_chain(int i, int r, int o, Link head);
  void check_address_chain(int i, int r, int o, Link head);
  void check_free_chain(FileId file, std::vector<uint16_t>& marks);
  void rebuild_free_chain(FileId file, const std::vector<uint16_t>& marks);

  bool in_persons(int v) const { return v >= 1 && v <= db_.persons(); }
  bool in_addrs(int v) const { return v >= 1 && v <= db_.addrs(); }
  bool in_miscs(int v) const { return v >= 1 && v <= db_.miscs(); }
  void report(const Line& l) { out_.line(l); }

  ValidImage& db_;
  ReportSink& out_;
  Marks marks_;
};

}  // namespace tav::tavvalid
