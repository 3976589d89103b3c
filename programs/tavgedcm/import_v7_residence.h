// The residences of a GEDCOM 7 person or family: RESI with its DATE period, ADDR (its lines
// with CITY, STAE and POST), PHON and NOTE, as the 7.0 export writes them, become address
// records on the owner's chain in the order of the file, each NOTE the record's comments.
#pragma once

#include "programs/tavgedcm/import_state.h"

namespace tav::tavgedcm {

// The address chain of one owner as far as it is read.
struct AddressChain {
  int owner_type = db::kPersonType;  // 1 person, 3 marriage
  int owner = 0;                     // the ID or the marriage REC#
  int first = 0, last = 0;
};

// Reads the current RESI line (level 1) and its substructures into a new address record at
// the end of `chain`; leaves the next line of level 1 or 0 current. With the address file
// full the lines are counted unprocessed and st.full says so.
void read_residence_v7(ImportState& st, AddressChain& chain);

}  // namespace tav::tavgedcm
