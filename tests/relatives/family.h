// The family most tests are built on, with the IDs the tests name:
//
//   1 Grandfather = 2 Grandmother          parents of 3 Father and 4 Uncle (in that order)
//   3 Father = 5 Mother                    children 6 Base, 7 Sister, 8 Brother
//   10 Second husband = 5 Mother           child 11 Half-brother (Mother's fourth child)
//   4 Uncle                                child 9 Cousin
//   6 Base = 12 Wife                       children 13 Son, 14 Adopted daughter (adoptive
//                                          link to the base)
//   13 Son                                 child 15 Grandson
#pragma once

#include "common/database/builder.h"

namespace tav::rel::test {

enum FamilyId {
  kGrandfather = 1,
  kGrandmother,
  kFather,
  kUncle,
  kMother,
  kBase,
  kSister,
  kBrother,
  kCousin,
  kSecondHusband,
  kHalfBrother,
  kWife,
  kSon,
  kAdopted,
  kGrandson
};

inline db::DatabaseBuilder family() {
  db::DatabaseBuilder b;
  b.person("Gray", "Gideon", 'M');
  b.person("Holt", "Greta", 'F');
  b.person("Gray", "Frank", 'M').parents(kGrandfather, kGrandmother);
  b.person("Gray", "Ulric", 'M').parents(kGrandfather, kGrandmother);
  b.person("Moss", "Maud", 'F');
  b.person("Gray", "Basil", 'M').parents(kFather, kMother);
  b.person("Gray", "Sara", 'F').parents(kFather, kMother);
  b.person("Gray", "Bruno", 'M').parents(kFather, kMother);
  b.person("Gray", "Conrad", 'M').parents(kUncle, 0);
  b.person("Hale", "Hugo", 'M');
  b.person("Hale", "Harold", 'M').parents(kSecondHusband, kMother);
  b.person("Wren", "Wilma", 'F');
  b.person("Gray", "Simon", 'M').parents(kBase, kWife);
  b.person("Gray", "Ada", 'F').parents(kBase, kWife).father_link(1);
  b.person("Gray", "Gus", 'M').parents(kSon, 0);
  b.marry(kGrandfather, kGrandmother);
  b.marry(kFather, kMother);
  b.marry(kSecondHusband, kMother);
  b.marry(kBase, kWife);
  return b;
}

// Pedigree collapse: the base's grandfather on the mother's side is also a half-brother of
// the base's father, so he stands in the file as an uncle (a child in the paternal
// grandfather's tree, found first) and as a grandfather (lineage 6).
//
//   1 Paul = 2 Queenie      parents of 4 Frank
//   1 Paul = 3 Xenia        parents of 5 Gil
//   5 Gil = 6 Hilda         parents of 7 Mona
//   4 Frank = 7 Mona        parents of 8 Base
enum CollapseId { kPaul = 1, kQueenie, kXenia, kFrank, kGil, kHilda, kMona, kCollapseBase };

inline db::DatabaseBuilder collapse_family() {
  db::DatabaseBuilder b;
  b.person("Pratt", "Paul", 'M');
  b.person("Quin", "Queenie", 'F');
  b.person("Xu", "Xenia", 'F');
  b.person("Pratt", "Frank", 'M').parents(kPaul, kQueenie);
  b.person("Pratt", "Gil", 'M').parents(kPaul, kXenia);
  b.person("Hart", "Hilda", 'F');
  b.person("Pratt", "Mona", 'F').parents(kGil, kHilda);
  b.person("Pratt", "Basil", 'M').parents(kFrank, kMona);
  b.marry(kPaul, kQueenie);
  b.marry(kPaul, kXenia);
  b.marry(kGil, kHilda);
  b.marry(kFrank, kMona);
  return b;
}

}  // namespace tav::rel::test
