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

}  // namespace tav::rel::test
