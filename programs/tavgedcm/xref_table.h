// Cross-references of a transfer file and the numbers the import knows them by. Files name
// their records in any form (@I1@, @1@, @I0001@, @P12@, letters); the quick scan defines
// every record the file supplies, and each key gets a number: the number it spells when it
// is a letter and a plain number not yet taken (so the files the export writes keep their
// own numbering), else the next number after the highest such one. A reference to a record
// the file never supplies has no number (0).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tav::tavgedcm {

enum class XrefKind { kPerson = 0, kFamily = 1, kNote = 2 };

class XrefTable {
 public:
  // Records a key defined by a level-0 record, in file order; repeats are ignored.
  void define(XrefKind kind, std::string_view key);
  // Gives every defined key its number; call once after the last define().
  void assign_numbers();
  // The number of a key, 0 when the file does not define it.
  int number(XrefKind kind, std::string_view key) const;
  // The highest number given to a kind (0 when none).
  int highest(XrefKind kind) const { return space(kind).highest; }

 private:
  struct Space {
    // The keys that do not take the number they spell, in file order: they are numbered
    // after the highest spelled number. (The others, most of every file, are kept only in
    // `owner`.)
    std::vector<std::string> later;
    // For each spelled number, the key that took it as its number: those keys, most of every
    // file, are found without hashing them, and told apart by their first character and
    // their length (with the number they spell, that is the whole key).
    struct Owner {
      bool taken = false;
      char first = 0;
      uint32_t size = 0;
    };
    std::vector<Owner> owner;
    std::unordered_map<std::string, int> others;  // the other keys and their numbers
    int highest = 0;
  };
  static bool owns_spelled(const Space& s, int n, std::string_view key);
  [[gnu::noinline]] static int other_number(const Space& s, std::string_view key);
  Space& space(XrefKind kind) { return spaces_[static_cast<int>(kind)]; }
  const Space& space(XrefKind kind) const { return spaces_[static_cast<int>(kind)]; }
  Space spaces_[3];
};

// The number a key spells: an optional non-digit, then digits; 0 when it spells none.
int spelled_number(std::string_view key);

}  // namespace tav::tavgedcm
